#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "entities/movable.hpp"

namespace quillmoor {

// A monster: patrols its route, chases and attacks the player once it comes near. The level
// generator copies the level record into these fields; the behaviour arrives with the monsters.
class Monster : public platform::ComponentOf<Monster, Movable> {
 public:
  bool detectOnlyForward = false;       // carried from the level file; nothing depends on it
  std::int32_t detectionDistance = 3;   // cells, in x and in y
  bool detectionVisible = false;        // carried from the level file; nothing depends on it
  bool shootFromDistance = false;       // attacks with projectiles
  std::string attackID = "Blow_black";  // the attack's sprite set under "Attacks/"
  float attackSpeed = 2.0f;             // seconds between two attacks
  float attackForce = 1.0f;             // life taken by one attack
  std::string actionCode;               // given to the player when it dies
  float life = 1.0f;

  // characterID + "_" + x + "x" + y of the route's first cell: the key of a killed monster.
  std::string GetMonsterUniqueID() const;
};

}  // namespace quillmoor
