#include "game/game_control.hpp"

#include "localization/localization_manager.hpp"
#include "platform/device.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"

namespace quillmoor {

platform::Handle<GameControl> GameControl::control;

void GameControl::Awake() {
  if (control) {
    // The singleton already runs the game: this copy goes, object and all.
    if (control.get() != this) object().Destroy();
    return;
  }
  engine().KeepAlive(object());
  control = object().HandleTo(this);
  Load();
  const std::string language = platform::Device::SystemLanguage();
  platform::Log::Info("Application is starting. Locale : " + language);
  const std::string fileName = "localization_" + LanguageCodeFor(language) + ".json";
  if (auto* texts = LocalizationManager::instance.get()) {
    texts->LoadLocalizedText(fileName);
  } else {
    platform::Log::Error("No localized text table to load " + fileName + " into");
  }
}

void GameControl::OnDestroy() {
  if (control.get() == this) control.reset();
}

void GameControl::Save() {
  // The save file arrives with its own format; until then progress lives for the run only.
}

void GameControl::Load() {
  playerData = PlayerData{};
}

PlayerData& GameControl::Record() {
  return control->playerData;
}

std::string GameControl::LanguageCodeFor(const std::string& systemLanguage) {
  return systemLanguage == "French" ? "fr" : "en";
}

}  // namespace quillmoor
