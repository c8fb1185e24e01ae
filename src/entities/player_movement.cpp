#include "entities/player_movement.hpp"

#include <cmath>

#include "base/log.hpp"
#include "engine/drawable.hpp"
#include "engine/engine.hpp"
#include "entities/door.hpp"
#include "entities/grid_manager.hpp"
#include "entities/interactible.hpp"
#include "entities/monster.hpp"
#include "entities/non_player_character.hpp"
#include "entities/object_animation.hpp"
#include "game/characters.hpp"
#include "game/game_control.hpp"
#include "level/row_depth.hpp"
#include "movement/path_finding.hpp"
#include "movement/refused_tap.hpp"
#include "movement/target.hpp"
#include "services/sound_manager.hpp"
#include "ui/player_interface.hpp"

namespace quillmoor {

using platform::Cell;
using platform::Vec3;

namespace {

// Stands for no cell: GetLastNodeInPath gives it for an empty path, and InteractAndFaceTarget
// starts from it to tell whether there was a target.
constexpr Cell kNoTargetCell{0, 0, 0};
constexpr float kReached = 0.005f;  // world units, x and y distances added

// The objects layer as the path map sees it: doors open the obstacle they stand on; an object
// that can be neither broken nor used blocks its cell.
PathFinding::ObjectCells ObjectCells(const platform::Object& objectList) {
  // Door is tested before Interactible because a door is also an Interactible, as the cast in
  // InteractAndFaceTarget shows; the other order would treat it as an ordinary item.
  PathFinding::ObjectCells cells;
  for (std::size_t i = 0; i < objectList.childCount(); ++i) {
    const platform::Object& child = *objectList.child(i);
    if (const auto* door = child.GetComponent<Door>()) {
      cells.doors.push_back({door->gridPosition.x, door->gridPosition.y, 0});
    } else if (const auto* item = child.GetComponent<Interactible>()) {
      if (!item->isBreakable && !item->isInteractible) {
        cells.blocking.push_back({item->gridPosition.x, item->gridPosition.y, 0});
      }
    }
  }
  return cells;
}

}  // namespace

// Copies only the settings and the links to other objects. The path, map, chosen targets and
// interface handle are left out, so a copy needs its own Prepare before it can walk.
PlayerMovement::PlayerMovement(const PlayerMovement& other)
    : ComponentOf(other),
      speed(other.speed),
      grid(other.grid),
      target(other.target),
      cloudTemplate(other.cloudTemplate),
      projectileTemplate(other.projectileTemplate),
      secsBetweenAttacks(other.secsBetweenAttacks) {}

void PlayerMovement::Start() {
  speedMemory = speed;
  Animated::Start();
  items.ItemDisplay();
}

void PlayerMovement::Prepare() {
  const platform::Grid* level = grid.get();
  if (!level) return;
  auto* manager = level->object().GetComponent<GridManager>();
  if (!manager) return;
  gridManager = manager->object().HandleTo(manager);
  // The manager has to prepare itself before its ground, obstacles and object list are read below.
  // If one of them is missing, the map stays empty and the player does not walk.
  manager->Prepare();
  if (manager->ground && manager->obstacles && manager->objectList) {
    map.emplace(PathFinding::Prepare(*manager->ground, *manager->obstacles,
                                     ObjectCells(*manager->objectList)));
  }
  if (auto* ui = engine().FindFirst<PlayerInterface>()) plInterface = ui->object().HandleTo(ui);
}

PlayerInterface* PlayerMovement::GetPlayerInterface() const {
  return plInterface.get();
}

PathMap* PlayerMovement::Map() {
  return map ? &*map : nullptr;
}

bool PlayerMovement::HasClicked() const {
  return state == PlayerState::Walking || state == PlayerState::Dashing;
}

Interactible* PlayerMovement::TargetObject() const {
  return targetObject.get();
}

Monster* PlayerMovement::TargetMonster() const {
  return targetMonster.get();
}

NonPlayerCharacter* PlayerMovement::TargetNPC() const {
  return targetNPC.get();
}

void PlayerMovement::Aim(Monster& monster) {
  targetMonster = monster.object().HandleTo(&monster);
}

void PlayerMovement::FixedUpdate() {
  // Stopping here at zero life also keeps the walk from pulling against Dying, which moves the
  // same object downward.
  if (!map || (GameControl::control && GameControl::control->playerData.currentLife <= 0.0f)) {
    return;
  }
  // A walk under way goes on while a window is shown; only new taps are ignored.
  if (plInterface && !plInterface->IsModalWindowVisible()) ManageClick();
  MoveTowardTarget();
}

void PlayerMovement::ManageClick() {
  const Vec3 tap = plInterface->ManageClick();
  // Only z tells whether there was a tap; x and y are not looked at. The caller has already made
  // sure that the interface exists.
  if (tap.z != PlayerInterface::kNoTap.z) CalculatePath(tap);
}

Vec3 PlayerMovement::CellPosition(Cell cell) const {
  const platform::Grid* level = grid.get();
  if (!level) return {};
  const Vec3 corner = level->CellToWorld({cell.x, cell.y, 0});
  const float halfHeight = sp ? sp->DrawnSize().y / 2.0f : 0.0f;
  // The player stands a little before the other characters of its row.
  return {corner.x + level->cellSize.x, corner.y + halfHeight,
          RowDepth(cell.y, kCharacterNearer) - 0.01f};
}

Vec3 PlayerMovement::MarkerPosition(Cell cell) const {
  const platform::Grid* level = grid.get();
  if (!level) return {};
  const Vec3 corner = level->CellToWorld({cell.x, cell.y, 0});
  return {corner.x + level->cellSize.x, corner.y + level->cellSize.y, 0.0f};
}

Cell PlayerMovement::PlayerCell() const {
  return grid ? grid->WorldToCell(object().WorldPosition()) : Cell{};
}

void PlayerMovement::FindPath(Cell from, Cell to) {
  // The walk is written over the last one, whose room it reuses.
  if (!path) path.emplace();
  // Requires a map, which CalculatePath has checked before calling. The result replaces the nodes
  // in path, and an empty list means that no way was found.
  PathFinding::FindShortestPath(map->At(from.x, from.y), map->At(to.x, to.y), *map, *path);
}

// Steps 6 to 8 of a tap: a monster within a cell (for a fighter), else a clickable object on
// the tapped cell, else a character the tap lands on, else a clickable object or a character
// within a cell. True when the tap starts a ranged attack and nothing else is to be done. A
// walking character is a moving mark: a tap on the cell it heads into or leaves, or on its
// picture, means it, whatever object lies a cell away.
bool PlayerMovement::ChooseTarget(Cell clickCell, Vec3 clickPosition) {
  const CharacterInfo& character = Characters::Current();
  if (character.HasAbility(CharacterPowers::Attack) ||
      character.HasAbility(CharacterPowers::AttackFromDistance)) {
    if (Monster* monster = gridManager->ContainsMonster(clickCell, 1)) {
      Aim(*monster);
      if (PlayerCombat::CanShoot()) {
        Invoke("AttackMonster", 0.0f, [this] { combat.AttackMonster(); });
        return true;
      }
    }
  }
  if (!targetMonster) {
    Interactible* item = gridManager->ContainsObject(clickCell, 0, true);
    if (!item) {
      if (NonPlayerCharacter* npc = gridManager->NPCTappedAt(clickCell, clickPosition)) {
        targetNPC = npc->object().HandleTo(npc);
        return false;
      }
      item = gridManager->ContainsObject(clickCell, 1, true);
    }
    if (item) targetObject = item->object().HandleTo(item);
  }
  if (!targetMonster && !targetObject) {
    if (NonPlayerCharacter* npc = gridManager->ContainsNPC(clickCell, 1)) {
      targetNPC = npc->object().HandleTo(npc);
    }
  }
  return false;
}

void PlayerMovement::CalculatePath(Vec3 clickPosition) {
  if (!map || !grid || !gridManager || !GameControl::control) return;
  speed = speedMemory;
  const Cell previousEnd = GetLastNodeInPath();
  if (path) path->nodes.clear();
  const Cell clickCell = grid->WorldToCell(clickPosition);
  if (targetObject) targetObject->StopBlink();
  targetMonster.reset();
  targetNPC.reset();
  targetObject.reset();
  if (ChooseTarget(clickCell, clickPosition)) {
    Apply(PlayerEvent::ShotOrdered);
    return;
  }
  const bool hasTarget = targetMonster || targetObject || targetNPC;
  if (hasTarget) {
    if (!FindPathBesideTarget(clickCell)) return;
  } else if (!gridManager->obstacles->HasTile(clickCell) &&
             gridManager->ground->HasTile(clickCell) &&
             !gridManager->ContainsObject(clickCell, 0, false)) {
    FindPath(PlayerCell(), clickCell);
  }
  if (!path || path->nodes.empty()) {
    Refuse(clickCell);
    return;
  }
  if (hasTarget) {
    speed = speedMemory * 3.0f;
    StartGeneratingClouds();
    Apply(PlayerEvent::DashOrdered);
  } else {
    StopGeneratingClouds();
    Apply(PlayerEvent::WalkOrdered);
  }
  if (GetLastNodeInPath() != previousEnd) DisplayTargetOnGround();
}

bool PlayerMovement::FindPathBesideTarget(Cell clickCell) {
  // The free cell is taken beside the tapped cell, not beside the target itself.
  const Cell free = gridManager->GetNextFreeTileFrom(clickCell, object());
  if (free.z == GridManager::kNoCell.z) return true;  // no walk: the tap is refused
  const Cell playerCell = PlayerCell();
  if (free.x == playerCell.x && free.y == playerCell.y) {
    // Already standing where the walk would end: a search from a cell to itself finds no path,
    // but the player is beside the target and uses it at once. A walk under way ends here as
    // an arrival does: on the middle of the cell, with its marker gone.
    ResetMovement();
    object().SetWorldPosition(CellPosition(playerCell));
    InteractAndFaceTarget();
    return false;
  }
  FindPath(playerCell, free);
  if (targetObject && path && !path->nodes.empty()) targetObject->StartBlink();
  return true;
}

void PlayerMovement::Refuse(Cell clickCell) {
  StopGeneratingClouds();
  platform::Log::Info("Obstacle/Empty : impossible to reach !");
  if (RefusedTap* mark = refusedTap.get()) mark->Show(MarkerPosition(clickCell));
  Apply(PlayerEvent::TapRefused);
}

Vec3 PlayerMovement::GetNextTarget() const {
  // Requires at least one node; both calls in MoveTowardTarget come after a test for an empty
  // path.
  const Node first = path->nodes.front();
  return CellPosition({first.cellX(), first.cellY(), 0});
}

Cell PlayerMovement::GetLastNodeInPath() const {
  if (!path || path->nodes.empty()) return kNoTargetCell;
  const Node last = path->nodes.back();
  return {last.cellX(), last.cellY(), 0};
}

void PlayerMovement::MoveTowardTarget() {
  if (!HasClicked() || !path || path->nodes.empty()) return;
  Vec3 step = GetNextTarget();
  const Vec3 here = object().WorldPosition();
  if (std::abs(here.x - step.x) + std::abs(here.y - step.y) < kReached) {
    path->nodes.pop_front();
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayStep();
    if (path->nodes.empty()) {
      object().SetWorldPosition(step);
      ResetMovement();
      if (!InteractAndFaceTarget()) SetDirection(step);
      return;
    }
    const Vec3 next = GetNextTarget();
    // A monster or character being walked to may have moved: walk to where it is now.
    std::optional<Vec3> followed;
    if (targetMonster) {
      followed = targetMonster->object().WorldPosition();
    } else if (targetNPC) {
      followed = targetNPC->object().WorldPosition();
    }
    if (followed && !(*followed == Vec3{})) {
      CalculatePath(*followed);
      return;
    }
    step = next;
  }
  object().SetWorldPosition(
      platform::MoveTowards(here, step, speed * platform::Engine::kFixedDeltaTime));
  SetDirection(step);
}

void PlayerMovement::ResetMovement() {
  if (path) path->nodes.clear();
  StopGeneratingClouds();
  if (target) target->Hide();
  Apply(PlayerEvent::Arrived);
}

void PlayerMovement::SetDirection(Vec3 stepTarget) {
  const Vec3 here = object().WorldPosition();
  // An existing but empty path means that the walk has just ended, so the animation is asked to
  // stop instead of walking on.
  const bool willStop = path.has_value() && path->nodes.empty();
  anim.SetDirection(here.x - stepTarget.x, here.y - stepTarget.y, willStop, false);
}

bool PlayerMovement::InteractAndFaceTarget() {
  Cell targetCell = kNoTargetCell;
  if (Monster* monster = targetMonster.get()) {
    targetCell = grid->WorldToCell(monster->object().WorldPosition());
    Invoke("AttackMonster", 0.0f, [this] { combat.AttackMonster(); });
  } else if (Interactible* item = targetObject.get()) {
    if (auto* door = dynamic_cast<Door*>(item)) {
      door->MoveThrough();
    } else {
      item->Interact();
      if (plInterface) plInterface->UpdatePlayerInformation();
    }
    targetCell = grid->WorldToCell(item->object().WorldPosition());
  } else if (NonPlayerCharacter* npc = targetNPC.get()) {
    npc->StartDialog();
    targetCell = grid->WorldToCell(npc->object().WorldPosition());
  }
  if (targetCell == kNoTargetCell) return false;
  const Cell me = PlayerCell();
  anim.ManageIdleDirection(targetCell.x, targetCell.y, me.x, me.y);
  return true;
}

void PlayerMovement::DisplayTargetOnGround() {
  if (!target) return;
  target->Hide();
  target->Show(MarkerPosition(GetLastNodeInPath()));
}

void PlayerMovement::StartGeneratingClouds() {
  // Following a target calls this again at each cell; returning early keeps the running timer
  // instead of starting it over.
  if (generatingClouds) return;
  InvokeRepeating("GenerateClouds", 0.1f, 0.1f, [this] { GenerateClouds(); });
  generatingClouds = true;
}

void PlayerMovement::StopGeneratingClouds() {
  generatingClouds = false;
  CancelInvoke("GenerateClouds");
}

void PlayerMovement::GenerateClouds() {
  platform::Object* puff = cloudTemplate.get();
  if (!generatingClouds || !puff || !grid) return;
  const Vec3 here = object().WorldPosition();
  const platform::Vec2 scale = grid->object().WorldScale();
  // Converts the world position to the grid's scale, since the puff becomes its child: x = 6 under
  // a scale of 2 becomes 3. A scale of zero leaves the coordinate as it is instead of dividing by
  // it, and z is not scaled.
  const Vec3 local{scale.x != 0 ? here.x / scale.x : here.x,
                   scale.y != 0 ? here.y / scale.y : here.y, here.z};
  puff->transform.position = local;
  platform::Object& copy = engine().Instantiate(*puff, &grid->object(), local);
  // The copy has to be launched to play; once its animation ends, ObjectAnimation::Finish removes
  // it, so the puffs do not pile up.
  if (auto* animation = copy.GetComponent<ObjectAnimation>()) animation->Launch(Directions::Idle);
}

}  // namespace quillmoor
