#include "ui/main_menu_script.hpp"

#include "game/scene_chain.hpp"
#include "platform/engine.hpp"
#include "platform/object.hpp"
#include "platform/ui.hpp"

namespace quillmoor {

using platform::Color;

void MainMenuScript::PlayButton() {
  engine().LoadScene(SceneNames::kLevel);
}

void BuildMainMenuLayout(platform::Object& root) {
  platform::Object& canvas = root.AddChild("MainMenuCanvas");
  canvas.AddComponent<platform::Canvas>();
  auto& menu = canvas.AddComponent<MainMenuScript>();

  platform::Object& background = canvas.AddChild("Background");
  background.AddComponent<platform::RectTransform>().Stretch();
  background.AddComponent<platform::UiImage>().color = Color{0.13f, 0.22f, 0.16f, 1.0f};

  platform::Object& title = canvas.AddChild("Title");
  title.AddComponent<platform::RectTransform>().Place({0.5f, 0.3f}, {0.5f, 0.5f}, {0, 0},
                                                      {900, 140});
  auto& titleText = title.AddComponent<platform::Label>();
  titleText.text = "Quillmoor";
  titleText.fontSize = 110;
  titleText.color = Color{0.96f, 0.88f, 0.62f, 1.0f};

  platform::Object& play = canvas.AddChild("Play");
  play.AddComponent<platform::RectTransform>().Place({0.5f, 0.65f}, {0.5f, 0.5f}, {0, 0},
                                                     {360, 110});
  play.AddComponent<platform::UiImage>().color = Color{0.72f, 0.42f, 0.18f, 1.0f};
  play.AddComponent<platform::Button>().onClick = [&menu] { menu.PlayButton(); };
  platform::Object& caption = play.AddChild("Caption");
  caption.AddComponent<platform::RectTransform>().Stretch();
  auto& captionText = caption.AddComponent<platform::Label>();
  captionText.text = "Play";
  captionText.fontSize = 56;
}

}  // namespace quillmoor
