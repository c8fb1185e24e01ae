#include "entities/player_state.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "creature_scene.hpp"
#include "entities/player_movement.hpp"

namespace quillmoor {
namespace {

using testing::CreatureScene;

// Every state against every event. A walk ordered or refused replaces whatever the player was
// doing; an attack makes a standing player a fighter but does not stop a walk; once dying,
// nothing changes it.
TEST(PlayerStateTest, EachEventLeadsFromEachStateToOneNext) {
  using S = PlayerState;
  using E = PlayerEvent;
  const E events[] = {E::WalkOrdered, E::DashOrdered, E::TapRefused, E::ShotOrdered,
                      E::Arrived,     E::Attacked,    E::TargetGone, E::Killed};
  constexpr S Idle = S::Idle, Walk = S::Walking, Dash = S::Dashing, Fight = S::Fighting,
              Dying = S::Dying;
  struct Row {
    S from;
    S next[8];  // after each of `events`, in order
  };
  const Row rows[] = {
      // WalkOrdered, DashOrdered, TapRefused, ShotOrdered, Arrived, Attacked, TargetGone, Killed
      {Idle, {Walk, Dash, Idle, Fight, Idle, Fight, Idle, Dying}},
      {Walk, {Walk, Dash, Idle, Fight, Idle, Walk, Walk, Dying}},
      {Dash, {Walk, Dash, Idle, Fight, Idle, Dash, Dash, Dying}},
      {Fight, {Walk, Dash, Idle, Fight, Idle, Fight, Idle, Dying}},
      {Dying, {Dying, Dying, Dying, Dying, Dying, Dying, Dying, Dying}},
  };
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < std::size(events); ++i) {
      EXPECT_EQ(NextPlayerState(row.from, events[i]), row.next[i])
          << PlayerStateName(row.from) << ", event " << i;
    }
  }
}

class PlayerStateSceneTest : public CreatureScene {
 protected:
  static constexpr const char* kArrows = "projectile_arrow1";

  std::string State() const { return controller->StateName(); }
  void TapOn(Cell cell) { controller->CalculatePath(grid->GetCellCenterWorld(cell)); }
  // A monster that never notices the player and cannot hurt it.
  Monster& Target(Cell cell, float life) {
    return AddMonster({cell}, [life](MonsterDefinition& d) {
      d.life = life;
      d.detectionDistance = 0;
      d.attackForce = 0.0f;
    });
  }
};

// The state follows what the controller does: a walk, its end, a dash to a monster, the fight
// there until the monster is gone, a refused tap, and death.
TEST_F(PlayerStateSceneTest, TheStateFollowsWhatThePlayerDoes) {
  EXPECT_EQ(State(), "idle");
  TapOn({4, 1, 0});
  EXPECT_EQ(State(), "walking");
  Until([&] { return !controller->HasClicked(); }, 2.0f);
  EXPECT_EQ(CellOf(controller->object()), (Cell{4, 1, 0}));
  EXPECT_EQ(State(), "idle");

  const Monster& wolf = Target({6, 3, 0}, 2.0f);
  TapOn({6, 3, 0});
  EXPECT_EQ(State(), "dashing");
  Until([&] { return State() != "dashing"; }, 2.0f);
  Step();
  EXPECT_EQ(State(), "fighting");
  EXPECT_LT(wolf.life, 2.0f);
  Wait(2.5f);  // killed by the second blow, then gone; the next attack finds nothing
  EXPECT_EQ(controller->TargetMonster(), nullptr);
  EXPECT_EQ(State(), "idle");

  TapOn({0, 1, 0});
  Step(3);
  TapOn({20, 20, 0});  // no ground there
  EXPECT_EQ(State(), "idle");

  Record().currentLife = 1.0f;
  controller->Hit(1.0f);
  EXPECT_EQ(State(), "dying");
  TapOn({4, 1, 0});
  EXPECT_EQ(State(), "dying");
}

// A character with arrows fights from where it stands as soon as the tap lands.
TEST_F(PlayerStateSceneTest, AShotFromAfarFightsAtOnce) {
  Record().currentCharacter = kHansel;
  Record().ammo[kArrows] = 3;
  Target({6, 4, 0}, 10.0f);
  TapOn({6, 4, 0});
  EXPECT_EQ(State(), "fighting");
  Wait(1.1f);
  EXPECT_EQ(State(), "fighting");
  EXPECT_EQ(CellOf(controller->object()), (Cell{1, 1, 0}));
}

}  // namespace
}  // namespace quillmoor
