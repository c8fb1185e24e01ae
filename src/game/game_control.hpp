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

  void Awake() override;  // the singleton rule, then the record and the language file
  void OnDestroy() override;

  void Save();  // writes the record to the save file
  void Load();  // reads the record from the save file; a new record when there is none

  static PlayerData& Record();  // the singleton's record (the singleton must exist)
  static std::string LanguageCodeFor(const std::string& systemLanguage);  // "fr" or "en"
};

}  // namespace quillmoor
