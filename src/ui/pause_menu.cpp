/*
 * Builds the pause button with the panel it opens, and answers the panel's buttons. Pause shows
 * the panel and stops the engine; Resume, BackToMenu and OnDestroy each let the engine run again.
 * BuildPauseMenu makes the buttons in order with no final place, and ArrangeBox sets them in
 * columns for the screen's orientation. Later calls find the box and some of its buttons by name,
 * so the names given while building must match those looked up here.
 */
#include "ui/pause_menu.hpp"

#include <algorithm>
#include <string>
#include <tuple>

#include "base/log.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "game/scene_names.hpp"
#include "localization/localized_text.hpp"
#include "localization/text_keys.hpp"
#include "ui/menu_look.hpp"
#include "ui/settings_caption.hpp"
#include "ui/sound_switch.hpp"

namespace quillmoor {

using platform::Color;
using platform::Object;
using platform::RectTransform;
using platform::Vec2;

namespace {

constexpr Color kVeil{0, 0, 0, 0.55f};
// Seen only when the frame picture is missing: DrawPanel turns the image white once it has a
// frame.
constexpr Color kPanelColor{0.16f, 0.13f, 0.18f, 0.96f};
constexpr Color kButton{0.36f, 0.28f, 0.20f, 1.0f};
constexpr Color kBars{0.97f, 0.93f, 0.82f, 1.0f};
constexpr Color kGold{0.96f, 0.88f, 0.62f, 1.0f};
// Size of the buttons in the panel. PauseMenu::kButtonSize is a separate figure, the side of the
// square pause button.
constexpr Vec2 kButtonSize{420, 86};

using Action = void (PauseMenu::*)();

// Gives every element its RectTransform at birth, because callers use
// GetComponent<RectTransform>() without a null check.
Object& Element(Object& parent, const char* name) {
  Object& o = parent.AddChild(name);
  o.AddComponent<RectTransform>();
  return o;
}

platform::Label& Caption(Object& parent, const char* key, float size, Color color) {
  Object& caption = Element(parent, "Caption");
  caption.GetComponent<RectTransform>()->Stretch(8, 4, 8, 4);
  auto& label = caption.AddComponent<platform::Label>();
  label.fontSize = size;
  label.color = color;
  if (key != nullptr) caption.AddComponent<LocalizedText>(key);  // none: the code fills it in
  return label;
}

// `top` is the distance from the parent's top edge down to the button's. The box's buttons all
// pass 0, since ArrangeBox moves them afterwards.
Object& MenuButton(Object& parent, const char* name, const char* key, float top, PauseMenu& menu,
                   Action action) {
  Object& button = Element(parent, name);
  button.GetComponent<RectTransform>()->Place({0.5f, 0}, {0.5f, 0}, {0, top}, kButtonSize);
  button.AddComponent<platform::UiImage>().color = kButton;
  button.AddComponent<platform::Button>().onClick = [handle = menu.object().HandleTo(&menu),
                                                     action] {
    if (PauseMenu* m = handle.get()) (m->*action)();
  };
  // Comes after the image and the Button are added: DrawButton looks both up, and without them
  // sets no plate or no pressed picture.
  MenuLook::DrawButton(button);
  // Must stay the button's first child: ShowReportCaption and BuildPauseMenu reach the caption as
  // child(0).
  Caption(button, key, 36, Color::White());
  return button;
}

// Two upright bars: the pause sign, drawn from plain rectangles.
void AddPauseSign(Object& button) {
  // Each bar is 12 wide and centred 11 from the middle, so it covers 5 to 17 on its side: a gap of
  // 10 in a sign 34 wide.
  for (float x : {-11.0f, 11.0f}) {
    Object& bar = Element(button, "Bar");
    bar.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {12, 40});
    bar.AddComponent<platform::UiImage>().color = kBars;
  }
}

// These names must match the ones BuildPauseMenu gives. A setting not listed here lands in the
// left column when the screen is sideways.
bool IsSetting(const std::string& name) {
  return name == "TextSpeed" || name == "Language" || name == "Defeat" || name == "Vibration";
}

// Upright, the buttons stand in one column in the order they were made. Sideways there is no
// height for them all: the settings make a second column on the right, the rest stay on the
// left, each column in the order made.
void ArrangeBox(Object& box, bool portrait) {
  // The title ends at 16 + 70 = 86, so the first row at 96 clears it by 10; a step of 96 leaves 10
  // between buttons 86 high.
  constexpr float kFirst = 96, kStep = 96, kGap = 20;
  float rows[2] = {0, 0};  // buttons placed so far in each column
  for (std::size_t i = 0; i < box.childCount(); ++i) {
    Object& button = *box.child(i);
    // The title has no Button, so it is neither moved nor counted as a row.
    if (!button.GetComponent<platform::Button>()) continue;
    const int column = !portrait && IsSetting(button.name()) ? 1 : 0;
    // Sideways the centres lie at -220 and 220, (420 + 20) / 2 either way, which leaves kGap
    // between the columns.
    const float x = portrait ? 0 : (column == 0 ? -1 : 1) * (kButtonSize.x + kGap) / 2;
    button.GetComponent<RectTransform>()->anchoredPosition = {x, kFirst + kStep * rows[column]};
    ++rows[column];
  }
  // Upright, nine buttons in one column give a height of 96 + 96 * 9 + 20 = 980. Sideways the
  // columns hold five and four, so five rows count: 596 high and 940 wide.
  const float tallest = std::max(rows[0], rows[1]);
  // Wide and high enough for the columns clear of its wooden edge.
  const Vec2 size{portrait ? 480 : 2 * kButtonSize.x + 3 * kGap + 40,
                  kFirst + kStep * tallest + 20};
  box.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
}

}  // namespace

