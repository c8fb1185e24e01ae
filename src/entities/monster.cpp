#include "entities/monster.hpp"

#include "engine/engine.hpp"
#include "entities/attack.hpp"
#include "entities/player_movement.hpp"
#include "entities/projectile.hpp"
#include "game/achievements.hpp"
#include "game/characters.hpp"
#include "game/game_control.hpp"
#include "services/sound_manager.hpp"
#include "ui/gift_line.hpp"
#include "ui/player_interface.hpp"

namespace quillmoor {

using platform::Cell;

namespace {

constexpr platform::Vec3 kBlowPlace{0.0f, 0.0f, -0.1f};  // just in front of the monster
constexpr platform::Color kHurtTint{1.0f, 0.0f, 0.0f, 1.0f};

SoundManager* Sounds() {
  return SoundManager::instance.get();
}

}  // namespace

void Monster::Awake() {
  Movable::Awake();
  if (auto* renderer = object().GetComponent<platform::SpriteRenderer>()) {
    spr = object().HandleTo(renderer);
  }
}

void Monster::Start() {
  Movable::Start();
  MemorizePath(pathToFollow, memory);
  initialLife = life;
  // A level file may give a monster no life at all: it is dead from the start and goes at its
  // first hit.
  if (life <= 0.0f) Apply(MonsterEvent::Killed);
}

void Monster::MemorizePath(const std::vector<Cell>& from, std::vector<Cell>& to) {
  to.assign(from.begin(), from.end());
}

std::string Monster::GetMonsterUniqueID() const {
  // The level generator creates no monster without a route, so the first cell is there; a
  // monster made otherwise is keyed as if it started at (0, 0).
  return IDFrom(pathToFollow.empty() ? Cell{} : pathToFollow.front());
}

std::string Monster::RecordID() const {
  return memory.empty() ? GetMonsterUniqueID() : IDFrom(memory.front());
}

std::string Monster::IDFrom(Cell first) const {
  // The x between the coordinates, unlike the "_" of objects.
  return characterID + "_" + std::to_string(first.x) + "x" + std::to_string(first.y);
}

bool Monster::PlayerInvisible() const {
  return Characters::Current().HasAbility(CharacterPowers::Invisibility);
}

void Monster::FixedUpdate() {
  if (!CanMove() || state == MonsterState::Hurt || state == MonsterState::Dead) return;
  Apply(Look());
  switch (state) {
    case MonsterState::Patrol:
      HideSpeech();
      StopRepeating();
      break;
    case MonsterState::Chase:
      DisplaySpeech("What");
      StopRepeating();
      firstAttackAfterHit = true;
      ChasePlayer();
      break;
    case MonsterState::Attack:
      DisplaySpeech("What");
      return;  // the blows come from the timed calls
    case MonsterState::Hurt:
    case MonsterState::Dead:
      return;
  }
  Movable::FixedUpdate();
}

MonsterEvent Monster::Look() const {
  if (PlayerInvisible() || !IsPlayerNearby(detectionDistance)) return MonsterEvent::PlayerLost;
  const bool inReach =
      (shootFromDistance && IsPlayerNearby(detectionDistance - 1)) || IsPlayerNearby(1);
  return inReach ? MonsterEvent::PlayerInReach : MonsterEvent::PlayerSeen;
}

void Monster::Apply(MonsterEvent event) {
  const MonsterState was = state;
  state = NextMonsterState(was, event, interrupted);
  // Back from a hit's flash, it carries on with what it was doing as it was.
  if (state == was || was == MonsterState::Hurt) return;
  // A sequence that ends takes its pending blow with it: a player who steps away and comes
  // back before that blow falls gets one rhythm, not two, and the new sequence opens with its
  // own wait.
  if (was == MonsterState::Attack &&
      (state == MonsterState::Chase || state == MonsterState::Patrol)) {
    EndSequence();
  }
  switch (state) {
    case MonsterState::Patrol:
      GiveUp();
      break;
    case MonsterState::Attack:
      AttackPlayer();  // a new sequence
      break;
    case MonsterState::Hurt:
      interrupted = was;
      break;
    case MonsterState::Chase:
    case MonsterState::Dead:
      break;
  }
}

void Monster::GiveUp() {
  // The route comes back; the step walked to stays, so it heads back to where it was going
  // (after a chase, the route's first cell).
  MemorizePath(memory, pathToFollow);
  firstAttackAfterHit = true;
}

void Monster::ChasePlayer() {
  // A straight glide toward the player's cell, over whatever lies between.
  Cell playerCell;
  if (PlayerCell(playerCell)) pathToFollow.assign(1, Cell{playerCell.x, playerCell.y, 0});
  pathCurrentStep = 0;
}

bool Monster::IsAttacking() const {
  return state == MonsterState::Attack ||
         (state == MonsterState::Hurt && interrupted == MonsterState::Attack);
}

bool Monster::TargetAcquired() const {
  const MonsterState doing = state == MonsterState::Hurt ? interrupted : state;
  return doing == MonsterState::Chase || doing == MonsterState::Attack;
}

// --- Attacks ----------------------------------------------------------------------------------

void Monster::AttackPlayer() {
  const float delay = firstAttackAfterHit ? waitBeforeAttacking : 0.0f;
  Invoke(kBlow, delay, [this] { AttackPlayerDelayed(); });
}

platform::Task Monster::AttackPlayerRepeatedly() {
  co_await platform::WaitSeconds(attackSpeed);
  repeating = false;
  AttackPlayer();
}

void Monster::StartRepeating() {
  StopRepeating();  // one rhythm at a time
  repeating = true;
  StartTask(kRepeat, AttackPlayerRepeatedly());
}

void Monster::StopRepeating() {
  // Asked on every step the player is out of reach: only a running rhythm needs stopping.
  if (!repeating) return;
  repeating = false;
  StopTask(kRepeat);
}

void Monster::EndSequence() {
  StopRepeating();
  CancelInvoke(kBlow);
}

void Monster::AttackPlayerDelayed() {
  const PlayerMovement* controller = PlayerController();
  const PlayerInterface* ui = controller ? controller->GetPlayerInterface() : nullptr;
  if (ui && ui->IsModalWindowDisplayed()) {
    StartRepeating();  // put off by attackSpeed, not dropped
    return;
  }
  firstAttackAfterHit = false;
  FacePlayer();
  if (PlayerInvisible() || !IsAttacking()) {
    StopRepeating();
    return;
  }
  platform::Object* player = PlayerObject();
  if (!player) {
    StopRepeating();
    return;
  }
  if (!shootFromDistance) {
    PrepareCloseRangeAttack();
    if (platform::Object* blow = object().child(kBlowChild)) {
      if (auto* effect = blow->GetComponent<Attack>()) effect->Launch(anim.facingDir);
    }
    // A blow never misses.
    if (auto* hit = player->GetComponent<PlayerMovement>()) hit->Hit(attackForce);
  } else if (const platform::Object* original = projectileTemplate.get()) {
    const platform::Vec3 here = object().WorldPosition();
    platform::Object* layer = object().parent() ? object().parent() : &object();
    platform::Object& shot = engine().Instantiate(*original, layer, {});
    shot.SetWorldPosition(here);
    if (auto* projectile = shot.GetComponent<Projectile>()) {
      projectile->Launch(attackID, here, *player, 1.0f, attackForce);
    }
  }
  if (GameControl::control && GameControl::control->playerData.currentLife > 0.0f) {
    StartRepeating();
  } else {
    StopRepeating();
  }
}

void Monster::PrepareCloseRangeAttack() {
  if (object().childCount() != 2) return;  // made at the first blow, reused afterwards
  const platform::Object* player = PlayerObject();
  const platform::Object* playerBlow = player ? player->child(0) : nullptr;
  if (!playerBlow || !playerBlow->GetComponent<Attack>()) return;
  platform::Object& copy = engine().Instantiate(*playerBlow, &object(), kBlowPlace);
  if (auto* effect = copy.GetComponent<Attack>()) {
    effect->attackID = attackID;
    effect->LoadSprites();
  }
}

// --- Being hit and dying ----------------------------------------------------------------------

bool Monster::Hit(float force, float waitBeforeDying) {
  life -= force;
  HitSprite(waitBeforeDying);
  if (initialLife <= 1.0f) firstAttackAfterHit = true;
  Apply(life > 0.0f ? MonsterEvent::Hit : MonsterEvent::Killed);
  if (life > 0.0f) {
    if (SoundManager* sounds = Sounds()) sounds->PlayHitMonster();
    return false;
  }
  if (SoundManager* sounds = Sounds()) sounds->PlayKillMonster();
  Invoke("Kill", waitBeforeDying, [this] { Kill(); });
  return true;
}

void Monster::HitSprite(float waitBeforeDying) {
  if (platform::SpriteRenderer* renderer = spr.get()) {
    renderer->flatColor = true;
    renderer->color = kHurtTint;
  }
  Invoke("NormalSprite", waitBeforeDying, [this] { NormalSprite(); });
}

void Monster::NormalSprite() {
  if (platform::SpriteRenderer* renderer = spr.get()) {
    renderer->flatColor = false;
    renderer->color = platform::Color::White();
  }
  Apply(MonsterEvent::FlashOver);
}

void Monster::Kill() {
  if (GameControl* gc = GameControl::control.get()) {
    PlayerData& record = gc->playerData;
    if (!actionCode.empty()) {
      record.AddObject(actionCode);
      GiftLine::Show(actionCode);
    }
    // The level file's route comes back, so the ID is taken from its first cell.
    MemorizePath(memory, pathToFollow);
    record.CurrentLevelMemory().killedMonsters.push_back(GetMonsterUniqueID());
    Achievements::AddOneKill();
  }
  object().SetActive(false);
  object().Destroy();
}

}  // namespace quillmoor
