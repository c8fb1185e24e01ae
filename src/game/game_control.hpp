#pragma once

#include <string>

#include "game/player_data.hpp"
#include "platform/component.hpp"
#include "platform/handle.hpp"
#include "platform/object.hpp"

namespace quillmoor {

// The game-control singleton: owns the player record for the whole run. The first game-control
// object created becomes `control` and survives every scene load; a later one destroys itself.
class GameControl : public platform::ComponentOf<GameControl> {
 public:
  static platform::Handle<GameControl> control;  // the singleton; empty until the first is created
  static inline const std::string playerFileName =
      "/QuillmoorPlayerData.dat";  // in the data folder

  PlayerData playerData;                               // the player record
  platform::Handle<platform::Object> playerReference;  // the player object of the current level
  // True when the latest Save() could not write the file; the next level tells the player (and
  // clears it). The previous save stays on disk as it was.
  bool saveFailed = false;

  void Awake() override;  // the singleton rule, then the record and the language file
  void OnDestroy() override;

  // Writes the record to the save file (when the player leaves a level through a door). The
  // file is replaced atomically, and the save it replaces, when readable, is kept as the
  // backup. A failed write logs a line and leaves the previous file as it was.
  void Save();
  // Reads the record from the save file, once, when the singleton is created. No file, or a
  // file of another class: a new record. An unreadable file: its message goes to the log, then
  // the backup is tried before a new record is used.
  void Load();

  static std::string SaveFilePath();    // the persistent data folder + playerFileName
  static std::string BackupFilePath();  // the previous good save, beside the save file
  static PlayerData& Record();          // the singleton's record (the singleton must exist)
  static std::string LanguageCodeFor(const std::string& systemLanguage);  // "fr" or "en"
};

}  // namespace quillmoor
