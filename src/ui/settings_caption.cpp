#include "ui/settings_caption.hpp"

#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "localization/text_keys.hpp"

namespace quillmoor {

namespace {

const char* ValueKey(SettingKind kind, const PlayerSettings& settings) {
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
  const char* name = kind == SettingKind::TextSpeed ? TextKeys::kTextSpeed : TextKeys::kLanguage;
  return LocalizationManager::Text(name) + LocalizationManager::Text(ValueKey(kind, settings));
}

void SettingCaption::Show() {
  auto* label = object().GetComponent<platform::Label>();
  const GameControl* game = GameControl::control.get();
  if (label != nullptr) label->text = Text(kind, game ? game->settings : PlayerSettings{});
}

void PressSetting(SettingKind kind) {
  GameControl* game = GameControl::control.get();
  if (game == nullptr) return;
  if (kind == SettingKind::TextSpeed) {
    game->settings.NextTextSpeed();
  } else {
    game->settings.NextLanguage();
  }
  game->SettingsChanged();
}

}  // namespace quillmoor
