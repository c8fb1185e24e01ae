#pragma once

#include <optional>

#include "base/math.hpp"
#include "engine/grid.hpp"
#include "engine/handle.hpp"
#include "engine/image.hpp"
#include "entities/player_combat.hpp"
#include "entities/player_item_display.hpp"
#include "entities/player_state.hpp"
#include "movement/animated.hpp"
#include "movement/path.hpp"
#include "movement/path_map.hpp"

namespace quillmoor {

class GridManager;
class Interactible;
class Monster;
class NonPlayerCharacter;
class PlayerInterface;
class RefusedTap;
class Target;

// The player controller: on every fixed step it takes the tap from the player interface, works
// out what the tapped cell holds, computes a path over the path map to it (or to a free cell
// beside a target), walks the player along it cell by cell and, at the end, uses the target and
// turns to face it. It shows a marker on the destination and leaves a trail of puffs while it
// dashes toward a target. Its fight and life are in PlayerCombat, its item display in
// PlayerItemDisplay; its state (player_state.hpp) changes only through Apply.
class PlayerMovement : public platform::ComponentOf<PlayerMovement, Animated> {
 public:
  // The player object's children, by position.
  static constexpr std::size_t kAttackChild = 0;       // the close-attack effect
  static constexpr std::size_t kItemDisplayChild = 1;  // the item display

  // Set by the scene that builds the player.
  float speed = 10.0f;  // walking speed, world units per second; three times the base to dash
  platform::Handle<platform::Grid> grid;                  // the level's grid
  platform::Handle<Target> target;                        // the destination marker
  platform::Handle<RefusedTap> refusedTap;                // the mark on a cell out of reach
  platform::Handle<platform::Object> cloudTemplate;       // one puff of the dash trail
  platform::Handle<platform::Object> projectileTemplate;  // the player's projectile
  float secsBetweenAttacks = 1.0f;                        // seconds between two attacks

  PlayerMovement() = default;
  // A copy takes the scene's values; its path map is built again for its own level.
  PlayerMovement(const PlayerMovement& other);
  PlayerMovement& operator=(const PlayerMovement&) = delete;
  void Start() override;        // the base speed; the sprites; the item display
  void FixedUpdate() override;  // taps, then walking

  // Called once the level is built and the player placed: the grid manager, the path map and
  // the player interface.
  void Prepare();
  PlayerInterface* GetPlayerInterface() const;
  PathMap* Map();  // built by Prepare; null until then

  PlayerState State() const { return state; }
  const char* StateName() const { return PlayerStateName(state); }
  bool HasClicked() const;                           // a walk was ordered and has not ended
  float SpeedMemory() const { return speedMemory; }  // the base speed
  bool GeneratingClouds() const { return generatingClouds; }  // the dash's puff trail runs
  // What the last tap targeted: at most one of the three. The next tap clears them.
  Interactible* TargetObject() const;
  Monster* TargetMonster() const;
  NonPlayerCharacter* TargetNPC() const;
  void Aim(Monster& monster);  // the monster to fight, not to walk to (as a shooting tap does)

  // The world position at which the player stands on a cell, and the marker's position there.
  // The player stands 0.01 nearer than the other characters of its row: it is drawn in front of
  // them.
  platform::Vec3 CellPosition(platform::Cell cell) const;
  platform::Vec3 MarkerPosition(platform::Cell cell) const;
  platform::Cell PlayerCell() const;

  void CalculatePath(platform::Vec3 clickPosition);  // what the tap means, and the walk there
  void MoveTowardTarget();                           // one step's worth of walking
  platform::Cell GetLastNodeInPath() const;          // (0, 0, 0) without steps
  void ResetMovement();                              // the walk ends where the player stands

  PlayerCombat& Combat() { return combat; }
  PlayerItemDisplay& Items() { return items; }
  void Hit(float attackForce) { combat.Hit(attackForce); }  // by a monster's blow or shot
  void ShowItem(const platform::Sprite& spr) { items.ShowItem(spr); }  // by an object

 private:
  friend class PlayerCombat;  // its attacks and its death change the state

  void Apply(PlayerEvent event) { state = NextPlayerState(state, event); }
  void ManageClick();
  bool ChooseTarget(platform::Cell clickCell, platform::Vec3 clickPosition);
  // The walk to a free cell beside the tapped one; false when the player stood there already
  // and has used the target at once.
  bool FindPathBesideTarget(platform::Cell clickCell);
  void Refuse(platform::Cell clickCell);  // no walk: says so and marks the cell
  void FindPath(platform::Cell from, platform::Cell to);
  platform::Vec3 GetNextTarget() const;
  void SetDirection(platform::Vec3 stepTarget);
  bool InteractAndFaceTarget();
  void DisplayTargetOnGround();
  void StartGeneratingClouds();
  void StopGeneratingClouds();
  void GenerateClouds();

  std::optional<PathMap> map;  // built by Prepare; none until then
  std::optional<Path> path;    // the steps still to walk; never the cell the player stands on
  float speedMemory = -1.0f;   // the base speed, copied from `speed` when the scene starts
  platform::Handle<GridManager> gridManager;       // taken from the grid by Prepare
  platform::Handle<PlayerInterface> plInterface;   // found by Prepare
  platform::Handle<Interactible> targetObject;     // object or door walked to
  platform::Handle<Monster> targetMonster;         // monster walked to or fought
  platform::Handle<NonPlayerCharacter> targetNPC;  // character walked to
  bool generatingClouds = false;                   // the puff trail is running
  PlayerState state = PlayerState::Idle;
  PlayerCombat combat{*this};
  PlayerItemDisplay items{*this};
};

}  // namespace quillmoor