// Empty until it is assigned; Report copes with that case. Being static, it is shared by every
// PauseMenu.
std::function<bool()> PauseMenu::writeReport;

void PauseMenu::Pause() {
  if (Object* p = panel.get()) p->SetActive(true);
  // Clears the "saved" or "failed" caption that an earlier Report may have left on the button.
  ShowReportCaption(TextKeys::kReport);
  ShowSwitches();
  engine().SetPaused(true);
}

void PauseMenu::Resume() {
  if (Object* p = panel.get()) p->SetActive(false);
  engine().SetPaused(false);
}

void PauseMenu::MusicButton() {
  if (GameControl* game = GameControl::control.get()) {
    game->playerData.isMusicOn = !game->playerData.isMusicOn;
  }
  ShowSwitches();
}

void PauseMenu::FxButton() {
  if (GameControl* game = GameControl::control.get()) {
    game->playerData.isEffectsOn = !game->playerData.isEffectsOn;
  }
  ShowSwitches();
}

void PauseMenu::TextSpeedButton() {
  PressSetting(SettingKind::TextSpeed);
}

void PauseMenu::LanguageButton() {
  PressSetting(SettingKind::Language);
}

void PauseMenu::DefeatButton() {
  PressSetting(SettingKind::Defeat);
}

void PauseMenu::VibrationButton() {
  PressSetting(SettingKind::Vibration);
}

void PauseMenu::BackToMenu() {
  // The pause is the engine's, not the scene's, so it is lifted before the other scene is asked
  // for.
  engine().SetPaused(false);
  engine().LoadScene(SceneNames::kMainMenu);
}

void PauseMenu::Report() {
  // The test before the call matters, as calling an empty std::function throws. With no writer the
  // result is false, so the player sees the same caption as after a failed write.
  const bool written = writeReport && writeReport();
  if (!writeReport) platform::Log::Info("No report can be written here");
  ShowReportCaption(written ? TextKeys::kReportSaved : TextKeys::kReportFailed);
}

// Walks panel, "Box", "Report", then child 0, and gives up quietly if a step is missing or the
// caption already has this key.
void PauseMenu::ShowReportCaption(const char* key) {
  Object* p = panel.get();
  Object* box = p ? p->FindChild("Box") : nullptr;
  Object* button = box ? box->FindChild("Report") : nullptr;
  Object* caption = button ? button->child(0) : nullptr;
  auto* text = caption ? caption->GetComponent<LocalizedText>() : nullptr;
  if (!text || text->key == key) return;
  text->key = key;
  text->Awake();  // shows the new key's text at once
}

bool PauseMenu::shown() const {
  return panel && panel->activeSelf();
}

