#pragma once

#include <cstdint>

namespace quillmoor {

// What a monster is doing.
enum class MonsterState : std::uint8_t {
  Patrol,  // walks its route; the player is out of sight
  Chase,   // has seen the player and glides straight at it
  Attack,  // within reach: a sequence of blows or shots at its rhythm
  Hurt,    // frozen and red while a hit's flash lasts
  Dead,    // its life is gone; it goes once the killing hit's wait is over
};

// What happens to a monster: what its fixed step sees of the player, and what the player does.
enum class MonsterEvent : std::uint8_t {
  PlayerLost,     // out of the detection square, or invisible
  PlayerSeen,     // in the square, out of reach
  PlayerInReach,  // within reach of a blow (one cell) or of its shots
  Hit,            // hit, with life left
  FlashOver,      // a hit's red flash has ended
  Killed,         // hit, with no life left
};

// The one place a monster's state changes: the state `event` leads to from `current`. A hit
// freezes the monster without ending what it was doing: once the flash is over it takes up
// `interrupted` again, the state the hit found it in.
MonsterState NextMonsterState(MonsterState current, MonsterEvent event, MonsterState interrupted);

// The state's name in the scripted run's dump: "patrol", "chase", "attack", "hurt", "dead".
const char* MonsterStateName(MonsterState state);

}  // namespace quillmoor
