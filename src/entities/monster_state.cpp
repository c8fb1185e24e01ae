#include "entities/monster_state.hpp"

namespace quillmoor {

MonsterState NextMonsterState(MonsterState current, MonsterEvent event, MonsterState interrupted) {
  if (event == MonsterEvent::Killed || current == MonsterState::Dead) return MonsterState::Dead;
  if (current == MonsterState::Hurt) {
    // Frozen, it sees nothing; a second hit keeps it hurt, and the flash's end resumes.
    if (event != MonsterEvent::FlashOver) return MonsterState::Hurt;
    const bool resumable = interrupted == MonsterState::Patrol ||
                           interrupted == MonsterState::Chase ||
                           interrupted == MonsterState::Attack;
    return resumable ? interrupted : MonsterState::Patrol;
  }
  switch (event) {
    case MonsterEvent::PlayerLost:
      return MonsterState::Patrol;
    case MonsterEvent::PlayerSeen:
      return MonsterState::Chase;
    case MonsterEvent::PlayerInReach:
      return MonsterState::Attack;
    case MonsterEvent::Hit:
      return MonsterState::Hurt;
    case MonsterEvent::FlashOver:  // the flash of a second hit, which the first one's end ended
    case MonsterEvent::Killed:
      break;
  }
  return current;
}

const char* MonsterStateName(MonsterState state) {
  switch (state) {
    case MonsterState::Patrol:
      return "patrol";
    case MonsterState::Chase:
      return "chase";
    case MonsterState::Attack:
      return "attack";
    case MonsterState::Hurt:
      return "hurt";
    case MonsterState::Dead:
      return "dead";
  }
  return "patrol";
}

}  // namespace quillmoor
