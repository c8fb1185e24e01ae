#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "creature_scene.hpp"
#include "entities/attack.hpp"
#include "entities/door.hpp"
#include "entities/player_movement.hpp"
#include "entities/projectile.hpp"
#include "ui/player_interface.hpp"

namespace quillmoor {
namespace {

using platform::Log;
using testing::CreatureScene;

// The player's fight and life: attacks on the monster a tap targets, being hit, dying and
// coming back at level 1.
class PlayerCombatTest : public CreatureScene {
 protected:
  static constexpr const char* kArrows = "projectile_arrow1";

  // A monster that never notices the player (it sees only its own cell) and cannot hurt it.
  Monster& Target(Cell cell, float life) {
    return AddMonster({cell}, [life](MonsterDefinition& d) {
      d.life = life;
      d.detectionDistance = 0;
      d.attackForce = 0.0f;
    });
  }
  void PlayHansel(int arrows) {
    Record().currentCharacter = kHansel;
    Record().ammo[kArrows] = arrows;
  }
  // A tap on the monster's cell, as the interface would hand it to the controller.
  void TapOn(const Monster& monster) {
    controller->CalculatePath(grid->GetCellCenterWorld(CellOf(monster.object())));
  }
  void Aim(Monster& monster) { controller->Aim(monster); }
  int Shots() {
    int count = 0;
    Object& layer = Layer(GridManager::INDEX_PLAYER);
    for (std::size_t i = 0; i < layer.childCount(); ++i) {
      if (layer.child(i)->GetComponent<Projectile>()) ++count;
    }
    return count;
  }
  bool Repeating() const { return controller->IsTaskRunning("AttackMonsterRepeatedly"); }
  const platform::SpriteRenderer& Look() const {
    return *controller->object().GetComponent<platform::SpriteRenderer>();
  }
  bool DeathShown() const { return controller->GetPlayerInterface()->death->activeSelf(); }
};

// Hansel fights close up and shoots. Beside the monster he strikes every second and keeps his
// arrows; his blow plays toward where he faces.
TEST_F(PlayerCombatTest, BesideTheMonsterBothPowersStrikeCloseAndKeepTheArrows) {
  PlayHansel(5);
  PutPlayer({3, 2, 0});
  Monster& wolf = Target({4, 2, 0}, 10.0f);
  TapOn(wolf);
  Wait(3.1f);
  EXPECT_FLOAT_EQ(wolf.life, 10.0f - 4 * 2.0f);  // at 0, 1, 2 and 3 s, force 2
  EXPECT_EQ(Record().ammo[kArrows], 5);
  EXPECT_EQ(Shots(), 0);
  EXPECT_TRUE(Log::Contains("Attacking from near"));
  EXPECT_EQ(CellOf(controller->object()), (Cell{3, 2, 0}));  // he did not move
}

// A cell too far: an arrow each time while they last, then nothing, the rhythm going on.
TEST_F(PlayerCombatTest, FromAfarEachAttackIsAnArrowUntilNoneIsLeft) {
  PlayHansel(2);
  PutPlayer({1, 2, 0});
  Monster& wolf = Target({4, 2, 0}, 10.0f);
  TapOn(wolf);
  Step(2);
  EXPECT_EQ(Record().ammo[kArrows], 1);
  EXPECT_TRUE(Log::Contains("Attacking from far"));
  Wait(1.0f);
  EXPECT_EQ(Record().ammo[kArrows], 0);
  Wait(1.5f);
  EXPECT_EQ(Record().ammo[kArrows], 0);  // never below 0
  EXPECT_FLOAT_EQ(wolf.life, 10.0f - 2 * 2.0f);
  EXPECT_TRUE(Repeating());
}

// Red Riding Hood has no ranged power: a monster out of reach is not attacked, but the rhythm
// waits for it to come near.
TEST_F(PlayerCombatTest, OutOfReachWithoutARangedPowerNothingHappensButTheRhythmGoesOn) {
  PutPlayer({1, 2, 0});
  Monster& wolf = Target({4, 2, 0}, 10.0f);
  Aim(wolf);
  controller->Combat().AttackMonster();
  Wait(1.5f);
  EXPECT_FLOAT_EQ(wolf.life, 10.0f);
  EXPECT_TRUE(Repeating());
  PutPlayer({3, 2, 0});
  Wait(1.0f);
  EXPECT_FLOAT_EQ(wolf.life, 9.0f);
}

// The monster dies and is removed: the next attack finds no target and the rhythm ends.
TEST_F(PlayerCombatTest, TheRhythmEndsOnceTheMonsterIsGone) {
  PutPlayer({3, 2, 0});
  Monster& wolf = Target({4, 2, 0}, 1.0f);
  Aim(wolf);
  controller->Combat().AttackMonster();
  EXPECT_TRUE(Repeating());
  Wait(0.7f);  // killed, and gone after the blow's 0.5 s
  EXPECT_FALSE(controller->TargetMonster());
  Wait(0.5f);
  EXPECT_FALSE(Repeating());
}

// Attacking again while the rhythm runs restarts it: two taps never make two rhythms.
TEST_F(PlayerCombatTest, AttackingAgainRestartsTheRhythmRatherThanAddingOne) {
  PutPlayer({3, 2, 0});
  Monster& wolf = Target({4, 2, 0}, 100.0f);
  Aim(wolf);
  controller->Combat().AttackMonster();
  controller->Combat().AttackMonster();  // a second tap at once
  Wait(2.5f);
  EXPECT_FLOAT_EQ(wolf.life, 100.0f - 4.0f);  // both taps, then at 1 and 2 s
}

// Hit for less than its life: it loses that much and flashes red, in one flat colour, 0.3 s.
TEST_F(PlayerCombatTest, AHitTakesLifeAndFlashesRed) {
  controller->Hit(0.5f);
  EXPECT_FLOAT_EQ(Life(), 2.5f);
  EXPECT_TRUE(Look().flatColor);
  EXPECT_EQ(Look().color, (platform::Color{1, 0, 0, 1}));
  Wait(0.28f);
  EXPECT_TRUE(Look().flatColor);
  Wait(0.04f);
  EXPECT_FALSE(Look().flatColor);
  EXPECT_EQ(Look().color, platform::Color::White());
}

// A hit of 1 at life 1 kills: a grey silhouette that sinks, the death panel, no more hits;
// 2 s later level 1 of the same world starts with full life, without a save.
TEST_F(PlayerCombatTest, DeathGreysSinksAndComesBackAtLevelOneWithFullLife) {
  Record().currentLevel = 4;
  Record().currentWorld = "world03";
  Record().currentLife = 1.0f;
  controller->Hit(0.5f);  // red, and dies before the flash is over
  controller->Hit(0.5f);
  EXPECT_FLOAT_EQ(Life(), 0.0f);
  EXPECT_TRUE(DeathShown());
  EXPECT_TRUE(Look().flatColor);
  EXPECT_EQ(Look().color, platform::Color::Grey());
  controller->Hit(5.0f);
  EXPECT_FLOAT_EQ(Life(), 0.0f);  // a dead player is not hit again
  const float y = controller->object().WorldPosition().y;
  Wait(1.0f);
  EXPECT_EQ(Look().color, platform::Color::Grey());  // the red flash did not come back
  EXPECT_NEAR(controller->object().WorldPosition().y, y - 2.1f, 0.15f);
  EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kLevelEditor);
  Wait(1.02f);
  EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kLevel);
  EXPECT_EQ(Record().currentLevel, 1);
  EXPECT_EQ(Record().currentWorld, "world03");
  EXPECT_FLOAT_EQ(Life(), static_cast<float>(Record().maxLife));
  EXPECT_FALSE(std::filesystem::exists(GameControl::SaveFilePath()));
}

