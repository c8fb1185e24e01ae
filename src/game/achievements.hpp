#pragma once

#include <cstdint>

namespace quillmoor {

// The deed counters of the player record, saved with it and reported to the online achievements.
// The game never reads them back: thresholds live at the online service.
struct Achievements {
  std::int32_t collectionItems = 0;  // collectibles found
  std::int32_t coins = 0;            // coins taken from objects
  std::int32_t breaks = 0;           // breakable objects broken
  std::int32_t levels = 0;           // levels explored
  std::int32_t kills = 0;            // monsters killed
  std::int32_t discussions = 0;      // dialogs with non-player characters

  // Each raises one counter of the game-control singleton's record (none without a singleton)
  // and reports one step of its online achievement.
  static void AddOneCollectible();    // a collectible code was given to the player
  static void AddOneCoin();           // the player took a coin from an object
  static void AddOneBreak();          // the player broke a breakable object
  static void AddOneLevelExplored();  // the current level's memory was created on first ask
  static void AddOneKill();           // a monster died
  static void AddOneDiscussion();     // a dialog with a non-player character started

  bool operator==(const Achievements&) const = default;
};

}  // namespace quillmoor
