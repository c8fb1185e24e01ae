#pragma once

#include <cstdint>

namespace quillmoor {

// What the player is doing. A hit's red flash is not among them: the player walks and fights on
// while it shows.
enum class PlayerState : std::uint8_t {
  Idle,      // stands: no walk under way, no fight
  Walking,   // walks to a tapped cell at the base speed
  Dashing,   // walks to a target (object, door, character, monster) at three times that speed
  Fighting,  // attacks its target monster at its rhythm, close up or from afar
  Dying,     // killed: grey and sinking, back at level 1 of the world two seconds later
};

// What happens to the player: what a tap gives, how a walk ends, what an attack finds.
enum class PlayerEvent : std::uint8_t {
  WalkOrdered,  // a tap gave a walk to free ground
  DashOrdered,  // a tap gave a walk to a target
  TapRefused,   // a tap gave no walk: the player stops where it stands
  ShotOrdered,  // a tap on a monster shoots at it from where the player stands
  Arrived,      // the walk's last step is reached, or the player stood there already
  Attacked,     // an attack on the target monster; the rhythm goes on
  TargetGone,   // an attack found no target monster: the rhythm ends
  Killed,       // a hit took the last of the player's life
};

// The one place the player's state changes: the state `event` leads to from `current`. Dying
// lasts until the level is built again, with a new player.
PlayerState NextPlayerState(PlayerState current, PlayerEvent event);

// The state's name in the scripted run's dump: "idle", "walking", "dashing", "fighting",
// "dying".
const char* PlayerStateName(PlayerState state);

}  // namespace quillmoor
