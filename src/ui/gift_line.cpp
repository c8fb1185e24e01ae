/*
 * Shows a short notice of a gift, a picture beside a sentence, and hides it again after a while.
 * The static Show finds the scene's line and hands the gift to Say, which makes its checks before
 * it changes anything, then fills, places and shows the strip. The gift's code is kept only while
 * the strip shows, so that a change of language can write the sentence again.
 */
#include "ui/gift_line.hpp"

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "level/level_texts.hpp"
#include "ui/element_path.hpp"
#include "ui/picture_sets.hpp"
#include "ui/player_interface.hpp"
#include "ui/window_layout.hpp"

namespace quillmoor {

using platform::Object;
using platform::RectTransform;

namespace {

using namespace window_layout;

constexpr const char* kHide = "HideGift";
constexpr float kHeight = 64.0f;       // reference pixels
constexpr float kPictureSize = 48.0f;  // two picture pixels to one of a 32-pixel item
// Clear of the dialog box, which a villager's gift comes with: it runs along the bottom, 230
// tall 16 above the edge sideways, 340 tall 12 above the information panel upright.
constexpr float kAboveSideways = 16.0f + 230.0f + 16.0f;
// Sideways the dialog box ends 16 + 230 = 246 above the edge and the strip starts at 262; upright
// it starts 368 above the panel. Both leave a gap of 16, so a change to the box's size or place
// must be repeated here.
constexpr float kAboveUpright = PlayerInterface::kPanelHeight + 12.0f + 340.0f + 16.0f;

// The first picture of the set at `path` ("Items/key"), or none.
platform::Sprite Picture(const std::string& path) {
  // "Items/key" splits into "Items/" and "key". A path without a slash gives an empty first part
  // and the whole path as the second, because npos + 1 wraps to 0.
  const auto slash = path.find('/');
  const auto sprites = PictureSets::Quiet(path.substr(0, slash + 1), path.substr(slash + 1));
  return sprites.empty() ? platform::Sprite{} : sprites.front();
}

}  // namespace

void GiftLine::Show(const std::string& code, const std::string& content) {
  if (!platform::Engine::HasCurrent()) return;
  if (GiftLine* shown = platform::Engine::Current().FindCached<GiftLine>()) {
    shown->Say(code, content);
  }
}

// A gift without a code, a text or a picture is passed over, and a notice already showing keeps
// its content and its timer.
void GiftLine::Say(const std::string& code, const std::string& content) {
  Object* strip = line.get();
  if (!strip || code.empty() || !LocalizationManager::HasText(GiftTextKey(code))) return;
  platform::Sprite picture = Picture(GiftPicturePath(code));
  // The content's picture is only the second choice, for a code that has none of its own.
  if (!picture.valid() && !content.empty()) picture = Picture(GiftPicturePath(content));
  if (!picture.valid()) return;
  code_ = code;
  if (auto* image = PartOf<platform::UiImage>(strip->child(0))) image->sprite = picture;
  OnLanguageChanged();
  Arrange(platform::OrientationLayout::ScreenPortrait(object()));
  strip->SetActive(true);
  // A second gift during the first one's time replaces it and gets the full time for itself.
  CancelInvoke(kHide);
  Invoke(kHide, kShownSeconds, [this] { Hide(); });
}

void GiftLine::Hide() {
  code_.clear();
  if (line) line->SetActive(false);
}

void GiftLine::Arrange(bool portrait) {
  Object* strip = line.get();
  if (!strip) return;
  const float x = portrait ? 0.0f : -PlayerInterface::kPanelWidth / 2;
  // Positions count downwards from the bottom edge, so the minus sign lifts the strip's lower edge
  // above it.
  strip->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0.5f, 1.0f},
                                              {x, -(portrait ? kAboveUpright : kAboveSideways)},
                                              {portrait ? 560.0f : 600.0f, kHeight});
}

void GiftLine::OnLanguageChanged() {
  if (code_.empty()) return;
  if (auto* label = PartOf<platform::Label>(ChildOf(line.get(), 1))) {
    label->text = LocalizationManager::Text(GiftTextKey(code_));
  }
}

GiftLine& BuildGiftLine(Object& holder) {
  auto& gift = holder.AddComponent<GiftLine>();
  Object& strip = Element(holder, "GiftLine");
  strip.AddComponent<platform::UiImage>().color = kPanelColor;
  Object& picture = Element(strip, "GiftPicture");
  picture.GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0.5f}, {12, 0},
                                               {kPictureSize, kPictureSize});
  picture.AddComponent<platform::UiImage>();
  auto& text = Text(strip, "GiftText", 30);
  // The picture covers 12 to 60 from the left, so the text starts at 72.
  text.object().GetComponent<RectTransform>()->Stretch(12 + kPictureSize + 12, 0, 12, 0);
  text.align = platform::TextAlign::Left;
  strip.SetActive(false);
  gift.line = strip.handle();
  // The line's handle has to be set before this, or Arrange would find no strip to place.
  platform::OrientationLayout::AddTo(strip,
                                     [handle = holder.HandleTo(&gift)](Object&, bool portrait) {
                                       if (GiftLine* shown = handle.get()) shown->Arrange(portrait);
                                     });
  return gift;
}

}  // namespace quillmoor
