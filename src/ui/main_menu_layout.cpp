// The main menu's layout: on a screen held sideways the title, play and new game in the middle,
// the settings at the top left, the sound switches at the bottom left, the online account at the
// bottom right; on one held upright all of it in one column, the switches beside the settings.
// Then the question before a new game. Behind it all, the title scene drawn for the screen's
// orientation, covering the screen.

#include <functional>

#include "engine/object.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "localization/localized_text.hpp"
#include "localization/text_keys.hpp"
#include "ui/main_menu_script.hpp"
#include "ui/menu_look.hpp"
#include "ui/settings_caption.hpp"
#include "ui/sound_switch.hpp"

namespace quillmoor {

using platform::Color;
using platform::Object;
using platform::Vec2;

namespace {

constexpr Color kBackground{0.13f, 0.22f, 0.16f, 1.0f};
constexpr Color kGold{0.96f, 0.88f, 0.62f, 1.0f};
constexpr Color kPanel{0.0f, 0.0f, 0.0f, 0.25f};
constexpr Color kInk{0.16f, 0.12f, 0.10f, 1.0f};
constexpr Color kPlay{0.72f, 0.42f, 0.18f, 1.0f};
constexpr Color kQuiet{0.36f, 0.28f, 0.20f, 1.0f};
constexpr Color kAccount{0.22f, 0.33f, 0.52f, 1.0f};
constexpr Color kDanger{0.66f, 0.22f, 0.16f, 1.0f};
constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};  // a box with no picture of its own

using MenuAction = void (MainMenuScript::*)();

// A rectangle at one anchor point of its parent; `pivot` is the point of it placed there.
Object& Box(Object& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size,
            Color color) {
  Object& box = parent.AddChild(name);
  box.AddComponent<platform::RectTransform>().Place(anchor, pivot, position, size);
  if (color.a > 0.0f) box.AddComponent<platform::UiImage>().color = color;
  return box;
}

// A label filling its parent, showing the text of `key` (none: the code fills it in).
platform::Label& Caption(Object& parent, const char* key, float fontSize, Color color) {
  Object& caption = parent.AddChild("Caption");
  caption.AddComponent<platform::RectTransform>().Stretch(8, 4, 8, 4);
  auto& label = caption.AddComponent<platform::Label>();
  label.fontSize = fontSize;
  label.color = color;
  if (key != nullptr) caption.AddComponent<LocalizedText>(key);
  return label;
}

// A button named as the scripts press it, with its caption as child 0.
Object& MenuButton(Object& parent, const char* name, const char* key, Vec2 anchor, Vec2 size,
                   Color color, MainMenuScript& menu, MenuAction action) {
  Object& button = Box(parent, name, anchor, {0.5f, 0.5f}, {0, 0}, size, color);
  button.AddComponent<platform::Button>().onClick = [handle = menu.object().HandleTo(&menu),
                                                     action] {
    if (MainMenuScript* script = handle.get()) (script->*action)();
  };
  MenuLook::DrawButton(button);
  Caption(button, key, size.y * 0.45f, Color::White());
  return button;
}

constexpr Vec2 kSwitchesSize{360, 250};
constexpr Vec2 kAccountSize{340, 368};
constexpr Vec2 kSettingsSize{320, 390};  // the buttons clear of its wooden edge

void AddSwitches(Object& root, MainMenuScript& menu) {
  Object& switches = Box(root, "Switches", {0, 1}, {0, 1}, {24, -24}, kSwitchesSize, kPanel);
  MenuLook::DrawPanel(switches, true);
  Object& heading = Box(switches, "Heading", {0.5f, 0}, {0.5f, 0}, {0, 6}, {340, 40}, kClear);
  Caption(heading, TextKeys::kSound, 26, kGold);
  Box(switches, "Rule", {0.5f, 0}, {0.5f, 0}, {0, 50}, {320, 2}, kGold);
  for (auto [name, key, y, action] :
       {std::tuple{"Music", TextKeys::kMusic, 102.0f, &MainMenuScript::MusicButton},
        std::tuple{"Effects", TextKeys::kEffects, 196.0f, &MainMenuScript::FxButton}}) {
    Object& toggle =
        MenuButton(switches, name, key, {0.5f, 0}, {320, 82}, Color::White(), menu, action);
    toggle.GetComponent<platform::RectTransform>()->anchoredPosition = {0, y};
    // Small enough that "Sound effects" and its French stand on one line beside the switch.
    auto& caption = *toggle.child(0)->GetComponent<platform::Label>();
    caption.color = kInk;
    caption.fontSize = 30;
    // The caption keeps clear of the on/off picture at the right end.
    toggle.child(0)->GetComponent<platform::RectTransform>()->Stretch(8, 4, 70, 4);
    SoundSwitch::AddMark(toggle);
  }
}

// The text speed, the language, the defeat and the vibration, each a button going through its
// values.
void AddSettings(Object& root, MainMenuScript& menu) {
  Object& settings = Box(root, "Settings", {0, 0}, {0, 0}, {24, 24}, kSettingsSize, kPanel);
  MenuLook::DrawPanel(settings, true);
  for (auto [name, kind, y, action] :
       {std::tuple{"TextSpeed", SettingKind::TextSpeed, 16.0f, &MainMenuScript::TextSpeedButton},
        std::tuple{"Language", SettingKind::Language, 108.0f, &MainMenuScript::LanguageButton},
        std::tuple{"Defeat", SettingKind::Defeat, 200.0f, &MainMenuScript::DefeatButton},
        std::tuple{"Vibration", SettingKind::Vibration, 292.0f,
                   &MainMenuScript::VibrationButton}}) {
    Object& button =
        MenuButton(settings, name, nullptr, {0.5f, 0}, {280, 82}, kQuiet, menu, action);
    auto& rect = *button.GetComponent<platform::RectTransform>();
    rect.pivot = {0.5f, 0};
    rect.anchoredPosition = {0, y};
    // Two lines fit when a value is long ("Texte : instantané").
    button.child(0)->GetComponent<platform::Label>()->fontSize = 30;
    button.child(0)->AddComponent<SettingCaption>(kind);
  }
}

void AddAccount(Object& root, MainMenuScript& menu) {
  Object& account = Box(root, "Account", {1, 1}, {1, 1}, {-24, -24}, kAccountSize, kPanel);
  MenuLook::DrawPanel(account, true);
  Object& name = Box(account, "ConnectedAs", {0.5f, 0}, {0.5f, 0}, {0, 8}, {320, 44}, kClear);
  auto& nameLabel = name.AddComponent<platform::Label>();
  nameLabel.fontSize = 26;
  nameLabel.color = kGold;
  nameLabel.enabled = false;  // signed out until the player signs in from here
  menu.connectedAs = name.HandleTo(&nameLabel);
  // In the name's place while signed out: shown a few seconds when there is no service. Its two
  // lines stand above the buttons, not under the first.
  Object& note = Box(account, "Unavailable", {0.5f, 0}, {0.5f, 0}, {0, 8}, {320, 80}, kClear);
  Caption(note, TextKeys::kServicesUnavailable, 26, kGold);
  note.SetActive(false);
  menu.unavailableNote = note.handle();
  const auto button = [&](const char* buttonName, const char* key, float y, MenuAction action) {
    Object& b = MenuButton(account, buttonName, key, {0.5f, 0}, {300, 82}, kAccount, menu, action);
    b.GetComponent<platform::RectTransform>()->anchoredPosition = {0, y};
    return &b;
  };
  menu.signInButton = button("SignIn", TextKeys::kSignIn, 134, &MainMenuScript::signIn)->handle();
  Object& achievements =
      *button("Achievements", TextKeys::kAchievements, 222, &MainMenuScript::achievementsClick);
  achievements.SetActive(false);
  menu.achievementsButton = achievements.handle();
  button("Leaderboards", TextKeys::kLeaderboards, 310, &MainMenuScript::leaderBoardClick);
}

void Put(Object& canvas, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position) {
  if (Object* o = canvas.FindChild(name)) {
    auto& rect = *o->GetComponent<platform::RectTransform>();
    rect.Place(anchor, pivot, position, rect.sizeDelta);
  }
}

// Sideways, as the menu has always stood; upright, one column down the middle of the screen,
// centred on a 1280-unit height so that it fits any phone (from the title's top at -621 to the
// account's foot at 624).
void ArrangeMenu(Object& canvas, bool portrait) {
  if (Object* background = canvas.FindChild("Background")) {
    const platform::Sprite scene = platform::Resources::LoadSprite(
        portrait ? "Interface/title_scene_tall" : "Interface/title_scene_wide");
    auto& image = *background->GetComponent<platform::UiImage>();
    image.sprite = scene;
    image.color = scene.valid() ? Color::White() : kBackground;
  }
  if (portrait) {
    Put(canvas, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -546});
    Put(canvas, "Play", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -356});
    Put(canvas, "Reset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -226});
    // The switches and the settings side by side, the account under them.
    Put(canvas, "Switches", {0.5f, 0.5f}, {0.5f, 0}, {-168, -156});
    Put(canvas, "Settings", {0.5f, 0.5f}, {0.5f, 0}, {188, -156});
    Put(canvas, "Account", {0.5f, 0.5f}, {0.5f, 0}, {0, 256});
  } else {
    Put(canvas, "Title", {0.5f, 0.28f}, {0.5f, 0.5f}, {0, 0});
    // Play stands where it always has, 50 % across and 65 % down.
    Put(canvas, "Play", {0.5f, 0.65f}, {0.5f, 0.5f}, {0, 0});
    Put(canvas, "Reset", {0.5f, 0.84f}, {0.5f, 0.5f}, {0, 0});
    Put(canvas, "Switches", {0, 1}, {0, 1}, {24, -24});
    Put(canvas, "Settings", {0, 0}, {0, 0}, {24, 24});
    Put(canvas, "Account", {1, 1}, {1, 1}, {-24, -24});
  }
}

