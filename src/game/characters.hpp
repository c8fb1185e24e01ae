#pragma once

#include <vector>

#include "game/character_info.hpp"

namespace quillmoor {

// The fixed table of playable characters. A row's index is its slot in
// `PlayerData::unlockedCharacters` and the value of `PlayerData::currentCharacter`.
class Characters {
 public:
  // The table; empty until first used, then the four rows. Filling it again (after a clear) gives
  // new rows, so do not hold references to rows across a change of `list`.
  static inline std::vector<CharacterInfo> list;

  static const std::vector<CharacterInfo>& List();  // the table, filled first if needed
  // The row being played: `currentCharacter` of the game-control singleton's record. Row 0 when
  // there is no singleton or the index is outside the table.
  static const CharacterInfo& Current();
  static void LoadListIfNull();  // fills `list` with the four rows if it is empty
};

}  // namespace quillmoor
