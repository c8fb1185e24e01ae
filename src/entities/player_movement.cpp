#include "entities/player_movement.hpp"

#include <cmath>

#include "base/log.hpp"
#include "engine/drawable.hpp"
#include "engine/engine.hpp"
#include "entities/attack.hpp"
#include "entities/door.hpp"
#include "entities/grid_manager.hpp"
#include "entities/interactible.hpp"
#include "entities/monster.hpp"
#include "entities/non_player_character.hpp"
#include "entities/object_animation.hpp"
#include "entities/projectile.hpp"
#include "game/characters.hpp"
#include "game/game_control.hpp"
#include "game/scene_names.hpp"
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

constexpr Cell kNoTargetCell{0, 0, 0};
constexpr float kReached = 0.005f;  // world units, x and y distances added

// The objects layer as the path map sees it: doors open the obstacle they stand on; an object
// that can be neither broken nor used blocks its cell.
PathFinding::ObjectCells ObjectCells(const platform::Object& objectList) {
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
  ItemDisplay();
}

void PlayerMovement::Prepare() {
  const platform::Grid* level = grid.get();
  if (!level) return;
  auto* manager = level->object().GetComponent<GridManager>();
  if (!manager) return;
  gridManager = manager->object().HandleTo(manager);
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

void PlayerMovement::FixedUpdate() {
  if (!map || (GameControl::control && GameControl::control->playerData.currentLife <= 0.0f)) {
    return;
  }
  // A walk under way goes on while a window is shown; only new taps are ignored.
  if (plInterface && !plInterface->IsModalWindowVisible()) ManageClick();
  MoveTowardTarget();
}

void PlayerMovement::ManageClick() {
  const Vec3 tap = plInterface->ManageClick();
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
      targetMonster = monster->object().HandleTo(monster);
      const auto& ammo = GameControl::Record().ammo;
      const auto count = ammo.find(character.rangeAttackID);
      const bool loaded = count != ammo.end() && count->second > 0;
      if (character.HasAbility(CharacterPowers::AttackFromDistance) && loaded) {
        Invoke("AttackMonster", 0.0f, [this] { AttackMonster(); });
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
  hasClicked = true;
  speed = speedMemory;
  const Cell previousEnd = GetLastNodeInPath();
  if (path) path->nodes.clear();
  const Cell clickCell = grid->WorldToCell(clickPosition);
  const Cell playerCell = PlayerCell();
  if (targetObject) targetObject->StopBlink();
  targetMonster.reset();
  targetNPC.reset();
  targetObject.reset();
  if (ChooseTarget(clickCell, clickPosition)) return;

  const bool hasTarget = targetMonster || targetObject || targetNPC;
  if (hasTarget) {
    // The free cell is taken beside the tapped cell, not beside the target itself.
    const Cell free = gridManager->GetNextFreeTileFrom(clickCell, object());
    if (free.z != GridManager::kNoCell.z && free.x == playerCell.x && free.y == playerCell.y) {
      // Already standing where the walk would end: a search from a cell to itself finds no
      // path, but the player is beside the target and uses it at once. A walk under way ends
      // here as an arrival does: on the middle of the cell, with its marker gone.
      ResetMovement();
      object().SetWorldPosition(CellPosition(playerCell));
      InteractAndFaceTarget();
      return;
    }
    if (free.z != GridManager::kNoCell.z) FindPath(playerCell, free);
    if (targetObject && path && !path->nodes.empty()) targetObject->StartBlink();
  } else if (!gridManager->obstacles->HasTile(clickCell) &&
             gridManager->ground->HasTile(clickCell) &&
             !gridManager->ContainsObject(clickCell, 0, false)) {
    FindPath(playerCell, clickCell);
  }
  if (!path || path->nodes.empty()) {
    StopGeneratingClouds();
    platform::Log::Info("Obstacle/Empty : impossible to reach !");
    if (RefusedTap* mark = refusedTap.get()) mark->Show(MarkerPosition(clickCell));
    return;
  }
  if (hasTarget) {
    speed = speedMemory * 3.0f;
    StartGeneratingClouds();
  } else {
    StopGeneratingClouds();
  }
  if (GetLastNodeInPath() != previousEnd) DisplayTargetOnGround();
}

Vec3 PlayerMovement::GetNextTarget() const {
  const Node first = path->nodes.front();
  return CellPosition({first.cellX(), first.cellY(), 0});
}

Cell PlayerMovement::GetLastNodeInPath() const {
  if (!path || path->nodes.empty()) return kNoTargetCell;
  const Node last = path->nodes.back();
  return {last.cellX(), last.cellY(), 0};
}

void PlayerMovement::MoveTowardTarget() {
  if (!hasClicked || !path || path->nodes.empty()) return;
  Vec3 step = GetNextTarget();
  const Vec3 here = object().WorldPosition();
  if (std::abs(here.x - step.x) + std::abs(here.y - step.y) < kReached) {
    path->nodes.pop_front();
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
  hasClicked = false;
  if (target) target->Hide();
}

void PlayerMovement::SetDirection(Vec3 stepTarget) {
  const Vec3 here = object().WorldPosition();
  const bool willStop = path.has_value() && path->nodes.empty();
  anim.SetDirection(here.x - stepTarget.x, here.y - stepTarget.y, willStop, false);
}

bool PlayerMovement::InteractAndFaceTarget() {
  Cell targetCell = kNoTargetCell;
  if (Monster* monster = targetMonster.get()) {
    targetCell = grid->WorldToCell(monster->object().WorldPosition());
    Invoke("AttackMonster", 0.0f, [this] { AttackMonster(); });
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

namespace {

constexpr const char* kRepeatAttack = "AttackMonsterRepeatedly";
constexpr platform::Color kHitTint{1.0f, 0.0f, 0.0f, 1.0f};

SoundManager* Sounds() {
  return SoundManager::instance.get();
}

}  // namespace

void PlayerMovement::AttackMonster() {
  Monster* monster = targetMonster.get();
  if (!monster || monster->object().destroying()) {
    StopTask(kRepeatAttack);  // the only way the rhythm ends
    return;
  }
  const CharacterInfo& character = Characters::Current();
  const bool near = monster->IsPlayerNearby(1);
  auto* blow = object().child(kAttackChild);
  Attack* effect = blow ? blow->GetComponent<Attack>() : nullptr;
  auto& ammo = GameControl::Record().ammo;
  const auto shots = ammo.find(character.rangeAttackID);
  if (near && character.HasAbility(CharacterPowers::Attack)) {
    platform::Log::Info("Attacking from near");
    const float duration = effect ? effect->GetAttackDuration() : 0.5f;
    if (effect) effect->Launch(anim.facingDir);
    monster->Hit(static_cast<float>(character.attackForce), duration);
  } else if (character.HasAbility(CharacterPowers::AttackFromDistance) && shots != ammo.end() &&
             shots->second > 0) {
    platform::Log::Info("Attacking from far");
    shots->second -= 1;
    if (const platform::Object* original = projectileTemplate.get()) {
      const Vec3 here = object().WorldPosition();
      platform::Object* layer = object().parent() ? object().parent() : &object();
      platform::Object& shot = engine().Instantiate(*original, layer, {});
      shot.transform.rotation = 0.0f;
      shot.SetWorldPosition(here);
      if (auto* projectile = shot.GetComponent<Projectile>()) {
        projectile->Launch(character.rangeAttackID, here, monster->object(), kProjectileSpeed,
                           static_cast<float>(character.attackForce));
      }
    }
  }
  // One rhythm at a time: tapping the monster again restarts it instead of adding a second.
  StopTask(kRepeatAttack);
  StartTask(kRepeatAttack, AttackMonsterRepeatedly());
}

platform::Task PlayerMovement::AttackMonsterRepeatedly() {
  co_await platform::WaitSeconds(secsBetweenAttacks);
  AttackMonster();
}

void PlayerMovement::Hit(float attackForce) {
  if (!GameControl::control) return;
  PlayerData& record = GameControl::control->playerData;
  if (record.currentLife <= 0.0f) return;  // a dead player is not hit again
  // Going through a door, the player is already on its way to the next level.
  if (Door::AnyPassing()) return;
  if (SoundManager* sounds = Sounds()) sounds->PlayBeingHit();
  record.currentLife -= attackForce;
  if (PlayerInterface* ui = plInterface.get()) ui->DisplayLives();
  if (sp) sp->flatColor = true;
  if (record.currentLife <= 0.0f) {
    if (SoundManager* sounds = Sounds()) sounds->PlayBeingKilled();
    // A red flash still under way must not bring the colours back to a dead player.
    CancelInvoke("NormalSprite");
    if (sp) sp->color = platform::Color::Grey();
    InvokeRepeating("Dying", 0.0f, kDyingInterval, [this] { Dying(); });
    if (PlayerInterface* ui = plInterface.get()) ui->HideOrShowDeath(true);
    Invoke("Resurrect", kSecondsBeforeComingBack, [this] { Resurrect(); });
    return;
  }
  if (sp) sp->color = kHitTint;
  Invoke("NormalSprite", kHitFlashSeconds, [this] { NormalSprite(); });
}

void PlayerMovement::NormalSprite() {
  if (!sp) return;
  sp->flatColor = false;
  sp->color = platform::Color::White();
}

void PlayerMovement::Dying() {
  const Vec3 here = object().WorldPosition();
  object().SetWorldPosition({here.x, here.y - kDyingStep, here.z});
}

void PlayerMovement::Resurrect() {
  CancelInvoke("Dying");
  object().SetActive(false);
  if (PlayerInterface* ui = plInterface.get()) ui->HideOrShowDeath(false);
  if (GameControl* gc = GameControl::control.get()) {
    gc->playerData.currentLevel = 1;  // of the same world
    gc->playerData.currentLife = gc->playerData.FullLife();
  }
  engine().LoadScene(SceneNames::kLevel);
}

void PlayerMovement::DisplayTargetOnGround() {
  if (!target) return;
  target->Hide();
  target->Show(MarkerPosition(GetLastNodeInPath()));
}

void PlayerMovement::StartGeneratingClouds() {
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
  const Vec3 local{scale.x != 0 ? here.x / scale.x : here.x,
                   scale.y != 0 ? here.y / scale.y : here.y, here.z};
  puff->transform.position = local;
  platform::Object& copy = engine().Instantiate(*puff, &grid->object(), local);
  if (auto* animation = copy.GetComponent<ObjectAnimation>()) animation->Launch(Directions::Idle);
}

}  // namespace quillmoor

namespace quillmoor {

platform::Object& PlayerMovement::ItemDisplay() {
  platform::Object& player = object();
  // A player built without its children still shows items: the close-attack effect keeps its
  // place at 0 and the display comes at 1, hidden just over the player's head.
  if (player.childCount() == 0) player.AddChild("Attack");
  if (player.childCount() == kItemDisplayChild) {
    platform::Object& display = player.AddChild("Item");
    display.transform.position = {0.0f, 1.0f, -0.1f};
    display.AddComponent<platform::SpriteRenderer>();
    display.SetActive(false);
    itemRestY = display.transform.position.y;
  }
  return *player.child(kItemDisplayChild);
}

void PlayerMovement::ShowItem(const platform::Sprite& spr) {
  platform::Object& display = ItemDisplay();
  if (IsInvoking("HideItem")) {
    // A second item while one still rises starts again from the resting place, so the display
    // never drifts.
    CancelInvoke("UpItem");
    CancelInvoke("HideItem");
    display.transform.position.y = itemRestY;
  } else {
    itemRestY = display.transform.position.y;
  }
  if (auto* renderer = display.GetComponent<platform::SpriteRenderer>()) renderer->sprite = spr;
  display.SetActive(true);
  InvokeRepeating("UpItem", 0.0f, kItemRiseInterval, [this] { UpItem(); });
  Invoke("HideItem", kItemShownFor, [this] { HideItem(); });
}

void PlayerMovement::UpItem() {
  ItemDisplay().transform.position.y += kItemRise;
}

void PlayerMovement::HideItem() {
  CancelInvoke("UpItem");
  platform::Object& display = ItemDisplay();
  display.transform.position.y = itemRestY;
  display.SetActive(false);
}

}  // namespace quillmoor
