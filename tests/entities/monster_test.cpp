#include "entities/monster.hpp"

#include <gtest/gtest.h>

#include "creature_scene.hpp"
#include "entities/attack.hpp"
#include "entities/monster_life_bar.hpp"
#include "entities/projectile.hpp"

namespace quillmoor {
namespace {

using testing::CreatureScene;

//   5 . . . . . . . .
//   4 . . . . . . . .
//   3 . . . . . . . .
//   2 . . . . . . . .
//   1 . P . . . . W .     the player starts at (1, 1); wolves patrol from (6, 1)
//   0 . . . . . . . .
//     0 1 2 3 4 5 6 7
class MonsterTest : public CreatureScene {
 protected:
  int Projectiles() {
    int count = 0;
    Object& layer = Layer(GridManager::INDEX_MONSTERS);
    for (std::size_t i = 0; i < layer.childCount(); ++i) {
      const Object& o = *layer.child(i);
      if (o.GetComponent<Projectile>() && !o.destroying()) ++count;
    }
    return count;
  }
};

// Every state against every event. A hit freezes the monster in Hurt whatever it was doing;
// what it sees meanwhile changes nothing, and the end of the flash gives back what the hit
// interrupted.
TEST(MonsterStateTest, EachEventLeadsFromEachStateToOneNext) {
  using S = MonsterState;
  using E = MonsterEvent;
  const E events[] = {E::PlayerLost, E::PlayerSeen, E::PlayerInReach,
                      E::Hit,        E::FlashOver,  E::Killed};
  constexpr S Patrol = S::Patrol, Chase = S::Chase, Attack = S::Attack, Hurt = S::Hurt,
              Dead = S::Dead;
  struct Row {
    S from;
    S interrupted;  // what the hit found, for a hurt monster
    S next[6];      // after each of `events`, in order
  };
  const Row rows[] = {
      // PlayerLost, PlayerSeen, PlayerInReach, Hit, FlashOver, Killed
      {Patrol, Patrol, {Patrol, Chase, Attack, Hurt, Patrol, Dead}},
      {Chase, Patrol, {Patrol, Chase, Attack, Hurt, Chase, Dead}},
      {Attack, Patrol, {Patrol, Chase, Attack, Hurt, Attack, Dead}},
      {Hurt, Patrol, {Hurt, Hurt, Hurt, Hurt, Patrol, Dead}},
      {Hurt, Chase, {Hurt, Hurt, Hurt, Hurt, Chase, Dead}},
      {Hurt, Attack, {Hurt, Hurt, Hurt, Hurt, Attack, Dead}},
      {Dead, Attack, {Dead, Dead, Dead, Dead, Dead, Dead}},
  };
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < std::size(events); ++i) {
      EXPECT_EQ(NextMonsterState(row.from, events[i], row.interrupted), row.next[i])
          << MonsterStateName(row.from) << " (interrupted " << MonsterStateName(row.interrupted)
          << "), event " << i;
    }
  }
}

// A hit in the middle of an attack sequence freezes the monster but not its rhythm: the blows
// go on falling due, and once the flash is over it is attacking again, without a second
// sequence.
TEST_F(MonsterTest, AHitFreezesTheMonsterButKeepsItsSequence) {
  Monster& wolf = AddMonster({{6, 1, 0}}, [](MonsterDefinition& d) {
    d.life = 5.0f;
    d.attackSpeed = 1.0f;
    d.attackForce = 0.5f;
  });
  PutPlayer({5, 1, 0});
  Until([&] { return wolf.IsAttacking(); }, 1.0f);
  Wait(0.6f);
  ASSERT_EQ(Life(), 2.5f);  // the first blow
  EXPECT_FALSE(wolf.Hit(1.0f, 1.2f));
  EXPECT_STREQ(wolf.StateName(), "hurt");
  EXPECT_TRUE(wolf.IsAttacking());
  Wait(1.0f);
  EXPECT_EQ(Life(), 2.0f);  // hurt, it still strikes at its rhythm
  EXPECT_STREQ(wolf.StateName(), "hurt");
  Wait(0.3f);
  EXPECT_STREQ(wolf.StateName(), "attack");
  Wait(0.65f);
  EXPECT_EQ(Life(), 1.5f);
  Wait(0.9f);
  EXPECT_EQ(Life(), 1.5f);  // one blow a second, not two
}

