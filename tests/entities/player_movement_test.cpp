/*
 * Drives the player's walking controller with simulated touches in a real level scene and checks
 * where the player ends, which way it faces and what it does to objects. SetUp loads the scenes,
 * paints the cells, adds two counting objects and calls Prepare; a test then taps cells, advances
 * the engine in fixed steps and reads the controller, the marker, the counters or the log. Time
 * passes only through engine frames, so step counts stand for durations: twenty steps are 0.4 s.
 * The last test runs the marker's picture sequence alone, in a bare engine.
 */
#include "entities/player_movement.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/tilemap.hpp"
#include "entities/grid_manager.hpp"
#include "entities/interactible.hpp"
#include "entities/level_generator.hpp"
#include "game/game_control.hpp"
#include "movement/refused_tap.hpp"
#include "movement/target.hpp"
#include "scenes/scene_chain.hpp"
#include "services/sound_manager.hpp"
#include "ui/player_interface.hpp"

namespace quillmoor {
namespace {

using platform::Cell;
using platform::Log;
using platform::Object;
using platform::Vec3;

// Counts what the controller asks of an object it walks to.
class CountingChest : public Interactible {
 public:
  int blinks = 0, stops = 0, uses = 0;
  std::unique_ptr<platform::Component> Clone() const override {
    // Copies the counters too, so a clone starts from its source's counts, not from zero.
    return std::make_unique<CountingChest>(*this);
  }
  void StartBlink() override { ++blinks; }
  void StopBlink() override { ++stops; }
  void Interact() override { ++uses; }
};

// The real level scene (as the editor opens it: nothing generated), filled with a small level:
// ground over 8 x 6 cells, a rock at (4, 2), a chest at (6, 4) and a statue at (1, 4).
//
//   5 . . . . . . . .
//   4 . S . . . . C .
//   3 . . . . . . . .
//   2 . . . . # . . .
//   1 . P . . . . . .
//   0 . . . . . . . .
//     0 1 2 3 4 5 6 7
class PlayerMovementTest : public ::testing::Test {
 protected:
  // The order matters: the grid must be found before cells and objects are added, and Prepare runs
  // once the level has its contents. The log is cleared last, so Failed sees only messages from
  // the test itself.
  void SetUp() override {
    RegisterGameScenes(engine);
    engine.LoadSceneNow(SceneNames::kStartup2);
    engine.LoadSceneNow(SceneNames::kLevelEditor);
    Step();
    grid = engine.FindFirst<platform::Grid>();
    manager = grid->object().GetComponent<GridManager>();
    controller = engine.FindFirst<PlayerMovement>();
    ui = engine.FindFirst<PlayerInterface>();
    engine.mainCamera()->orthographicSize = 10;
    // Half of 8 and of 6 cells at two world units each gives x 8 and y 6. Tap turns cells into
    // screen points through this camera, so it must be placed before the first tap.
    engine.mainCamera()->object().transform.position = {8, 6, -10};
    Paint();
    chest = AddObject<CountingChest>({6, 4}, true);
    statue = AddObject<CountingChest>({1, 4}, false);
    Stand({1, 1});
    controller->Prepare();
    Log::Clear();
  }
  void Paint() {
    auto tile = std::make_shared<const platform::Tile>(platform::Tile{"Grass", {}});
    auto rock = std::make_shared<const platform::Tile>(platform::Tile{"Rock", {}});
    auto* ground =
        grid->object().child(GridManager::INDEX_GROUND)->GetComponent<platform::Tilemap>();
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 6; ++y) ground->SetTile({x, y, 0}, tile);
    grid->object()
        .child(GridManager::INDEX_OBSTACLES)
        ->GetComponent<platform::Tilemap>()
        ->SetTile({4, 2, 0}, rock);
  }
  // Derives the grid position and the world position from the same cell, so the two agree. The new
  // object owns the part returned; callers must not delete it. Both SetUp and the test that adds a
  // box call Prepare afterwards.
  template <class T>
  T* AddObject(Cell cell, bool clickable) {
    Object& o = grid->object().child(GridManager::INDEX_OBJECTS)->AddChild("thing");
    auto& part = o.AddComponent<T>();
    part.isInteractible = clickable;
    part.gridPosition = TilePlot(cell.x, cell.y);
    o.SetWorldPosition(LevelGenerator::SetPositionOnGridScaled(*grid, cell));
    return &part;
  }
  void Stand(Cell cell) { controller->object().SetWorldPosition(controller->CellPosition(cell)); }
  Cell Where() const { return controller->PlayerCell(); }
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine.Frame(platform::GameClock::kFixedStepMicros);
  }
  // Press and release go into separate frames, so one tap takes two steps, 0.04 s. Tests that
  // count steps must add these two.
  void Tap(Cell cell) {
    const Vec3 world = grid->GetCellCenterWorld(cell);
    const Vec3 screen = engine.mainCamera()->WorldToScreen(world);
    engine.input().PushTouchDown(0, {screen.x, screen.y});
    Step();
    engine.input().PushTouchUp(0, {screen.x, screen.y});
    Step();
  }
  bool Failed() const { return Log::Contains("Obstacle/Empty : impossible to reach !"); }

