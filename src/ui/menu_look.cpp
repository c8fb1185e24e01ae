#include "ui/menu_look.hpp"

#include <vector>

#include "engine/object.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"

namespace quillmoor::MenuLook {

namespace {

constexpr int kBorder = 8;            // picture pixels kept at every side of the 24x24 frames
constexpr float kBorderScale = 3.0f;  // reference pixels per picture pixel of the border

void Framed(platform::UiImage& image, const platform::Sprite& sprite) {
  image.sprite = sprite;
  image.border = {kBorder, kBorder, kBorder, kBorder};
  image.borderScale = kBorderScale;
}

}  // namespace

void DrawButton(platform::Object& button) {
  auto* image = button.GetComponent<platform::UiImage>();
  auto* press = button.GetComponent<platform::Button>();
  const std::vector<platform::Sprite> plates =
      platform::Resources::LoadAllSprites("Interface/menu_button");
  if (!image || plates.size() < 2) return;
  Framed(*image, plates[0]);
  if (press) {
    press->pressedSprite = plates[1];
    press->pressedDepth = 2 * kBorderScale;  // the plate's face sinks two picture pixels
  }
}

void DrawPanel(platform::Object& panel, bool seeThrough) {
  auto* image = panel.GetComponent<platform::UiImage>();
  const platform::Sprite frame = platform::Resources::LoadSprite(
      seeThrough ? "Interface/menu_panel" : "Interface/window_frame");
  if (!image || !frame.valid()) return;
  Framed(*image, frame);
  image->color = platform::Color::White();
}

}  // namespace quillmoor::MenuLook
