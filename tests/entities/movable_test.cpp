#include "entities/movable.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creature_scene.hpp"

namespace quillmoor {
namespace {

using testing::CreatureScene;

class MovableTest : public CreatureScene {
 protected:
  // A villager walking `route`; the player stands far off at (0, 5) unless moved.
  NonPlayerCharacter& Walker(const std::vector<Cell>& route, float speed = 5.0f) {
    PutPlayer({0, 5, 0});
    return AddVillager({}, [&](NonPlayerCharacterDefinition& d) {
      d.pathToFollow.clear();
      for (const Cell& c : route) d.pathToFollow.emplace_back(c.x, c.y);
      d.movementSpeed = speed;
    });
  }
  // The cells the character stands on, in order, each time it reaches a new one's middle.
  std::vector<Cell> CellsReached(const Movable& walker, float seconds) {
    std::vector<Cell> reached;
    const float start = engine.time();
    while (engine.time() - start < seconds) {
      Step();
      const platform::Vec3 p = walker.object().WorldPosition();
      const Cell c = CellOf(walker.object());
      const platform::Vec3 middle = LevelGenerator::SetPositionOnGridScaled(*grid, c);
      const bool atMiddle = std::abs(p.x - middle.x) + std::abs(p.y - middle.y) < 0.005f;
      if (atMiddle && (reached.empty() || !(reached.back() == c))) reached.push_back(c);
    }
    return reached;
  }
};

// The route is extended at start so that it runs there and back; routes of one or two cells
// stay as they are.
TEST_F(MovableTest, TheRouteRunsThereAndBack) {
  const Cell a{2, 1, 0}, b{3, 1, 0}, c{4, 1, 0}, d{5, 1, 0};
  struct Case {
    std::vector<Cell> route, extended;
  };
  const Case cases[] = {
      {{a}, {a}},
      {{a, b}, {a, b}},
      {{a, b, c}, {a, b, c, b}},
      {{a, b, c, d}, {a, b, c, d, c, b}},
  };
  for (const Case& k : cases) {
    NonPlayerCharacter& walker = Walker(k.route);
    EXPECT_EQ(walker.pathToFollow, k.extended) << k.route.size() << " cells";
    EXPECT_EQ(CellOf(walker.object()), a) << "placed on the first cell";
    walker.object().Destroy();
    Step();
  }
}

// A B C D is walked A B C D C B A B ... forever, without stopping at the ends; characters
// stand on each cell's middle, just in front of the objects of their row.
TEST_F(MovableTest, ARouteIsWalkedBackAndForthForever) {
  NonPlayerCharacter& walker = Walker({{2, 2, 0}, {3, 2, 0}, {4, 2, 0}, {5, 2, 0}});
  const platform::Vec3 start = walker.object().WorldPosition();
  const platform::Vec3 object = LevelGenerator::SetPositionOnGridScaled(*grid, {2, 2, 0});
  EXPECT_NEAR(start.x, object.x, 0.11f);  // one step on its way already
  EXPECT_FLOAT_EQ(start.y, object.y);
  EXPECT_FLOAT_EQ(start.z, object.z - 0.1f);
  // 5 units a second over cells of 2 units: a cell every 0.4 s, from A toward B already.
  const std::vector<Cell> reached = CellsReached(walker, 3.3f);
  const std::vector<Cell> expected = {{3, 2, 0}, {4, 2, 0}, {5, 2, 0}, {4, 2, 0},
                                      {3, 2, 0}, {2, 2, 0}, {3, 2, 0}, {4, 2, 0}};
  EXPECT_EQ(reached, expected);
}

// One cell: placed on it, it never moves and keeps its idle pictures.
TEST_F(MovableTest, AOneCellRouteStandsStill) {
  NonPlayerCharacter& walker = Walker({{4, 3, 0}});
  const platform::Vec3 start = walker.object().WorldPosition();
  Wait(2.0f);
  EXPECT_EQ(walker.object().WorldPosition(), start);
  EXPECT_EQ(walker.anim.currentDir, Directions::Idle);
}

// Twice the speed, twice the pace: and the pictures change every 0.05 s instead of 0.1 s.
TEST_F(MovableTest, SpeedTenWalksTwiceAsFastWithQuickerPictures) {
  NonPlayerCharacter& slow = Walker({{1, 2, 0}, {6, 2, 0}}, 5.0f);
  NonPlayerCharacter& fast = Walker({{1, 3, 0}, {6, 3, 0}}, 10.0f);
  EXPECT_FLOAT_EQ(slow.anim.SecsPerFrame, 0.1f);
  EXPECT_FLOAT_EQ(fast.anim.SecsPerFrame, 0.05f);
  const float slowX = slow.object().WorldPosition().x, fastX = fast.object().WorldPosition().x;
  Wait(0.5f);
  EXPECT_NEAR(slow.object().WorldPosition().x - slowX, 2.5f, 0.11f);
  EXPECT_NEAR(fast.object().WorldPosition().x - fastX, 5.0f, 0.21f);
  EXPECT_EQ(fast.anim.currentDir, Directions::Right);
}

// The player steps next to it, diagonally too: it stops and faces the player; once the
// player goes, it walks on to the cell it was heading for.
TEST_F(MovableTest, ItStopsToFaceThePlayerNextToItThenWalksOn) {
  NonPlayerCharacter& walker = Walker({{2, 2, 0}, {6, 2, 0}});
  Wait(0.3f);
  const Cell here = CellOf(walker.object());
  PutPlayer({here.x + 1, here.y + 1, 0});
  Step();
  const platform::Vec3 stopped = walker.object().WorldPosition();
  Wait(0.5f);
  EXPECT_EQ(walker.object().WorldPosition(), stopped);
  EXPECT_EQ(walker.anim.facingDir, Directions::Right);  // up and right: right first
  EXPECT_EQ(walker.anim.currentDir, Directions::Idle);
  PutPlayer({0, 5, 0});
  Wait(0.3f);
  EXPECT_GT(walker.object().WorldPosition().x, stopped.x);
  EXPECT_EQ(walker.PathCurrentStep(), 1);  // still heading for (6, 2)
}

// While a modal window is shown it stands still, but still turns to a player next to it.
TEST_F(MovableTest, AModalWindowFreezesTheWalk) {
  NonPlayerCharacter& walker = Walker({{2, 2, 0}, {6, 2, 0}});
  Wait(0.2f);
  OpenDialog();
  const platform::Vec3 frozen = walker.object().WorldPosition();
  Wait(0.5f);
  EXPECT_EQ(walker.object().WorldPosition(), frozen);
  const Cell here = CellOf(walker.object());
  PutPlayer({here.x, here.y - 1, 0});
  Step();
  EXPECT_EQ(walker.anim.facingDir, Directions::Down);
  CloseDialog();
  PutPlayer({0, 5, 0});
  Wait(0.2f);
  EXPECT_GT(walker.object().WorldPosition().x, frozen.x);
}

// Nearness is a square of cells around the character: 0 is its own cell, 1 the eight around.
TEST_F(MovableTest, IsPlayerNearbyCoversASquareOfCells) {
  NonPlayerCharacter& walker = Walker({{4, 3, 0}});
  struct Case {
    Cell player;
    int distance;
    bool near;
  };
  const Case cases[] = {
      {{4, 3, 0}, 0, true}, {{5, 3, 0}, 0, false}, {{5, 4, 0}, 1, true},
      {{3, 2, 0}, 1, true}, {{4, 5, 0}, 1, false}, {{6, 3, 0}, 1, false},
      {{1, 0, 0}, 3, true}, {{0, 3, 0}, 3, false}, {{4, 0, 0}, 3, true},
  };
  for (const Case& c : cases) {
    PutPlayer(c.player);
    EXPECT_EQ(walker.IsPlayerNearby(c.distance), c.near)
        << c.player.x << ", " << c.player.y << " within " << c.distance;
  }
}

// A second display while shown changes nothing; a display with another name after the first
// still shows the first one's pictures; the frames change every 0.1 s and loop.
TEST_F(MovableTest, TheSpeechBubbleKeepsItsFirstPicturesAndLoops) {
  NonPlayerCharacter& villager = AddVillager({"_hello"});  // shows "Question", 3 frames
  const Object& bubble = *villager.object().child(Movable::kSpeechChild);
  EXPECT_TRUE(bubble.activeSelf());
  EXPECT_EQ(villager.SpeechShown(), "Question");
  const auto* renderer = bubble.GetComponent<platform::SpriteRenderer>();
  std::vector<int> frames;
  for (int i = 0; i < 5; ++i) {
    Wait(0.1f);
    frames.push_back(renderer->sprite.rect.x / 32);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0, 1}));
  villager.StartDialog();  // hides it
  EXPECT_FALSE(bubble.activeSelf());
  EXPECT_EQ(villager.SpeechShown(), "");
  Wait(0.3f);
  EXPECT_EQ(renderer->sprite.rect.x / 32, 1);  // the task stopped with it
}

}  // namespace
}  // namespace quillmoor