// A damaged save's ceiling of no life at all must not leave the player dead for good.
TEST_F(PlayerCombatTest, WithADamagedLifeCeilingThePlayerStillComesBackAlive) {
  for (const std::int32_t ceiling : {0, -5, std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(ceiling);
    RebuildLevel();
    Record().maxLife = ceiling;
    Record().currentLife = 0.5f;
    controller->Hit(1.0f);
    ASSERT_TRUE(DeathShown());
    Wait(2.1f);
    EXPECT_FLOAT_EQ(Life(), 1.0f);
    EXPECT_EQ(Record().maxLife, ceiling) << "what is stored stays";
  }
}

// One change of level at a time: hits are ignored while a door's passage is under way, and a
// dead player goes through no door.
TEST_F(PlayerCombatTest, ADoorPassageAndADeathNeverOvertakeEachOther) {
  Door& door = Add<Door>("Door", {6, 4, 0});
  door.isInteractible = true;
  door.actionCode = "";
  door.nextSceneID = "world00_0002";
  Record().currentLife = 1.0f;
  door.MoveThrough();
  ASSERT_TRUE(door.IsPassing());
  controller->Hit(1.0f);
  EXPECT_FLOAT_EQ(Life(), 1.0f);
  EXPECT_FALSE(DeathShown());

  RebuildLevel();
  Door& other = Add<Door>("Door", {6, 4, 0});
  other.isInteractible = true;
  other.actionCode = "";
  other.nextSceneID = "world00_0002";
  Record().currentLevel = 3;
  controller->Hit(1.0f);
  ASSERT_FLOAT_EQ(Life(), 0.0f);
  other.MoveThrough();
  EXPECT_FALSE(other.IsPassing());
  EXPECT_EQ(Record().currentLevel, 3);
  Wait(2.1f);
  EXPECT_EQ(Record().currentLevel, 1);
  EXPECT_FLOAT_EQ(Life(), static_cast<float>(Record().maxLife));
}

}  // namespace
}  // namespace quillmoor
