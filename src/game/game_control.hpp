#pragma once

#include <optional>
#include <string>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "game/journey.hpp"
#include "game/player_data.hpp"
#include "game/player_settings.hpp"
#include "services/sound_settings.hpp"

namespace quillmoor {

// The game-control singleton: owns the player record for the whole run. The first game-control
// object created becomes `control` and survives every scene load; a later one destroys itself.
class GameControl : public platform::ComponentOf<GameControl> {
 public:
  static platform::Handle<GameControl> control;  // the singleton; empty until the first is created
  static inline const std::string playerFileName =
      "/QuillmoorPlayerData.dat";  // in the data folder

  PlayerData playerData;    // the player record
  PlayerSettings settings;  // text speed, language and defeat, read from their own file
  Journey journey;          // time played and defeats, saved with the record in their own file
  platform::Handle<platform::Object> playerReference;  // the player object of the current level
  // True when the latest Save() could not write the file; the next level tells the player (and
  // clears it). The previous save stays on disk as it was.
  bool saveFailed = false;
  // True when the level asked for could not be opened and the player was brought to another;
  // that level tells the player (and clears it).
  bool levelRefused = false;

  // The singleton rule, then the record, the settings and the language file.
  void Awake() override;
  void OnDestroy() override;
  // Counts the time played: every fixed step of a level adds to the journey.
  void FixedUpdate() override;
  // Outside a level it counts nothing; in one, its count needs every step to run.
  bool AtRest() const override;

  // Writes the record to the save file (when the player leaves a level through a door), then
  // the journey to its own file. The file is replaced atomically, and the save it replaces, when
  // readable, is kept as the backup. A failed write logs a line and leaves the previous file
  // as it was, and the journey's file with it.
  void Save();
  // Reads the record from the save file, once, when the singleton is created, and the journey
  // with it. No file, or a file of another class: a new record and a new journey. An unreadable
  // file: its message goes to the log, then the backup is tried before a new record is used.
  void Load();
  // A new game: a default record and a journey from nothing, in memory only (the files keep
  // the old game until the next save).
  void NewGame();

  // Loads the language the settings name (or the device's) into the text table, and every text
  // shown follows at once: labels, the panel, an open window or dialog box.
  void ApplyLanguage();
  // The settings changed: they are written to their file at once, and a new language shows.
  void SettingsChanged();

  static std::string SaveFilePath();    // the persistent data folder + playerFileName
  static std::string BackupFilePath();  // the previous good save, beside the save file
  static PlayerData& Record();          // the singleton's record (the singleton must exist)
  // The record's sound switches and volume, which the sound and music managers follow (the
  // game's wiring hands this to SoundSettings::current); none before the singleton exists.
  static std::optional<SoundSettings> RecordSoundSettings();

 private:
  // Loads the language file the settings name, unless it is the one loaded; true when it loads.
  bool LoadLanguage();
};

}  // namespace quillmoor