// The detection square: within detectionDistance cells in x and in y, diagonals included.
TEST_F(MonsterTest, ThePlayerIsSeenWithinTheDetectionSquare) {
  struct Case {
    Cell player;
    bool seen;
  };
  const Case cases[] = {
      {{3, 4, 0}, true},   // 3 away diagonally
      {{3, 1, 0}, true},   // 3 away in x
      {{2, 1, 0}, false},  // 4 away in x
      {{6, 5, 0}, false},  // 4 away in y
  };
  for (const Case& c : cases) {
    PutPlayer({1, 1, 0});
    Monster& wolf = AddMonster({{6, 1, 0}});
    PutPlayer(c.player);
    Step();
    EXPECT_EQ(wolf.TargetAcquired(), c.seen) << c.player.x << ", " << c.player.y;
    EXPECT_EQ(wolf.SpeechShown(), c.seen ? "What" : "") << c.player.x << ", " << c.player.y;
    wolf.object().Destroy();
    Step();
  }
}

// Seen, it glides straight at the player until within a cell, strikes 0.5 s later and then
// every attackSpeed seconds, each blow costing attackForce; its blow effect plays each time.
TEST_F(MonsterTest, ACloseRangeMonsterChasesThenStrikesAtItsRhythm) {
  Monster& wolf = AddMonster({{6, 1, 0}}, [](MonsterDefinition& d) {
    d.attackSpeed = 2.0f;
    d.attackForce = 0.5f;
  });
  EXPECT_STREQ(wolf.StateName(), "patrol");
  PutPlayer({3, 1, 0});
  Step();
  EXPECT_STREQ(wolf.StateName(), "chase");
  EXPECT_EQ(wolf.SpeechShown(), "What");
  Until([&] { return wolf.IsAttacking(); }, 5.0f);
  ASSERT_TRUE(wolf.IsAttacking());
  EXPECT_EQ(CellOf(wolf.object()), (Cell{4, 1, 0}));  // beside the player
  EXPECT_EQ(Life(), 3.0f);
  Wait(0.44f);
  EXPECT_EQ(Life(), 3.0f);
  Wait(0.08f);
  EXPECT_EQ(Life(), 2.5f);  // the first blow, 0.5 s after coming within reach
  ASSERT_EQ(wolf.object().childCount(), 3u);
  const Object& blow = *wolf.object().child(Monster::kBlowChild);
  EXPECT_TRUE(blow.activeSelf());
  EXPECT_EQ(blow.GetComponent<Attack>()->attackID, "Blow_black");
  Wait(1.9f);
  EXPECT_EQ(Life(), 2.5f);
  Wait(0.15f);
  EXPECT_EQ(Life(), 2.0f);                    // attackSpeed later
  EXPECT_EQ(wolf.object().childCount(), 3u);  // the same blow effect again
  Wait(2.0f);
  EXPECT_EQ(Life(), 1.5f);
}

// A shooting monster shoots as soon as the player is within detectionDistance - 1 cells, from
// where it stands; its projectiles fly at the player.
TEST_F(MonsterTest, AShootingMonsterShootsFromWhereItStands) {
  Monster& archer = AddMonster({{6, 1, 0}}, [](MonsterDefinition& d) {
    d.shootFromDistance = true;
    d.detectionDistance = 4;
    d.attackID = "projectile_arrow_bone";
  });
  PutPlayer({2, 1, 0});  // 4 away: seen, out of range
  Step();
  EXPECT_STREQ(archer.StateName(), "chase");
  Until([&] { return archer.IsAttacking(); }, 3.0f);
  EXPECT_EQ(CellOf(archer.object()), (Cell{5, 1, 0}));  // 3 away now: it shoots from there
  Wait(0.52f);
  EXPECT_EQ(Projectiles(), 1);
  const Cell from = CellOf(archer.object());
  Wait(1.0f);
  EXPECT_EQ(CellOf(archer.object()), from);  // it keeps its position
  EXPECT_LT(Life(), 3.0f);                   // the arrow flew into the player
  EXPECT_EQ(Projectiles(), 0);
}