// Drawn over everything and swallowing every tap around its question.
void AddResetConfirmation(Object& root, MainMenuScript& menu) {
  Object& veil = root.AddChild("ResetConfirmation");
  veil.AddComponent<platform::RectTransform>().Stretch();
  veil.AddComponent<platform::UiImage>().color = Color{0, 0, 0, 0.6f};
  veil.AddComponent<platform::Button>();  // a tap beside the question does nothing
  // Narrow enough for a phone held upright.
  Object& question = Box(veil, "Question", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {680, 360},
                         {0.2f, 0.16f, 0.12f, 1});
  MenuLook::DrawPanel(question, false);
  Object& text = Box(question, "Text", {0.5f, 0}, {0.5f, 0}, {0, 24}, {620, 170}, kClear);
  Caption(text, TextKeys::kResetQuestion, 34, kGold);
  for (Object* answer : {&MenuButton(question, "Confirm", TextKeys::kResetConfirm, {0.28f, 0.78f},
                                     {280, 82}, kDanger, menu, &MainMenuScript::ResetButton),
                         &MenuButton(question, "Cancel", TextKeys::kResetCancel, {0.72f, 0.78f},
                                     {280, 82}, kQuiet, menu, &MainMenuScript::CancelReset)}) {
    // "Recommencer" stands whole on its button, not broken over two lines.
    answer->child(0)->GetComponent<platform::Label>()->fontSize = 32;
  }
  veil.SetActive(false);
  menu.resetConfirmation = veil.handle();
}

}  // namespace

