// The "Level" and "LevelEditor" scenes as the game builds them, with the shipped levels and art.

#include <gtest/gtest.h>

#include "base/log.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/ui.hpp"
#include "entities/door.hpp"
#include "entities/grid_manager.hpp"
#include "entities/level_generator.hpp"
#include "game/game_control.hpp"
#include "scenes/scene_chain.hpp"
#include "support/recording_backend.hpp"

namespace quillmoor {
namespace {

using platform::Cell;
using platform::Log;

class LevelSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameScenes(engine);
    engine.LoadSceneNow(SceneNames::kStartup2);  // the game control and its record
    Log::Clear();
  }
  // Loads a scene and runs the frame in which it starts.
  void Enter(const char* scene) {
    engine.LoadSceneNow(scene);
    engine.Frame(platform::GameClock::kFixedStepMicros);
  }
  PlayerData& record() { return GameControl::Record(); }
  LevelGenerator& generator() { return *engine.FindFirst<LevelGenerator>(); }
  const platform::Grid& grid() { return *engine.FindFirst<platform::Grid>(); }
  Cell PlayerCell() {
    return grid().WorldToCell(GameControl::control->playerReference->WorldPosition());
  }

  testing::RecordingBackend backend;
  platform::Engine engine{&backend};
};

TEST_F(LevelSceneTest, ANewGameStartsOnLevelOneAtItsFirstDoor) {
  Enter(SceneNames::kLevel);
  EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
  ASSERT_TRUE(GameControl::control->playerReference);
  EXPECT_EQ(GameControl::control->playerReference.get(), generator().player.get());
  EXPECT_EQ(PlayerCell(), (Cell{5, 4, 0}));
  const auto* manager = engine.FindFirst<GridManager>();
  ASSERT_TRUE(manager->ground);  // prepared as the level starts
  EXPECT_GT(manager->ground->tileCount(), 100u);
  // The camera stands on the corner of the ground's middle cell.
  const platform::Vec3 corner = grid().CellToWorld(LevelGenerator::GroundCentre(grid()));
  EXPECT_EQ(engine.mainCamera()->object().WorldPosition(),
            (platform::Vec3{corner.x, corner.y, -10.0f}));
}

TEST_F(LevelSceneTest, EnteringLevelTwoFromLevelOnePlacesThePlayerAtTheDoorBack) {
  record().currentLevel = 2;
  record().previousSceneID = "world00_0001";
  Enter(SceneNames::kLevel);
  EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
  const platform::Object& objects = *grid().object().child(GridManager::INDEX_OBJECTS);
  const platform::Object* back = nullptr;
  for (std::size_t i = 0; i < objects.childCount(); ++i) {
    const auto* door = objects.child(i)->GetComponent<Door>();
    if (door && door->fromSceneID == "world00_0001") back = objects.child(i);
  }
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(PlayerCell(), grid().WorldToCell(back->WorldPosition()));
}

TEST_F(LevelSceneTest, TheLevelEditorBuildsNothing) {
  Enter(SceneNames::kLevelEditor);
  EXPECT_EQ(engine.FindFirst<GridManager>()->ground->tileCount(), 0u);
  EXPECT_EQ(grid().object().child(GridManager::INDEX_OBJECTS)->childCount(), 0u);
  EXPECT_EQ(PlayerCell(), (Cell{0, 0, 0}));  // the middle of an empty ground
  EXPECT_TRUE(GameControl::control->playerReference);
}

// Background, ground, decoration and obstacle tiles, then the sprites; the level fills the
// screen whatever its shape, and nothing is drawn off it.
TEST_F(LevelSceneTest, TheLevelIsDrawnInLayersAndFillsTheScreenAtAnySize) {
  Enter(SceneNames::kLevel);
  // The world alone: the interface drawn over it is not part of the level.
  engine.FindFirst<platform::Canvas>()->object().SetActive(false);
  for (const platform::Vec2 size :
       {platform::Vec2{1280, 720}, platform::Vec2{720, 1280}, platform::Vec2{2400, 1080},
        platform::Vec2{1080, 2400}, platform::Vec2{600, 600}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    backend.screen.size = size;
    engine.Draw();
    const auto& drawn = backend.screen.sprites;
    ASSERT_FALSE(drawn.empty());
    auto rank = [](const std::string& name) {
      if (name.rfind("Background_", 0) == 0) return 0;
      if (name.rfind("Ground_", 0) == 0) return 1;
      if (name.rfind("Decor_", 0) == 0) return 2;
      if (name.rfind("Obs_", 0) == 0) return 3;
      return 4;  // sprites
    };
    for (std::size_t i = 1; i < drawn.size(); ++i) {
      EXPECT_LE(rank(drawn[i - 1].sprite), rank(drawn[i].sprite))
          << drawn[i - 1].sprite << " before " << drawn[i].sprite;
    }
    // In front of the door, showing the first idle-down picture (image 10) of the full sheet.
    EXPECT_EQ(drawn.back().sprite, "Player_RedRidingHood_10");
    for (const auto& d : drawn) {
      EXPECT_TRUE(d.destination.x < size.x && d.destination.x + d.destination.w > 0 &&
                  d.destination.y < size.y && d.destination.y + d.destination.h > 0)
          << d.sprite;
    }
    // Every point of the screen lies under a background or ground tile.
    for (float y = 0.5f; y < size.y; y += 37.0f) {
      for (float x = 0.5f; x < size.x; x += 37.0f) {
        bool covered = false;
        for (const auto& d : drawn) {
          if (rank(d.sprite) <= 1 && d.destination.Contains({x, y})) covered = true;
        }
        EXPECT_TRUE(covered) << x << ", " << y;
        if (!covered) return;
      }
    }
  }
}

}  // namespace
}  // namespace quillmoor