  // GoogleTest builds a new fixture for each test, so each has its own engine. The pointers below
  // own nothing and are valid only after SetUp.
  platform::Engine engine;
  platform::Grid* grid = nullptr;
  GridManager* manager = nullptr;
  PlayerMovement* controller = nullptr;
  PlayerInterface* ui = nullptr;
  CountingChest* chest = nullptr;
  CountingChest* statue = nullptr;
};

TEST_F(PlayerMovementTest, ACellOutOfReachShowsAShortMarkOnIt) {
  Tap({4, 2});  // the rock
  ASSERT_TRUE(Failed());
  RefusedTap* mark = controller->refusedTap.get();
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->object().activeSelf());
  EXPECT_EQ(grid->WorldToCell(mark->object().WorldPosition()), (Cell{4, 2, 0}));
  Step(20);  // 0.44 s after the tap
  EXPECT_TRUE(mark->object().activeSelf());
  // With the tap's two steps this makes 27, or 0.54 s, so the mark must go between 0.44 and 0.54
  // s.
  Step(5);
  EXPECT_FALSE(mark->object().activeSelf());
  // A cell within reach shows no such mark.
  Tap({3, 1});
  EXPECT_FALSE(mark->object().activeSelf());
}

TEST_F(PlayerMovementTest, ATapOnFreeGroundWalksThereWithTheMarker) {
  Tap({6, 1});
  EXPECT_TRUE(controller->HasClicked());
  ASSERT_TRUE(controller->target);
  EXPECT_TRUE(controller->target->object().activeSelf());
  const Vec3 marker = controller->target->object().WorldPosition();
  EXPECT_EQ(grid->WorldToCell(marker), (Cell{6, 1, 0}));
  Step(100);
  EXPECT_EQ(Where(), (Cell{6, 1, 0}));
  EXPECT_EQ(controller->object().WorldPosition(), controller->CellPosition({6, 1}));
  EXPECT_FALSE(controller->HasClicked());
  EXPECT_FALSE(controller->target->object().activeSelf());
  EXPECT_FALSE(Failed());
  EXPECT_EQ(controller->anim.currentDir, Directions::Idle);
}

TEST_F(PlayerMovementTest, WalksAtTheBaseSpeed) {
  Tap({3, 1});
  // Two cells of two world units at 10 units a second: 0.4 s, twenty steps.
  const Vec3 end = controller->CellPosition({3, 1});
  // With the tap's two steps this makes 19, or 0.38 s: at most 3.8 of the 4 units. Three more make
  // 22, which leaves room for a walk that starts a step or two after the press.
  Step(17);
  EXPECT_NE(controller->object().WorldPosition(), end);
  Step(3);
  EXPECT_EQ(controller->object().WorldPosition(), end);
}

// A walk sounds a step every second cell, left foot and right foot in turn, counted across
// walks: one cell sounds none, three more sound two.
TEST_F(PlayerMovementTest, AWalkSoundsAStepEverySecondCell) {
  const SoundManager& sounds = *SoundManager::instance;
  ASSERT_TRUE(sounds.stepSource);
  std::vector<SoundManager::Clip> heard;
  const auto walk = [&](Cell to) {
    Tap(to);
    for (int i = 0; i < 100 && controller->HasClicked(); ++i) {
      Step();
      const SoundManager::Clip& clip = sounds.stepSource->clip();
      // The source is polled every step, so a clip is noted only when it differs from the last
      // one. The same clip sounded twice running would count once, which is enough because the
      // feet alternate.
      if (clip && (heard.empty() || heard.back() != clip)) heard.push_back(clip);
    }
    EXPECT_EQ(Where(), to);
  };
  walk({2, 1});
  EXPECT_TRUE(heard.empty());
  walk({5, 1});
  // The count goes on from the first walk: of the four cells walked in all, the second and the
  // fourth sound.
  EXPECT_EQ(heard, (std::vector<SoundManager::Clip>{sounds.steps[0], sounds.steps[1]}));
}

TEST_F(PlayerMovementTest, UnreachableTapsSayWhyAndStopTheWalk) {
  const Cell cases[] = {{4, 2, 0}, {9, 9, 0}, {1, 4, 0}, {1, 1, 0}};  // rock, void, statue, self
  for (const Cell& c : cases) {
    Stand({1, 1});
    Log::Clear();
    Tap({6, 0});
    // The first walk is four steps old here, at most 0.8 units at the base speed, so the player is
    // still close to (1, 1) when the last case taps that cell.
    Step(2);
    Tap(c);
    EXPECT_TRUE(Failed()) << c.x << "," << c.y;
    const Vec3 stopped = controller->object().WorldPosition();
    // Staying put for 0.6 s shows that the refused tap ended the earlier walk and was not merely
    // ignored.
    Step(30);
    EXPECT_EQ(controller->object().WorldPosition(), stopped) << c.x << "," << c.y;
  }
}

