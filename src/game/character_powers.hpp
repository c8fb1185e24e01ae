#pragma once

#include <cstdint>

namespace quillmoor {

// The powers a playable character may have. Level files store a power as its integer, so the
// values are fixed.
enum class CharacterPowers : std::int32_t {
  Attack = 0,                      // close attack on a monster
  AttackFromDistance = 1,          // ranged attack, spends ammunition
  Invisibility = 2,                // monsters neither notice nor hit the player
  PassThroughSmallDoors = 3,       // goes through doors marked with it
  CreatePassages = 4,              // opens closed passages marked with it
  BreakObstacles = 5,              // breaks breakable objects marked with it
  LureMonstersAwayWithATreat = 6,  // no behaviour yet
  Fly = 7,                         // no behaviour yet
  TransformMonstersIntoPets = 8,   // no behaviour yet
  SpecialVision = 9,               // hidden objects are shown and can be reached
  None = 10,                       // no power: a free power slot, or nothing required
};

}  // namespace quillmoor
