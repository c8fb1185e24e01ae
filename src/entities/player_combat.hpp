#pragma once

#include "engine/task.hpp"

namespace quillmoor {

class PlayerMovement;

// The fighting and living side of the player controller. Attacks on the target monster follow
// one another every secsBetweenAttacks seconds for as long as it exists: close up when it stands
// within a cell and the character can fight, else with a projectile while ammunition lasts, else
// nothing (and the rhythm goes on). Hit, the player loses life and flashes red, or dies: grey,
// sinking, the death panel, and back 2 s later with full life: at level 1 of the world, or,
// when the player chose gentle defeats, in the same level at the door they came in by.
class PlayerCombat {
 public:
  static constexpr float kProjectileSpeed = 1.5f;  // the player's shots fly this much faster
  static constexpr float kHitFlashSeconds = 0.3f;
  static constexpr float kDyingInterval = 0.05f;  // seconds between two steps of sinking
  static constexpr float kDyingStep = 0.1f;       // world units sunk a step
  static constexpr float kSecondsBeforeComingBack = 2.0f;

  explicit PlayerCombat(PlayerMovement& owner) : controller(owner) {}
  PlayerCombat(const PlayerCombat&) = delete;
  PlayerCombat& operator=(const PlayerCombat&) = delete;

  static bool CanShoot();  // the character shoots and has ammunition left for it
  void AttackMonster();    // one attack on the target monster, then the next one is due
  // Hit by a monster's blow or projectile. A dead player, or one going through a door, is not
  // hit.
  void Hit(float attackForce);
  void Dying();  // one step of sinking
  // Back with full life, at level 1 or (gentle) in the same level; the record is not saved.
  void Resurrect();

 private:
  platform::Task AttackMonsterRepeatedly();
  void CloseAttack();  // the blow effect, and the hit on the monster
  void Shoot();        // one of the character's projectiles at the monster
  void Die();
  void NormalSprite();  // ends the hit flash

  PlayerMovement& controller;  // the component this is part of
};

}  // namespace quillmoor