// Reads the record afresh on each Pause as well as after a press, because the main menu's switches
// flip the same two fields.
void PauseMenu::ShowSwitches() {
  const GameControl* game = GameControl::control.get();
  Object* p = panel.get();
  Object* box = p ? p->FindChild("Box") : nullptr;
  if (!game || !box) return;
  if (Object* music = box->FindChild("Music"))
    SoundSwitch::Show(*music, game->playerData.isMusicOn);
  if (Object* fx = box->FindChild("Effects")) SoundSwitch::Show(*fx, game->playerData.isEffectsOn);
}

// If the menu goes while its panel is up, the engine would otherwise stay paused with no Resume
// button left. The check leaves the engine alone when this menu is not showing.
void PauseMenu::OnDestroy() {
  if (shown()) engine().SetPaused(false);
}

PauseMenu& BuildPauseMenu(Object& interface) {
  Object& holder = Element(interface, "PauseMenu");
  holder.GetComponent<RectTransform>()->Stretch();
  // The behaviour sits on the holder, outside the panel, so hiding the panel does not switch off
  // its own script's object.
  auto& menu = holder.AddComponent<PauseMenu>();

  Object& button = Element(holder, "Pause");
  button.GetComponent<RectTransform>()->Place({0, 0}, {0, 0},
                                              {PauseMenu::kButtonMargin, PauseMenu::kButtonMargin},
                                              {PauseMenu::kButtonSize, PauseMenu::kButtonSize});
  button.AddComponent<platform::UiImage>().color = Color{0.10f, 0.09f, 0.12f, 0.82f};
  button.AddComponent<platform::Button>().onClick = [handle = holder.HandleTo(&menu)] {
    if (PauseMenu* m = handle.get()) m->Pause();
  };
  AddPauseSign(button);
  menu.pauseButton = button.handle();

  // Over everything, swallowing every tap around the menu.
  Object& veil = Element(holder, "PausePanel");
  veil.GetComponent<RectTransform>()->Stretch();
  veil.AddComponent<platform::UiImage>().color = kVeil;
  veil.AddComponent<platform::Button>();
  Object& box = Element(veil, "Box");
  box.AddComponent<platform::UiImage>().color = kPanelColor;
  MenuLook::DrawPanel(box, false);
  Object& title = Element(box, "Title");
  title.GetComponent<RectTransform>()->Place({0.5f, 0}, {0.5f, 0}, {0, 16}, {440, 70});
  Caption(title, TextKeys::kPauseTitle, 44, kGold);
  MenuButton(box, "Resume", TextKeys::kResume, 0, menu, &PauseMenu::Resume);
  for (auto [name, key, action] :
       {std::tuple{"Music", TextKeys::kMusic, &PauseMenu::MusicButton},
        std::tuple{"Effects", TextKeys::kEffects, &PauseMenu::FxButton}}) {
    Object& toggle = MenuButton(box, name, key, 0, menu, action);
    // The right inset is 70 instead of 8 to keep the caption clear of the on/off mark.
    toggle.child(0)->GetComponent<RectTransform>()->Stretch(8, 4, 70, 4);
    SoundSwitch::AddMark(toggle);
  }
  for (auto [name, kind, action] :
       {std::tuple{"TextSpeed", SettingKind::TextSpeed, &PauseMenu::TextSpeedButton},
        std::tuple{"Language", SettingKind::Language, &PauseMenu::LanguageButton},
        std::tuple{"Defeat", SettingKind::Defeat, &PauseMenu::DefeatButton},
        std::tuple{"Vibration", SettingKind::Vibration, &PauseMenu::VibrationButton}}) {
    // No key means no LocalizedText on the caption, which leaves SettingCaption as the one
    // component added to fill it.
    Object& setting = MenuButton(box, name, nullptr, 0, menu, action);
    setting.child(0)->AddComponent<SettingCaption>(kind);
  }
  MenuButton(box, "Report", TextKeys::kReport, 0, menu, &PauseMenu::Report);
  MenuButton(box, "BackToMenu", TextKeys::kBackToMenu, 0, menu, &PauseMenu::BackToMenu);
  // Attached once all the buttons exist, since ArrangeBox places and counts just the children it
  // finds when it runs.
  platform::OrientationLayout::AddTo(box, ArrangeBox);
  veil.SetActive(false);
  // The handle is to the veil, not the box, so hiding it also removes the dimming and the
  // tap-swallowing button.
  menu.panel = veil.handle();
  return menu;
}

}  // namespace quillmoor
