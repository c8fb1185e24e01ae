#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/drawable.hpp"
#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "engine/task.hpp"
#include "entities/monster_state.hpp"
#include "entities/movable.hpp"

namespace quillmoor {

// A monster: patrols its route until the player comes within its detection square, then shows a
// "What" bubble, glides straight at the player (over obstacles) and attacks, close up with a
// blow or from afar with projectiles, again and again at its attack rhythm, until the player
// leaves the square, turns invisible or dies. Hit to death, it gives its action code, is
// remembered in the level memory so it is never created again, and goes. Its state
// (monster_state.hpp) changes only through Apply.
class Monster : public platform::ComponentOf<Monster, Movable> {
 public:
  static constexpr std::size_t kBlowChild = 2;         // the blow effect, made at the first blow
  static constexpr float kWaitBeforeAttacking = 0.5f;  // seconds before a sequence's first blow

  bool detectOnlyForward = false;       // carried from the level file; nothing depends on it
  std::int32_t detectionDistance = 3;   // cells, in x and in y
  bool detectionVisible = false;        // carried from the level file; nothing depends on it
  bool shootFromDistance = false;       // attacks with projectiles instead of blows
  std::string attackID = "Blow_black";  // the blow's sheet under "Attacks/", or the projectile's
  platform::Handle<platform::Object> projectileTemplate;  // copied for each shot
  float attackSpeed = 2.0f;                               // seconds between two attacks
  float attackForce = 1.0f;                               // life taken by one attack
  std::string actionCode;                                 // given to the player when it dies
  float life = 1.0f;

  void Awake() override;  // the animation, and the renderer the hit flash draws on
  // The moving character's start (the route may become there and back), then the route and the
  // life to remember.
  void Start() override;
  void FixedUpdate() override;  // detection, chase, the start of a sequence, then the route

  // Hit by the player (a blow, or a projectile with 0.5): flashes red for waitBeforeDying
  // seconds, and dies that long after when its life is gone. True when the hit kills.
  bool Hit(float force, float waitBeforeDying);
  // Gives the action code, records the monster as killed in the level memory, counts it, and
  // removes it from the level.
  void Kill();
  // characterID + "_" + x + "x" + y of the route's first cell: the key of a killed monster.
  std::string GetMonsterUniqueID() const;
  // The ID it will be remembered by once killed: that of the route the level gives, even while
  // a chase has replaced the route by the player's cell.
  std::string RecordID() const;

  MonsterState State() const { return state; }
  float InitialLife() const { return initialLife; }  // its life as the level gave it
  // The state's name, as the scripted run's dump shows it.
  const char* StateName() const { return MonsterStateName(state); }
  // An attack sequence is under way, or was when a hit froze the monster: a blow falling due
  // strikes.
  bool IsAttacking() const;
  // The player has been seen and not lost since (chasing or attacking, hurt or not).
  bool TargetAcquired() const;

 private:
  static constexpr const char* kRepeat = "AttackPlayerRepeatedly";
  static constexpr const char* kBlow = "AttackPlayerDelayed";

  MonsterState state = MonsterState::Patrol;
  MonsterState interrupted = MonsterState::Patrol;  // what a hurt monster takes up again
  std::vector<platform::Cell> memory;               // the route as it was at start
  float initialLife = -1.0f;
  platform::Handle<platform::SpriteRenderer> spr;
  float waitBeforeAttacking = kWaitBeforeAttacking;
  bool firstAttackAfterHit = true;
  bool repeating = false;  // an AttackPlayerRepeatedly task is under way

  void Apply(MonsterEvent event);  // the next state, and what changing to it does
  MonsterEvent Look() const;       // what the fixed step sees of the player
  void GiveUp();                   // back to the route: the player is lost
  void ChasePlayer();              // the route is the player's cell
  static void MemorizePath(const std::vector<platform::Cell>& from,
                           std::vector<platform::Cell>& to);
  void HitSprite(float waitBeforeDying);
  void NormalSprite();
  void PrepareCloseRangeAttack();
  void AttackPlayer();
  void AttackPlayerDelayed();
  platform::Task AttackPlayerRepeatedly();
  void StartRepeating();
  void StopRepeating();
  void EndSequence();  // no rhythm and no blow pending
  bool PlayerInvisible() const;
  std::string IDFrom(platform::Cell first) const;
};

}  // namespace quillmoor
