#pragma once

#include <string>

#include "engine/component.hpp"
#include "game/player_settings.hpp"
#include "localization/localization_manager.hpp"

namespace quillmoor {

// The settings the menus' buttons go through: "TextSpeed", "Language", "Defeat" and "Vibration".
enum class SettingKind { TextSpeed, Language, Defeat, Vibration };

// The caption of a settings button, on the label of its own object: the setting's name and the
// value chosen ("Text: fast", "Langue : English"), in the table's language. It shows anew when
// the language changes and after every press of a settings button.
class SettingCaption : public platform::ComponentOf<SettingCaption>, public TextsFollower {
 public:
  SettingCaption() = default;
  explicit SettingCaption(SettingKind settingKind) : kind(settingKind) {}

  SettingKind kind = SettingKind::TextSpeed;

  void Awake() override { Show(); }
  void OnLanguageChanged() override { Show(); }
  void Show();

  // What the caption of `kind` says for these settings.
  static std::string Text(SettingKind kind, const PlayerSettings& settings);
};

// A press of a settings button: the setting goes to its next value, the settings file keeps it
// at once, and a new language shows on every text.
void PressSetting(SettingKind kind);

}  // namespace quillmoor
