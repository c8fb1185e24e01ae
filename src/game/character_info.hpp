#pragma once

#include <cstdint>
#include <string>

#include "game/character_powers.hpp"

namespace quillmoor {

// One row of the playable-character table.
class CharacterInfo {
 public:
  // Arguments in the table's column order; `name_key` becomes `localeKey`.
  CharacterInfo(std::string sprite_name, CharacterPowers power_1, CharacterPowers power_2,
                std::int32_t base_life, std::int32_t attack_force, std::string name_key,
                std::string closeAttack_ID, std::string rangeAttack_ID);

  // True when either power slot holds `power` (`None` matches a free second slot).
  bool HasAbility(CharacterPowers power) const;

  std::string spriteName;     // sprite set under "Characters/"; also the played character's ID
  CharacterPowers power1;     // first power
  CharacterPowers power2;     // second power, `None` when it has only one
  std::int32_t baseLife;      // life points; nothing reads it yet
  std::int32_t attackForce;   // life points taken by its close and ranged attacks
  std::string closeAttackID;  // close-attack effect; nothing reads it yet
  std::string rangeAttackID;  // ammunition type and projectile sprite; empty without one
  std::string localeKey;      // text prefix: localeKey + "_name", localeKey + "_desc"
};

}  // namespace quillmoor
