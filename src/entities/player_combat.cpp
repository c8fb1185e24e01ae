/*
 * Runs the player's attack rhythm and its life, from a hit through death to the reload of the
 * level. Each attack queues the next as a named task, and the chain ends when the target is gone.
 * Being hit lowers the life in the game record, then leads either to a short flash or to dying,
 * whose timed steps are calls scheduled on the controller. Ammunition and life live in the shared
 * record, while the target, sprite and timers belong to the controller.
 */
#include "entities/player_combat.hpp"

#include "base/log.hpp"
#include "engine/drawable.hpp"
#include "engine/engine.hpp"
#include "entities/attack.hpp"
#include "entities/door.hpp"
#include "entities/monster.hpp"
#include "entities/player_movement.hpp"
#include "entities/projectile.hpp"
#include "game/characters.hpp"
#include "game/game_control.hpp"
#include "game/scene_names.hpp"
#include "services/sound_manager.hpp"
#include "ui/player_interface.hpp"

namespace quillmoor {

namespace {

constexpr const char* kRepeatAttack = "AttackMonsterRepeatedly";
constexpr platform::Color kHitTint{1.0f, 0.0f, 0.0f, 1.0f};

SoundManager* Sounds() {
  return SoundManager::instance.get();
}

}  // namespace

// Looked up with find, so asking about a character without an ammunition entry does not create
// one.
bool PlayerCombat::CanShoot() {
  const CharacterInfo& character = Characters::Current();
  if (!character.HasAbility(CharacterPowers::AttackFromDistance)) return false;
  const auto& ammo = GameControl::Record().ammo;
  const auto shots = ammo.find(character.rangeAttackID);
  return shots != ammo.end() && shots->second > 0;
}

void PlayerCombat::AttackMonster() {
  const Monster* monster = controller.TargetMonster();
  if (!monster || monster->object().destroying()) {
    controller.StopTask(kRepeatAttack);  // the only way the rhythm ends
    controller.Apply(PlayerEvent::TargetGone);
    return;
  }
  const CharacterInfo& character = Characters::Current();
  // A character without the close attack falls through to shooting even when the monster is
  // adjacent.
  if (monster->IsPlayerNearby(1) && character.HasAbility(CharacterPowers::Attack)) {
    CloseAttack();
  } else if (CanShoot()) {
    Shoot();
  }
  // One rhythm at a time: tapping the monster again restarts it instead of adding a second.
  controller.StopTask(kRepeatAttack);
  controller.StartTask(kRepeatAttack, AttackMonsterRepeatedly());
  controller.Apply(PlayerEvent::Attacked);
}

// One link of the chain, not a loop. Nothing may follow the call, because AttackMonster stops the
// task of this name and starts its successor.
platform::Task PlayerCombat::AttackMonsterRepeatedly() {
  co_await platform::WaitSeconds(controller.secsBetweenAttacks);
  AttackMonster();
}

// Relies on AttackMonster having just checked the target. The monster is given the blow effect's
// duration, or 0.5 s when there is no effect.
void PlayerCombat::CloseAttack() {
  platform::Log::Info("Attacking from near");
  auto* blow = controller.object().child(PlayerMovement::kAttackChild);
  Attack* effect = blow ? blow->GetComponent<Attack>() : nullptr;
  const float duration = effect ? effect->GetAttackDuration() : 0.5f;
  if (effect) effect->Launch(controller.anim.facingDir);
  const auto force = static_cast<float>(Characters::Current().attackForce);
  controller.TargetMonster()->Hit(force, duration);
}

void PlayerCombat::Shoot() {
  platform::Log::Info("Attacking from far");
  const CharacterInfo& character = Characters::Current();
  // CanShoot must have held just before: the subscript would create a missing entry and take it to
  // -1.
  GameControl::Record().ammo[character.rangeAttackID] -= 1;
  const platform::Object* original = controller.projectileTemplate.get();
  if (!original) return;
  platform::Object& player = controller.object();
  const platform::Vec3 here = player.WorldPosition();
  // The shot becomes the player's sibling, so it does not move along with the player; the player
  // itself is the parent only when it has none.
  platform::Object* layer = player.parent() ? player.parent() : &player;
  platform::Object& shot = controller.engine().Instantiate(*original, layer, {});
  shot.transform.rotation = 0.0f;
  shot.SetWorldPosition(here);
  if (auto* projectile = shot.GetComponent<Projectile>()) {
    projectile->Launch(character.rangeAttackID, here, controller.TargetMonster()->object(),
                       kProjectileSpeed, static_cast<float>(character.attackForce));
  }
}

void PlayerCombat::Hit(float attackForce) {
  if (!GameControl::control) return;
  PlayerData& record = GameControl::control->playerData;
  if (record.currentLife <= 0.0f) return;  // a dead player is not hit again
  // Going through a door, the player is already on its way to the next level.
  if (Door::AnyPassing()) return;
  if (SoundManager* sounds = Sounds()) sounds->PlayBeingHit();
  GameControl::control->settings.Vibrate(PlayerSettings::kHitVibrationMillis);
  // Life is not clamped, so 1 less a force of 2.5 leaves -1.5; tests for death therefore compare
  // with <= 0.
  record.currentLife -= attackForce;
  if (PlayerInterface* ui = controller.GetPlayerInterface()) ui->DisplayLives();
  platform::SpriteRenderer* sp = controller.sp;
  // Set before the death check because both outcomes use a flat colour: red for the flash, grey
  // for death.
  if (sp) sp->flatColor = true;
  if (record.currentLife <= 0.0f) {
    Die();
    return;
  }
  if (sp) sp->color = kHitTint;
  controller.Invoke("NormalSprite", kHitFlashSeconds, [this] { NormalSprite(); });
}

void PlayerCombat::Die() {
  if (GameControl* gc = GameControl::control.get()) ++gc->journey.defeats;
  if (SoundManager* sounds = Sounds()) sounds->PlayBeingKilled();
  // A red flash still under way must not bring the colours back to a dead player.
  controller.CancelInvoke("NormalSprite");
  if (controller.sp) controller.sp->color = platform::Color::Grey();
  // Sinking repeats until Resurrect cancels it: 2 s at 0.05 s a step is about 40 steps, or roughly
  // 4 world units.
  controller.InvokeRepeating("Dying", 0.0f, kDyingInterval, [this] { Dying(); });
  if (PlayerInterface* ui = controller.GetPlayerInterface()) ui->HideOrShowDeath(true);
  controller.Invoke("Resurrect", kSecondsBeforeComingBack, [this] { Resurrect(); });
  controller.Apply(PlayerEvent::Killed);
}

void PlayerCombat::NormalSprite() {
  platform::SpriteRenderer* sp = controller.sp;
  if (!sp) return;
  sp->flatColor = false;
  sp->color = platform::Color::White();
}

void PlayerCombat::Dying() {
  platform::Object& player = controller.object();
  const platform::Vec3 here = player.WorldPosition();
  player.SetWorldPosition({here.x, here.y - kDyingStep, here.z});
}

void PlayerCombat::Resurrect() {
  controller.CancelInvoke("Dying");
  controller.object().SetActive(false);
  if (PlayerInterface* ui = controller.GetPlayerInterface()) ui->HideOrShowDeath(false);
  if (GameControl* gc = GameControl::control.get()) {
    // Gentle: the level is built again as it stands in the record, and the player is placed
    // as on arriving, at the door whose far side is the level left last (previousSceneID).
    if (!gc->settings.GentleDefeat()) gc->playerData.currentLevel = 1;  // of the same world
    // Life has to be refilled before the level loads, since Hit ignores a player whose recorded
    // life is zero or less and characters on a route stand still.
    gc->playerData.currentLife = gc->playerData.FullLife();
  }
  controller.engine().LoadScene(SceneNames::kLevel);
}

}  // namespace quillmoor