void BuildMainMenuLayout(Object& root) {
  Object& canvas = root.AddChild("MainMenuCanvas");
  canvas.AddComponent<platform::Canvas>();
  auto& menu = canvas.AddComponent<MainMenuScript>();

  Object& background = canvas.AddChild("Background");
  background.AddComponent<platform::RectTransform>().Stretch();
  auto& scene = background.AddComponent<platform::UiImage>();
  scene.color = kBackground;
  scene.fit = platform::ImageFit::Cover;  // crisp, in shape, cut at the sides that overflow
  AddSwitches(canvas, menu);              // child 1: the menu finds the switch images there

  Object& title = Box(canvas, "Title", {0.5f, 0.28f}, {0.5f, 0.5f}, {0, 0}, {700, 150}, kClear);
  auto& name = Caption(title, TextKeys::kGameTitle, 110, kGold);
  // The name lettered in the art; the caption keeps the text for the scripts and stands in for
  // the picture when it is missing.
  const platform::Sprite lettering = platform::Resources::LoadSprite("Interface/title_name");
  if (lettering.valid()) {
    auto& picture = title.AddComponent<platform::UiImage>();
    picture.sprite = lettering;
    picture.fit = platform::ImageFit::Contain;
    name.color.a = 0.0f;
  }
  MenuButton(canvas, "Play", TextKeys::kPlay, {0.5f, 0.65f}, {360, 110}, kPlay, menu,
             &MainMenuScript::PlayButton);
  MenuButton(canvas, "Reset", TextKeys::kReset, {0.5f, 0.84f}, {360, 82}, kQuiet, menu,
             &MainMenuScript::AskReset);
  AddAccount(canvas, menu);
  AddSettings(canvas, menu);
  AddResetConfirmation(canvas, menu);
  platform::OrientationLayout::AddTo(canvas, ArrangeMenu);
}

}  // namespace quillmoor
