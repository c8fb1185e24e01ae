/*
 * Turns a kind of setting and the current settings into a caption, the localized name followed by
 * the localized value, and moves a setting on when its button is pressed. Both work on the
 * settings GameControl holds: a press changes them and then calls SettingsChanged(), while Show()
 * reads them afresh at each call.
 */
#include "ui/settings_caption.hpp"

#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "localization/text_keys.hpp"

namespace quillmoor {

namespace {

const char* NameKey(SettingKind kind) {
  switch (kind) {
    case SettingKind::TextSpeed:
      return TextKeys::kTextSpeed;
    case SettingKind::Language:
      return TextKeys::kLanguage;
    case SettingKind::Defeat:
      return TextKeys::kDefeat;
    case SettingKind::Vibration:
      return TextKeys::kVibration;
  }
  return TextKeys::kTextSpeed;
}

// Language is what remains after the three checks. Unrecognised text still gets a caption: a
// textSpeed other than "fast" or "instant" reads as normal, a language other than "en" or "fr" as
// the device's.
const char* ValueKey(SettingKind kind, const PlayerSettings& settings) {
  if (kind == SettingKind::Defeat) {
    return settings.GentleDefeat() ? TextKeys::kDefeatGentle : TextKeys::kDefeatClassic;
  }
  if (kind == SettingKind::Vibration) {
    return settings.vibration ? TextKeys::kVibrationOn : TextKeys::kVibrationOff;
  }
  if (kind == SettingKind::TextSpeed) {
    if (settings.textSpeed == "fast") return TextKeys::kTextSpeedFast;
    if (settings.textSpeed == "instant") return TextKeys::kTextSpeedInstant;
    return TextKeys::kTextSpeedNormal;
  }
  if (settings.language == "en") return TextKeys::kLanguageEnglish;
  if (settings.language == "fr") return TextKeys::kLanguageFrench;
  return TextKeys::kLanguageDevice;
}

}  // namespace

std::string SettingCaption::Text(SettingKind kind, const PlayerSettings& settings) {
  return LocalizationManager::Text(NameKey(kind)) +
         LocalizationManager::Text(ValueKey(kind, settings));
}

void SettingCaption::Show() {
  auto* label = object().GetComponent<platform::Label>();
  const GameControl* game = GameControl::control.get();
  // With no GameControl the caption describes a default-made PlayerSettings.
  if (label != nullptr) label->text = Text(kind, game ? game->settings : PlayerSettings{});
}

void PressSetting(SettingKind kind) {
  GameControl* game = GameControl::control.get();
  if (game == nullptr) return;
  switch (kind) {
    case SettingKind::TextSpeed:
      game->settings.NextTextSpeed();
      break;
    case SettingKind::Language:
      game->settings.NextLanguage();
      break;
    case SettingKind::Defeat:
      game->settings.NextDefeat();
      break;
    case SettingKind::Vibration:
      game->settings.NextVibration();
      break;
  }
  // Comes after the switch, so that it finds the new value in place.
  game->SettingsChanged();
}

}  // namespace quillmoor
