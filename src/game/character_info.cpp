/*
 * Fills one character row from by-value arguments and checks a power against its two slots.
 */
#include "game/character_info.hpp"

#include <utility>

namespace quillmoor {

// Three trailing strings share a type, so swapped arguments still compile; name_key comes before
// both attack IDs.
CharacterInfo::CharacterInfo(std::string sprite_name, CharacterPowers power_1,
                             CharacterPowers power_2, std::int32_t base_life,
                             std::int32_t attack_force, std::string name_key,
                             std::string closeAttack_ID, std::string rangeAttack_ID)
    : spriteName(std::move(sprite_name)),
      power1(power_1),
      power2(power_2),
      baseLife(base_life),
      attackForce(attack_force),
      closeAttackID(std::move(closeAttack_ID)),
      rangeAttackID(std::move(rangeAttack_ID)),
      localeKey(std::move(name_key)) {}

bool CharacterInfo::HasAbility(CharacterPowers power) const {
  // With both slots filled, asking for None gives false, so None meaning "nothing required" needs
  // its own test.
  return power1 == power || power2 == power;
}

}  // namespace quillmoor
