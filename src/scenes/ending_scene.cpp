#include "scenes/ending_scene.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "game/journey.hpp"
#include "game/scene_names.hpp"
#include "localization/localized_text.hpp"
#include "localization/text_keys.hpp"
#include "scenes/scene_chain.hpp"
#include "services/music_manager.hpp"
#include "ui/menu_look.hpp"
#include "ui/screen_fade.hpp"
#include "ui/window_layout.hpp"

namespace quillmoor {

using platform::Color;
using platform::Object;
using platform::RectTransform;
using platform::Vec2;
using window_layout::Element;
using window_layout::Text;

namespace {

constexpr Color kNight{0.06f, 0.07f, 0.16f, 1.0f};  // behind the picture, or without it
constexpr Color kPanel{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Color kGold{0.96f, 0.88f, 0.62f, 1.0f};
constexpr Color kContinue{0.72f, 0.42f, 0.18f, 1.0f};

// The panel's inside, in reference pixels from its top: the heading, the words, a rule, one row
// a figure, and the button.
constexpr Vec2 kPanelSize{620, 608};
constexpr float kInner = 560;
constexpr float kRowsTop = 228, kRowHeight = 48;
constexpr Vec2 kButtonSize{320, 86};

Object& Placed(Object& parent, const char* name, float top, Vec2 size) {
  Object& o = Element(parent, name);
  o.GetComponent<RectTransform>()->Place({0.5f, 0}, {0.5f, 0}, {0, top}, size);
  return o;
}

// One figure: its name on the left, its value (filled in by the screen) on the right.
platform::Handle<platform::Label> Figure(Object& panel, const char* name, const char* key,
                                         int row) {
  Object& line =
      Placed(panel, name, kRowsTop + kRowHeight * static_cast<float>(row), {kInner, kRowHeight});
  Text(line, "Name", 30, key).align = platform::TextAlign::Left;
  platform::Label& value = Text(line, "Value", 30);
  value.align = platform::TextAlign::Right;
  value.color = kGold;
  return value.object().HandleTo(&value);
}

// Sideways the panel stands on the right, clear of the tower a quarter across the picture;
// upright it stands in the lower part, under the tower.
void ArrangeEnding(Object& canvas, bool portrait) {
  if (Object* background = canvas.FindChild("Background")) {
    const platform::Sprite scene = platform::Resources::LoadSprite(
        portrait ? "Interface/ending_scene_tall" : "Interface/ending_scene_wide");
    auto& image = *background->GetComponent<platform::UiImage>();
    image.sprite = scene;
    image.color = scene.valid() ? Color::White() : kNight;
  }
  if (Object* panel = canvas.FindChild("Journey")) {
    auto& rect = *panel->GetComponent<RectTransform>();
    if (portrait) {
      rect.Place({0.5f, 1}, {0.5f, 1}, {0, -40}, kPanelSize);
    } else {
      rect.Place({1, 0.5f}, {1, 0.5f}, {-56, 0}, kPanelSize);
    }
  }
}

}  // namespace

void EndingScreen::Awake() {
  const GameControl* game = GameControl::control.get();
  const JourneyFigures figures =
      game ? JourneyFigures::Of(game->playerData, game->journey) : JourneyFigures{};
  const auto show = [](const platform::Handle<platform::Label>& label, const std::string& text) {
    if (platform::Label* l = label.get()) l->text = text;
  };
  show(timePlayed, PlayedTimeText(figures.secondsPlayed));
  show(monstersBeaten, std::to_string(figures.monstersBeaten));
  show(coins, std::to_string(figures.coins));
  show(questsDone, std::to_string(figures.questsDone));
  show(defeats, std::to_string(figures.defeats));
}

void EndingScreen::Start() {
  if (MusicManager* music = MusicManager::instance.get()) music->PlayEnding();
}

void EndingScreen::ContinueButton() {
  engine().LoadScene(SceneNames::kMainMenu);
}

void BuildEnding(Object& root) {
  AddMainCamera(root);
  Object& canvas = root.AddChild("EndingCanvas");
  canvas.AddComponent<platform::Canvas>();

  Object& background = Element(canvas, "Background");
  background.GetComponent<RectTransform>()->Stretch();
  auto& scene = background.AddComponent<platform::UiImage>();
  scene.color = kNight;
  scene.fit = platform::ImageFit::Cover;  // crisp, in shape, cut at the sides that overflow

  Object& panel = Element(canvas, "Journey");
  panel.AddComponent<platform::UiImage>().color = kPanel;
  MenuLook::DrawPanel(panel, true);
  Text(Placed(panel, "Title", 24, {kInner, 72}), "Caption", 56, TextKeys::kEnding).color = kGold;
  Text(Placed(panel, "Words", 100, {kInner, 112}), "Caption", 26, TextKeys::kEndingText);
  Placed(panel, "Rule", 218, {kInner, 2}).AddComponent<platform::UiImage>().color = kGold;

  // Inactive while it is put together, so that it fills its figures once the labels are known.
  canvas.SetActive(false);
  auto& screen = canvas.AddComponent<EndingScreen>();
  screen.timePlayed = Figure(panel, "TimePlayed", TextKeys::kEndingTimePlayed, 0);
  screen.monstersBeaten = Figure(panel, "MonstersBeaten", TextKeys::kEndingMonsters, 1);
  screen.coins = Figure(panel, "Coins", TextKeys::kEndingCoins, 2);
  screen.questsDone = Figure(panel, "QuestsDone", TextKeys::kEndingQuests, 3);
  screen.defeats = Figure(panel, "Defeats", TextKeys::kEndingDefeats, 4);

  Object& button = Placed(panel, "Continue", kRowsTop + kRowHeight * 5 + 28, kButtonSize);
  button.AddComponent<platform::UiImage>().color = kContinue;
  button.AddComponent<platform::Button>().onClick = [handle = canvas.HandleTo(&screen)] {
    if (EndingScreen* s = handle.get()) s->ContinueButton();
  };
  MenuLook::DrawButton(button);
  Text(button, "Caption", 38, TextKeys::kEndingContinue).color = Color::White();

  // Over everything: the veil the scene fades in from, as a level does.
  Object& veil = Element(canvas, "Fade");
  veil.GetComponent<RectTransform>()->Stretch();
  veil.AddComponent<platform::UiImage>().color = Color{0, 0, 0, 1};
  veil.AddComponent<ScreenFade>();
  platform::OrientationLayout::AddTo(canvas, ArrangeEnding);
  canvas.SetActive(true);
}

}  // namespace quillmoor