// The player steps out of the square during a sequence: it stops, the bubble goes, and the
// monster heads back to its route's first cell; coming back starts a new sequence, 0.5 s late.
TEST_F(MonsterTest, LeavingTheSquareEndsTheSequenceAndTheRouteComesBack) {
  Monster& wolf = AddMonster({{6, 1, 0}, {6, 4, 0}}, [](MonsterDefinition& d) {
    d.attackSpeed = 1.0f;
    d.attackForce = 0.25f;
  });
  PutPlayer({4, 1, 0});
  Until([&] { return wolf.IsAttacking(); }, 3.0f);
  Wait(0.6f);
  EXPECT_EQ(Life(), 2.75f);
  PutPlayer({0, 5, 0});
  Step();
  EXPECT_STREQ(wolf.StateName(), "patrol");
  EXPECT_EQ(wolf.SpeechShown(), "");
  ASSERT_EQ(wolf.pathToFollow.size(), 2u);
  EXPECT_EQ(wolf.pathToFollow[0], (Cell{6, 1, 0}));
  Wait(0.3f);
  EXPECT_EQ(CellOf(wolf.object()), (Cell{6, 1, 0}));  // back at the start of its route
  Wait(2.7f);
  EXPECT_EQ(Life(), 2.75f);  // no blow out of the square
  // Back within reach: the first blow of the new sequence comes 0.5 s after.
  PutPlayer({5, 2, 0});
  Until([&] { return wolf.IsAttacking(); }, 3.0f);
  Wait(0.44f);
  EXPECT_EQ(Life(), 2.75f);
  Wait(0.1f);
  EXPECT_EQ(Life(), 2.5f);
}

