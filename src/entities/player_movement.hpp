#pragma once

#include <optional>
#include <string>

#include "base/math.hpp"
#include "engine/grid.hpp"
#include "engine/handle.hpp"
#include "engine/image.hpp"
#include "engine/task.hpp"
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
// dashes toward a target.
class PlayerMovement : public platform::ComponentOf<PlayerMovement, Animated> {
 public:
  std::optional<PathMap> map;  // built by Prepare; none until then
  std::optional<Path> path;    // the steps still to walk; never the cell the player stands on
  bool hasClicked = false;     // a walk was ordered and has not finished
  float speed = 10.0f;         // walking speed, world units per second
  float speedMemory = -1.0f;   // the base speed, copied from `speed` when the scene starts
  platform::Handle<platform::Grid> grid;                  // the level's grid
  platform::Handle<GridManager> gridManager;              // taken from the grid by Prepare
  platform::Handle<Target> target;                        // the destination marker
  platform::Handle<RefusedTap> refusedTap;                // the mark on a cell out of reach
  platform::Handle<platform::Object> cloudTemplate;       // one puff of the dash trail
  platform::Handle<PlayerInterface> plInterface;          // found by Prepare
  platform::Handle<platform::Object> projectileTemplate;  // the player's projectile
  platform::Handle<Interactible> targetObject;            // object or door walked to
  platform::Handle<Monster> targetMonster;                // monster walked to or fought
  platform::Handle<NonPlayerCharacter> targetNPC;         // character walked to
  bool generatingClouds = false;                          // the puff trail is running
  float secsBetweenAttacks = 1.0f;                        // seconds between two attacks

  PlayerMovement() = default;
  // A copy takes the scene's values; its path map is built again for its own level.
  PlayerMovement(const PlayerMovement& other);
  PlayerMovement& operator=(const PlayerMovement&) = delete;
  void Start() override;        // the base speed; the sprites
  void FixedUpdate() override;  // taps, then walking

  // Called once the level is built and the player placed: the grid manager, the path map and
  // the player interface.
  void Prepare();
  PlayerInterface* GetPlayerInterface() const;

  // The world position at which the player stands on a cell, and the marker's position there.
  platform::Vec3 CellPosition(platform::Cell cell) const;
  platform::Vec3 MarkerPosition(platform::Cell cell) const;
  platform::Cell PlayerCell() const;

  void CalculatePath(platform::Vec3 clickPosition);  // what the tap means, and the walk there
  void MoveTowardTarget();                           // one step's worth of walking
  platform::Cell GetLastNodeInPath() const;          // (0, 0, 0) without steps
  void ResetMovement();

  // Fighting. The player's child 0 is its blow effect. Attacks on the target monster follow
  // one another every secsBetweenAttacks seconds for as long as it exists: close up when it
  // stands within a cell and the character can fight, else with a projectile while ammunition
  // lasts, else nothing (and the rhythm goes on).
  static constexpr std::size_t kAttackChild = 0;
  static constexpr float kProjectileSpeed = 1.5f;  // the player's shots fly this much faster
  static constexpr float kHitFlashSeconds = 0.3f;
  static constexpr float kDyingInterval = 0.05f;  // seconds between two steps of sinking
  static constexpr float kDyingStep = 0.1f;       // world units sunk a step
  static constexpr float kSecondsBeforeComingBack = 2.0f;
  void AttackMonster();  // one attack on targetMonster, then the next one is due
  // Hit by a monster's blow or projectile: loses life, flashes red, or dies (grey, sinking,
  // the death panel) and comes back 2 s later at level 1 of the world with full life. A dead
  // player, or one going through a door, is not hit.
  void Hit(float attackForce);
  void Dying();      // one step of sinking
  void Resurrect();  // back at level 1 with full life; the record is not saved

  // The item display, the player's child 1 (child 0 is the close-attack effect): the picture of
  // what an object just gave, rising above the player for 0.8 s and then hidden.
  static constexpr std::size_t kItemDisplayChild = 1;
  static constexpr float kItemRise = 0.05f;          // world units per raise
  static constexpr float kItemRiseInterval = 0.08f;  // seconds between raises
  static constexpr float kItemShownFor = 0.8f;       // seconds
  void ShowItem(const platform::Sprite& spr);  // called by an object once its content is given
  void UpItem();                               // one raise (a repeating timed call)
  void HideItem();  // ends the raises, puts the display back where it rests, hides it
  platform::Object& ItemDisplay();  // child 1, made (with a placeholder child 0) when missing

 private:
  void ManageClick();
  platform::Vec3 GetNextTarget() const;
  void SetDirection(platform::Vec3 stepTarget);
  bool InteractAndFaceTarget();
  void DisplayTargetOnGround();
  void StartGeneratingClouds();
  void StopGeneratingClouds();
  void GenerateClouds();
  void FindPath(platform::Cell from, platform::Cell to);
  void NormalSprite();  // ends the hit flash
  platform::Task AttackMonsterRepeatedly();
  bool ChooseTarget(platform::Cell clickCell, platform::Vec3 clickPosition);
  float itemRestY = 0.0f;  // local height of the item display between two items
};

}  // namespace quillmoor
