#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/achievements.hpp"
#include "game/level_memory.hpp"
#include "game/ordered_map.hpp"
#include "game/quest.hpp"

namespace quillmoor {

namespace platform {
struct Sprite;
}

// The player record: all progress of a game. The game-control singleton owns the one record of a
// run; every other part reaches it as `GameControl::control->playerData` and changes it in place.
// Fields are in declaration order, which is also their order in the save file and in JSON.
// Texts are UTF-8 and compare exactly, byte by byte.
class PlayerData {
 public:
  Achievements achievements;             // deed counters
  bool isMusicOn = true;                 // music enabled (main menu switch)
  bool isEffectsOn = true;               // sound effects enabled (main menu switch)
  float musicVolume = 100.0f;            // percent, for music and effects
  std::int32_t currentLevel = 1;         // level number within the current world
  std::string currentWorld = "world00";  // name of the current world
  std::string previousSceneID;           // level ID of the level last left through a door
  OrderedMap<std::string, LevelMemory> visitedLevels;  // by level ID
  std::int32_t maxLife = 3;                            // life ceiling
  float currentLife = 3.0f;                            // life points
  std::int32_t currentPotions = 1;                     // potions carried
  std::int32_t currentMoney = 0;                       // coins collected
  std::array<bool, 10> unlockedCharacters{true};       // playable rows of the character table
  std::int32_t currentCharacter = 0;                   // row of the character table being played
  std::vector<std::string> actionCodes;  // codes held (keys, items, flags); may repeat
  OrderedMap<std::string, std::int32_t> collectibles;  // count found per collectible code
  OrderedMap<std::string, std::int32_t> ammo;          // count per range-attack ID
  std::int32_t maxAmmo = 20;                           // ceiling of each ammunition count
  std::vector<Quest> quests;                           // quests received, in order

  // Action codes.
  // Gives a code: may unlock a character and may count a collectible (both with a dialog); any
  // other non-empty code is appended to `actionCodes`.
  void AddObject(const std::string& actionCode);
  // How AddObject opens its dialogs without knowing the interface: the game's wiring (WireGame,
  // scenes/) points it at the dialog box (face, speaker name, heading and phrase, all
  // localization keys but the face).
  // Unset, the codes are given all the same and nothing is shown.
  using ShowDialogHook = void (*)(const platform::Sprite& face, const std::string& speakerName,
                                  const std::string& phrase1, const std::string& phrase2);
  static inline ShowDialogHook showDialog = nullptr;
  bool HasObject(const std::string& actionCode) const;  // `actionCodes` holds the code
  void RemoveObject(const std::string& actionCode);     // removes the first occurrence, if any
  void UseObject(const std::string& actionCode);        // same as RemoveObject
  // The codes to list in the inventory: flags ("NOT", "COMPLETE") and completed codes left out.
  std::vector<std::string> Inventory() const;

  // Requirements: a code that must be held, or "NOT" + a code that must not be held; "COINS" + N
  // (digits) asks for at least N coins in `currentMoney`, and "NOTCOINS" + N for fewer. They are
  // tested against this record, which in the running game is the singleton's, the only one.
  bool Test(const std::vector<std::string>& requirements) const;  // all pass; true when empty
  bool Test(const std::string& req) const;  // true when blank, otherwise that one requirement
  // Nothing but white space (ASCII and the Unicode spaces), as a blank requirement or code is.
  static bool IsBlank(const std::string& text);
  // The N of a "COINS" + N requirement; none for any other text.
  static std::optional<std::int32_t> CoinsAsked(const std::string& req);

  // Buying: a villager's code "PAY" + N + ":" + code sells that code for N coins.
  struct Purchase {
    std::int32_t price = 0;
    std::string code;  // what the coins buy: "potion", an ammunition, a key, any code
  };
  static std::optional<Purchase> PaidCode(const std::string& code);
  // Takes `coins` from `currentMoney`; with fewer held (or a negative price) nothing is taken
  // and the answer is false.
  bool SpendMoney(std::int32_t coins);

  // Ammunition.
  // Ammunition types of the unlocked ranged characters, in table order; each gets an entry.
  std::vector<std::string> GetAmmoTypes();
  void AddAmmo(const std::string& ammoType, std::int32_t nb);  // adds nb, capped at maxAmmo
  // Add to the money and the potions held; they stop at the 32-bit maximum (a save file may
  // bring any value) rather than overflow.
  // The life a full heal gives: maxLife, but at least 1. A damaged save may hold 0 or less,
  // which would leave the player dead again as soon as it comes back.
  float FullLife() const;
  void AddMoney(std::int32_t coins);
  void AddPotions(std::int32_t potions);
  bool HasAmmo(const std::string& ammoType) const;  // the type has a count above 0
  void UseAmmo(const std::string& ammoType);        // one less; nothing for an unknown type

  // Quests and levels.
  Quest* GetQuest(const std::string& key);  // the first quest with that ID, or null
  const Quest* GetQuest(const std::string& key) const;
  std::string CurrentLevelID() const;  // currentWorld + "_" + currentLevel padded to 4 digits
  // The current level's memory, created (and counted as explored) on first ask. The reference
  // stays valid as other levels are added.
  LevelMemory& CurrentLevelMemory();

  bool operator==(const PlayerData&) const = default;
};

}  // namespace quillmoor
