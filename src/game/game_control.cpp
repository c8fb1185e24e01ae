#include "game/game_control.hpp"

#include <utility>

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/engine.hpp"
#include "engine/singleton.hpp"
#include "game/save_file.hpp"
#include "game/scene_names.hpp"
#include "localization/localization_manager.hpp"
#include "platform/device.hpp"

namespace quillmoor {

namespace {

// Copies the save file to the backup before it is replaced, but only a file that reads as a
// player record: a damaged file never pushes out the last good backup.
void KeepPreviousSave(const std::string& path, const std::string& backup) {
  if (!platform::Files::Exists(path)) return;
  const auto bytes = platform::Files::ReadAllBytes(path, SaveFile::kMaxBytes);
  if (!bytes || SaveFile::Read(*bytes).status != SaveFile::Status::Ok) return;
  platform::Files::WriteAllBytes(backup, *bytes);  // a failure is logged; the save goes on
}

}  // namespace

platform::Handle<GameControl> GameControl::control;

std::optional<SoundSettings> GameControl::RecordSoundSettings() {
  const GameControl* game = control.get();
  if (game == nullptr) return std::nullopt;
  const PlayerData& record = game->playerData;
  return SoundSettings{record.isMusicOn, record.isEffectsOn, record.musicVolume};
}

void GameControl::Awake() {
  if (!platform::ClaimSingleton(control, *this)) return;  // a copy goes, object and all
  Load();
  platform::Log::Info("Application is starting. Locale : " + platform::Device::SystemLanguage());
  settings = PlayerSettings::Load();
  LoadLanguage();
}

void GameControl::ApplyLanguage() {
  if (LoadLanguage()) {
    if (auto* texts = LocalizationManager::instance.get()) texts->RefreshShownTexts();
  }
}

void GameControl::SettingsChanged() {
  settings.Save();
  LoadLanguage();
  // The settings buttons' captions name the new value, whatever changed.
  if (auto* texts = LocalizationManager::instance.get()) texts->RefreshShownTexts();
}

bool GameControl::LoadLanguage() {
  const std::string code = settings.LanguageCode(platform::Device::SystemLanguage());
  const std::string fileName = "localization_" + code + ".json";
  auto* texts = LocalizationManager::instance.get();
  if (texts == nullptr) {
    platform::Log::Error("No localized text table to load " + fileName + " into");
    return false;
  }
  if (texts->requestedFile == fileName && texts->GetIsReady()) return false;  // shown already
  texts->LoadLocalizedText(fileName);
  return true;
}

void GameControl::OnDestroy() {
  platform::ReleaseSingleton(control, *this);
}

void GameControl::FixedUpdate() {
  if (control.get() != this) return;  // a copy about to go counts nothing
  if (engine().ActiveSceneName() != SceneNames::kLevel) return;
  journey.secondsPlayed += platform::EngineContext::kFixedDeltaTime;
}

bool GameControl::AtRest() const {
  return control.get() != this || engine().ActiveSceneName() != SceneNames::kLevel;
}

void GameControl::NewGame() {
  playerData = PlayerData{};
  journey = Journey{};
}

void GameControl::Save() {
  const std::string path = SaveFilePath();
  const std::vector<std::uint8_t> bytes = SaveFile::Write(playerData);
  // A file the next start would refuse to read must not replace the one it can read.
  if (bytes.size() > SaveFile::kMaxBytes) {
    saveFailed = true;
    platform::Log::Error("The player record was not saved: it takes " +
                         std::to_string(bytes.size()) + " bytes, more than a save file may (" +
                         std::to_string(SaveFile::kMaxBytes) + "); " + path + " stays as it was");
    return;
  }
  // Nor one the reader refuses for what it holds: more objects than a save file may have.
  if (const SaveFile::Loaded back = SaveFile::Read(bytes); back.status != SaveFile::Status::Ok) {
    saveFailed = true;
    platform::Log::Error("The player record was not saved: it would not read back (" +
                         back.message + "); " + path + " stays as it was");
    return;
  }
  KeepPreviousSave(path, BackupFilePath());
  saveFailed = !platform::Files::WriteAllBytes(path, bytes);
  if (saveFailed) {
    platform::Log::Error("The player record was not saved; " + path + " stays as it was");
    return;
  }
  journey.Save();  // a failure is logged; the figures are only the ending's
}

void GameControl::Load() {
  NewGame();
  const std::string path = SaveFilePath();
  if (!platform::Files::Exists(path)) return;
  SaveFile::Loaded main = SaveFile::ReadFile(path);
  if (main.status == SaveFile::Status::Ok) {
    playerData = std::move(main.record);
    journey = Journey::Load();
    return;
  }
  if (main.status == SaveFile::Status::OtherClass) return;
  platform::Log::Error(main.message);
  const std::string backup = BackupFilePath();
  if (!platform::Files::Exists(backup)) return;
  SaveFile::Loaded previous = SaveFile::ReadFile(backup);
  if (previous.status == SaveFile::Status::Ok) {
    playerData = std::move(previous.record);
    journey = Journey::Load();  // the broken save's: ahead of the backup by a level at most
    platform::Log::Info("Resumed from the previous save, " + backup);
  } else if (previous.status == SaveFile::Status::Unreadable) {
    platform::Log::Error(previous.message);
  }
}

std::string GameControl::SaveFilePath() {
  return platform::Files::PersistentDataPath() + playerFileName;
}

std::string GameControl::BackupFilePath() {
  return SaveFilePath() + ".bak";
}

PlayerData& GameControl::Record() {
  return control->playerData;
}

}  // namespace quillmoor