TEST_F(PlayerMovementTest, ATapNearAChestDashesBesideItUsesItAndFacesIt) {
  Tap({5, 3});  // diagonal to the chest: it is the target
  ASSERT_TRUE(controller->TargetObject());
  EXPECT_EQ(controller->TargetObject(), chest);
  EXPECT_FLOAT_EQ(controller->speed, controller->SpeedMemory() * 3);
  EXPECT_TRUE(controller->GeneratingClouds());
  EXPECT_EQ(chest->blinks, 1);
  Step(100);
  EXPECT_EQ(chest->uses, 1);
  EXPECT_FALSE(controller->GeneratingClouds());
  const Cell me = Where();
  // Beside the tapped cell, not beside the chest.
  EXPECT_EQ(std::abs(me.x - 5) + std::abs(me.y - 3), 1);
  // Of the four cells beside (5, 3), only (6, 3) is in the chest's column, right below it, so
  // there the player faces up. From (4, 3), (5, 2) and (5, 4) the chest lies to the right.
  EXPECT_EQ(controller->anim.facingDir, me.x < 6 ? Directions::Right : Directions::Up);
}

TEST_F(PlayerMovementTest, APlayerStandingBesideTheChestUsesItAtOnce) {
  // The free cell beside the tapped chest is the player's own: there is no walk to make.
  Stand({6, 3});
  Tap({6, 4});
  EXPECT_EQ(chest->uses, 1);
  EXPECT_FALSE(Failed());
  EXPECT_FALSE(controller->HasClicked());
  EXPECT_EQ(controller->anim.facingDir, Directions::Up);
}

TEST_F(PlayerMovementTest, UsingATargetAtOnceEndsTheWalkUnderWayOnTheMiddleOfTheCell) {
  CountingChest* box = AddObject<CountingChest>({2, 4}, true);
  controller->Prepare();
  Stand({0, 3});
  // This cell is two columns from both the box at x 2 and the chest at x 6, so the tap orders a
  // plain walk along row 3, past the cell below the box.
  Tap({4, 3});
  for (int i = 0; i < 100 && Where().x < 2; ++i) Step();
  Step(2);  // into (2, 3), short of its middle, right below the box
  ASSERT_EQ(Where(), (Cell{2, 3, 0}));
  ASSERT_NE(controller->object().WorldPosition(), controller->CellPosition({2, 3}));
  Tap({2, 4});  // the box's free cell is the one the player is crossing
  EXPECT_EQ(box->uses, 1);
  EXPECT_FALSE(controller->HasClicked());
  EXPECT_FALSE(controller->target->object().activeSelf()) << "the old walk's marker stays";
  EXPECT_EQ(controller->object().WorldPosition(), controller->CellPosition({2, 3}));
  Step(30);
  EXPECT_EQ(controller->object().WorldPosition(), controller->CellPosition({2, 3}));
  EXPECT_EQ(controller->anim.facingDir, Directions::Up);
}

TEST_F(PlayerMovementTest, ATapWhileAWindowIsShownIsIgnoredButTheWalkGoesOn) {
  Tap({6, 1});
  // Seven steps of about fifty are done, so the walk is still under way when the window opens.
  Step(5);
  ui->HideOrShowDeath(true);
  Tap({1, 5});
  Step(100);
  EXPECT_EQ(Where(), (Cell{6, 1, 0}));
}

TEST_F(PlayerMovementTest, WithNoLifeNothingMoves) {
  GameControl::Record().currentLife = 0;
  Tap({6, 1});
  Step(50);
  EXPECT_EQ(Where(), (Cell{1, 1, 0}));
  EXPECT_FALSE(controller->HasClicked());
}

TEST_F(PlayerMovementTest, TheMarkerStaysWhenTheNewPathEndsOnTheSameCell) {
  Tap({6, 1});
  Step(8);
  auto& marker = controller->target->object();
  marker.SetActive(false);  // would come back if the marker were shown again
  Tap({6, 1});
  EXPECT_FALSE(marker.activeSelf());
  Tap({6, 3});
  EXPECT_TRUE(marker.activeSelf());
}

TEST(TargetTest, MarkerPicturesPopThenPulse) {
  platform::Engine engine;
  Object& o = engine.CreateObject("marker");
  o.SetActive(false);
  o.AddComponent<platform::SpriteRenderer>();
  auto& target = o.AddComponent<Target>();
  target.img01.name = "1";
  target.img02.name = "2";
  target.img03.name = "3";
  target.img04.name = "4";
  target.Show({3, 4, 0});
  std::string seen = target.sp->sprite.name;
  for (int i = 0; i < 6; ++i) {
    // Six samples follow the first picture: 2, 3, 4, then 3 and 4 in turn. Pictures 1 and 2 must
    // not come back while the marker stays shown.
    for (int f = 0; f < 25; ++f) engine.Frame(10'000);  // 0.25 s
    seen += target.sp->sprite.name;
  }
  EXPECT_EQ(seen, "1234343");
  target.Hide();
  EXPECT_FALSE(o.activeSelf());
}

}  // namespace
}  // namespace quillmoor