// One monster keeps one rhythm. The player steps out of reach and back within the 0.5 s its
// first blow waits, or stays out past it: whichever, the blows come 0.5 s after the return and
// then every attackSpeed seconds, never a second series beside them.
TEST_F(MonsterTest, SteppingOutOfReachAndBackKeepsOneRhythm) {
  struct Case {
    const char* what;
    Cell away;  // where the player steps to
    float awayFor;
  };
  const Case cases[] = {
      {"out of reach, in the square", {3, 1, 0}, 0.1f},
      {"out of the square", {1, 5, 0}, 0.1f},
      {"out of the square past the first blow", {1, 5, 0}, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RebuildLevel();
    Record().currentLife = 3.0f;
    Monster& wolf = AddMonster({{6, 1, 0}}, [](MonsterDefinition& d) {
      d.attackSpeed = 2.0f;
      d.attackForce = 0.5f;
    });
    PutPlayer({5, 1, 0});
    Until([&] { return wolf.IsAttacking(); }, 1.0f);
    Wait(0.2f);
    PutPlayer(c.away);
    Wait(c.awayFor);
    PutPlayer({5, 1, 0});
    Until([&] { return wolf.IsAttacking(); }, 1.0f);
    Wait(0.44f);
    EXPECT_EQ(Life(), 3.0f);
    Wait(0.1f);
    EXPECT_EQ(Life(), 2.5f);  // the first blow, 0.5 s after the return
    Wait(1.9f);
    EXPECT_EQ(Life(), 2.5f);
    Wait(0.1f);
    EXPECT_EQ(Life(), 2.0f);  // attackSpeed later
  }
}

// An invisible character is never seen, and one turning invisible stops the attack at the next
// attack time.
TEST_F(MonsterTest, AnInvisibleCharacterIsNeitherSeenNorHit) {
  Monster& wolf = AddMonster({{6, 1, 0}}, [](MonsterDefinition& d) { d.attackSpeed = 1.0f; });
  PutPlayer({5, 1, 0});
  Until([&] { return wolf.IsAttacking(); }, 1.0f);
  Wait(0.6f);
  EXPECT_EQ(Life(), 2.0f);
  PlayInvisibleCharacter();
  Wait(2.5f);
  EXPECT_EQ(Life(), 2.0f);
  EXPECT_STREQ(wolf.StateName(), "patrol");
  EXPECT_EQ(wolf.SpeechShown(), "");
}

// A modal window open when a blow falls due puts it off by attackSpeed seconds (the first
// blow of a sequence keeps its 0.5 s wait on top of that).
TEST_F(MonsterTest, AModalWindowPutsTheBlowOffByTheAttackRhythm) {
  Monster& wolf = AddMonster({{6, 1, 0}}, [](MonsterDefinition& d) {
    d.attackSpeed = 1.5f;
    d.attackForce = 0.5f;
  });
  PutPlayer({5, 1, 0});
  Until([&] { return wolf.IsAttacking(); }, 1.0f);
  OpenDialog();
  Wait(0.6f);
  EXPECT_EQ(Life(), 3.0f);  // the first blow fell due while the box was open
  CloseDialog();
  Wait(1.8f);
  EXPECT_EQ(Life(), 3.0f);
  Wait(0.2f);
  EXPECT_EQ(Life(), 2.5f);  // 0.5 + 1.5 + 0.5 s after the sequence began
  // The next blow falls due 1.5 s later, while the box is open again: 1.5 s more.
  Wait(1.2f);
  OpenDialog();
  Wait(0.5f);
  CloseDialog();
  Wait(1.1f);
  EXPECT_EQ(Life(), 2.5f);
  Wait(0.2f);
  EXPECT_EQ(Life(), 2.0f);
}

// Life 2, two hits of 1: the first flashes it red and plays a hit sound, the second the kill
// sound; it goes after waitBeforeDying, its action code reaches the player, its ID is in the
// level memory and the level built again has no such monster.
TEST_F(MonsterTest, HitToDeathItGivesItsCodeIsRememberedAndIsNotBuiltAgain) {
  Monster& wolf = AddMonster({{6, 1, 0}, {6, 3, 0}}, [](MonsterDefinition& d) {
    d.life = 2.0f;
    d.actionCode = "wolf_tooth";
  });
  const auto& sounds = *SoundManager::instance;
  const auto* renderer = wolf.object().GetComponent<platform::SpriteRenderer>();
  const int kills = Record().achievements.kills;
  EXPECT_FALSE(wolf.Hit(1.0f, 0.5f));
  EXPECT_STREQ(wolf.StateName(), "hurt");
  EXPECT_TRUE(renderer->flatColor);
  EXPECT_EQ(renderer->color, (platform::Color{1, 0, 0, 1}));
  EXPECT_NE(std::find(sounds.hitMonster.begin(), sounds.hitMonster.end(), LastSound()),
            sounds.hitMonster.end());
  const platform::Vec3 frozen = wolf.object().WorldPosition();
  Wait(0.4f);
  EXPECT_EQ(wolf.object().WorldPosition(), frozen);  // hurting, it does nothing
  Wait(0.2f);
  EXPECT_FALSE(renderer->flatColor);
  EXPECT_STREQ(wolf.StateName(), "patrol");

  platform::Handle<Object> gone = wolf.object().handle();
  EXPECT_TRUE(wolf.Hit(1.0f, 0.5f));
  EXPECT_EQ(LastSound(), sounds.killMonster);
  EXPECT_STREQ(wolf.StateName(), "dead");
  Wait(0.4f);
  EXPECT_TRUE(gone);
  EXPECT_FALSE(Record().HasObject("wolf_tooth"));
  Wait(0.2f);
  EXPECT_FALSE(gone);
  EXPECT_TRUE(Record().HasObject("wolf_tooth"));
  EXPECT_EQ(Count(Memory().killedMonsters, "Wolf_6x1"), 1);
  EXPECT_EQ(Record().achievements.kills, kills + 1);

  RebuildLevel();
  AddMonster({{6, 1, 0}, {6, 3, 0}});
  Step();
  EXPECT_EQ(Layer(GridManager::INDEX_MONSTERS).childCount(), 0u);
}

// Killed during a chase, when its route is the player's cell, it is still remembered by the
// first cell its level record gives.
TEST_F(MonsterTest, KilledDuringAChaseItIsRememberedByItsRoutesFirstCell) {
  Monster& wolf = AddMonster({{6, 4, 0}, {7, 4, 0}, {7, 5, 0}});
  PutPlayer({4, 2, 0});
  Step();
  ASSERT_STREQ(wolf.StateName(), "chase");
  EXPECT_EQ(wolf.pathToFollow, (std::vector<Cell>{{4, 2, 0}}));
  EXPECT_EQ(wolf.RecordID(), "Wolf_6x4");
  wolf.Hit(5.0f, 0.1f);
  Wait(0.2f);
  EXPECT_EQ(Memory().killedMonsters, (std::vector<std::string>{"Wolf_6x4"}));
}

// Further hits before the monster goes lower its life again and schedule its death again, but
// a removed monster dies once: one code, one entry, one kill.
TEST_F(MonsterTest, HitsAfterTheKillingOneStillEndInOneDeath) {
  Monster& wolf = AddMonster({{6, 1, 0}}, [](MonsterDefinition& d) { d.actionCode = "tooth"; });
  const int kills = Record().achievements.kills;
  EXPECT_TRUE(wolf.Hit(1.0f, 0.3f));
  Wait(0.1f);
  EXPECT_TRUE(wolf.Hit(1.0f, 0.3f));
  Wait(1.0f);
  EXPECT_EQ(Count(Record().actionCodes, "tooth"), 1);
  EXPECT_EQ(Count(Memory().killedMonsters, "Wolf_6x1"), 1);
  EXPECT_EQ(Record().achievements.kills, kills + 1);
}

// While the player lies dead, monsters stand still and strike no more.
TEST_F(MonsterTest, ADeadPlayerStopsEveryMonster) {
  Monster& wolf = AddMonster({{6, 1, 0}, {6, 4, 0}});
  Step(10);
  Record().currentLife = 0.0f;
  const platform::Vec3 where = wolf.object().WorldPosition();
  Wait(1.0f);
  EXPECT_EQ(wolf.object().WorldPosition(), where);
}

// A monster shows no bar until a hit hurts it; then the share of its life left, kept after the
// red flash, and none once the killing hit has struck.
TEST_F(MonsterTest, AHurtMonsterShowsTheShareOfItsLifeLeftOverItsHead) {
  Monster& ogre = AddMonster({{6, 1, 0}}, [](MonsterDefinition& d) { d.life = 4.0f; });
  const auto* bar = ogre.object().GetComponent<MonsterLifeBar>();
  ASSERT_NE(bar, nullptr) << "every monster of a level has one";
  const platform::Camera& camera = *engine.mainCamera();
  EXPECT_LT(bar->Shown(), 0.0f);
  EXPECT_FALSE(bar->Place(camera).inView) << "nothing is drawn for a monster never hit";
  const struct {
    float force;
    float shown;  // negative: no bar
  } hits[] = {{1.0f, 0.75f}, {2.0f, 0.25f}, {1.0f, -1.0f}};
  for (const auto& hit : hits) {
    ogre.Hit(hit.force, 0.5f);
    Wait(0.3f);
    EXPECT_FLOAT_EQ(bar->Shown(), hit.shown) << "after a hit of " << hit.force;
    EXPECT_EQ(bar->Place(camera).inView, hit.shown >= 0.0f);
    if (hit.shown < 0.0f) break;
    Wait(0.3f);  // the flash is over
    EXPECT_FLOAT_EQ(bar->Shown(), hit.shown);
  }
}

}  // namespace
}  // namespace quillmoor
