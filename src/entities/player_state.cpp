/*
 * Computes the player's next state from the current one and an event, keeping nothing itself;
 * PlayerMovement::Apply stores the result. Taps, arrivals and death set the state outright, while
 * attack events depend on what the player is doing.
 */
#include "entities/player_state.hpp"

namespace quillmoor {

PlayerState NextPlayerState(PlayerState current, PlayerEvent event) {
  // Tested before any event, so a late arrival or timed attack cannot bring a dying player back to
  // Idle.
  if (current == PlayerState::Dying) return current;
  switch (event) {
    case PlayerEvent::WalkOrdered:
      return PlayerState::Walking;
    case PlayerEvent::DashOrdered:
      return PlayerState::Dashing;
    case PlayerEvent::TapRefused:
    case PlayerEvent::Arrived:
      return PlayerState::Idle;
    case PlayerEvent::ShotOrdered:
      return PlayerState::Fighting;
    case PlayerEvent::Attacked:
      // A walk goes on: an earlier fight's rhythm strikes the monster being dashed to once it
      // comes near.
      return current == PlayerState::Idle ? PlayerState::Fighting : current;
    case PlayerEvent::TargetGone:
      // Ends only a fight: a player already Walking or Dashing keeps moving.
      return current == PlayerState::Fighting ? PlayerState::Idle : current;
    case PlayerEvent::Killed:
      return PlayerState::Dying;
  }
  return current;
}

const char* PlayerStateName(PlayerState state) {
  switch (state) {
    case PlayerState::Idle:
      return "idle";
    case PlayerState::Walking:
      return "walking";
    case PlayerState::Dashing:
      return "dashing";
    case PlayerState::Fighting:
      return "fighting";
    case PlayerState::Dying:
      return "dying";
  }
  // Reached only by a value outside the enumerators.
  return "idle";
}

}  // namespace quillmoor
