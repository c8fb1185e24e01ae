#include "game/characters.hpp"

#include <cstddef>

#include "game/game_control.hpp"

namespace quillmoor {

const std::vector<CharacterInfo>& Characters::List() {
  LoadListIfNull();
  return list;
}

const CharacterInfo& Characters::Current() {
  LoadListIfNull();
  // Every caller wants a row to read (sprites, powers, ammunition), so a record with no singleton
  // behind it (tools, tests) or an index that a save file made out of range plays row 0, the
  // character every new game starts with.
  std::int32_t index = 0;
  if (const GameControl* gc = GameControl::control.get()) index = gc->playerData.currentCharacter;
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) index = 0;
  return list[static_cast<std::size_t>(index)];
}

void Characters::LoadListIfNull() {
  if (!list.empty()) return;
  using P = CharacterPowers;
  list = {
      {"Player_RedRidingHood", P::Attack, P::None, 2, 1, "character01_red_riding_hood",
       "Blow_yellow", ""},
      {"Player_Hansel", P::Attack, P::AttackFromDistance, 3, 2, "character03_hunter", "Blow_yellow",
       "projectile_arrow1"},
      {"Player_Beast", P::Attack, P::BreakObstacles, 4, 2, "character06_Beast", "Blow_yellow", ""},
      {"Player_Dwarf", P::Attack, P::CreatePassages, 4, 1, "character07_Dwarf", "Blow_yellow", ""},
  };
}

}  // namespace quillmoor
