/*
 * Checks which pictures PlayerAnimation takes from a sheet of a given size, and how directions and
 * steps lead through them. The fixture writes small sheets to a scratch folder and points the
 * assets folder there; that folder and the picture cache are shared by the whole process, so both
 * are put right after each test. Most tests drive the animation by hand: Load first, then a
 * direction, then AnimateSprite for each step. The last test leaves the stepping to the engine's
 * frames through an Animated component.
 */
#include "movement/player_animation.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "engine/engine.hpp"
#include "engine/resources.hpp"
#include "game/game_control.hpp"
#include "movement/animated.hpp"
#include "support/scratch_folder.hpp"
#include "ui/player_interface.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

// Writes "Characters/SheetN" sheets of N one-pixel frames named "0", "1", ... into a scratch
// assets folder.
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = platform::Files::AssetsFolder();
    fs::create_directories(folder / "Characters");
    platform::Files::SetAssetsFolder(folder.string());
    // Different tests write sheets of the same name into different scratch folders, so a cached
    // sheet of an earlier test must not be found here.
    platform::Resources::ClearCache();
  }
  void TearDown() override {
    platform::Files::SetAssetsFolder(saved);
    platform::Resources::ClearCache();
  }
  // Picture i is named after its index, so the expected lists below can be read as positions in
  // the sheet. The image is count pixels wide and one high, at four bytes a pixel.
  std::string Sheet(int count) {
    std::string name = "Sheet" + std::to_string(count);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(count) * 4, 255);
    platform::Image::SavePng((folder / "Characters" / (name + ".png")).string(), count, 1, pixels);
    std::string frames;
    for (int i = 0; i < count; ++i) {
      // The comma goes before every frame but the first, which keeps the list valid JSON.
      frames += (i ? "," : "") + std::string("{\"filename\":\"") + std::to_string(i) +
                "\",\"frame\":{\"x\":" + std::to_string(i) + ",\"y\":0,\"w\":1,\"h\":1}}";
    }
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a test loads it.
    std::ofstream(folder / "Characters" / (name + ".json")) << "{\"frames\":[" << frames << "]}";
    return name;
  }
  // A set that was never made gives an empty list, so {} in the expected values covers a missing
  // set and an empty one.
  static std::vector<std::string> Names(const SpriteSet& set) {
    std::vector<std::string> names;
    if (set) {
      for (const auto& s : *set) names.push_back(s.name);
    }
    return names;
  }
  // The pictures the renderer shows over `steps` animation steps.
  static std::vector<std::string> Play(PlayerAnimation& anim, int steps) {
    std::vector<std::string> shown;
    for (int i = 0; i < steps; ++i) {
      // The step comes before the look, so the first name is the picture after one step and not
      // the one that Load showed.
      anim.AnimateSprite();
      shown.push_back(anim.sp->sprite.name);
    }
    return shown;
  }
  std::string saved;
  testing::ScratchFolder folder{"anim"};
  platform::Engine engine;
};

TEST_F(AnimationTest, LayoutsFollowTheNumberOfPictures) {
  // Sheets of 164 and 112 pictures differ here only in the range attack, which the shorter one
  // lacks. With 12 pictures the walk to the left goes there and back, 3, 4, 5, 4, where 36
  // pictures give nine in a row from 9.
  const struct {
    int count;
    std::vector<std::string> idleDown, moveLeft, attackRight, rangeUp;
  } cases[] = {
      {164,
       {"10", "11", "12", "13", "14"},
       {"61", "62", "63", "64", "65", "66", "67", "68", "69"},
       {"106", "107", "108", "109", "110", "111"},
       {"112", "113", "114", "115", "116", "117", "118", "119", "120", "121", "122", "123", "124"}},
      {112,
       {"10", "11", "12", "13", "14"},
       {"61", "62", "63", "64", "65", "66", "67", "68", "69"},
       {"106", "107", "108", "109", "110", "111"},
       {}},
      {105,
       {"10", "11", "12", "13", "14"},
       {"61", "62", "63", "64", "65", "66", "67", "68", "69"},
       {},
       {}},  // too short for a full layout: nothing is read past the end
      {36, {"18"}, {"9", "10", "11", "12", "13", "14", "15", "16", "17"}, {}, {}},
      {12, {"1"}, {"3", "4", "5", "4"}, {}, {}},
      {5, {"1"}, {}, {}, {}},
      {1, {"0"}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    // Load keeps working with this renderer through a pointer, so it is declared before the
    // animation and outlives it.
    platform::SpriteRenderer renderer;
    PlayerAnimation anim;
    anim.Load(&renderer, Sheet(c.count), "Characters");
    EXPECT_EQ(Names(anim.spIdleDown), c.idleDown) << c.count;
    EXPECT_EQ(Names(anim.spMoveLeft), c.moveLeft) << c.count;
    EXPECT_EQ(Names(anim.spAttackRight), c.attackRight) << c.count;
    EXPECT_EQ(Names(anim.spRangeAttackUp), c.rangeUp) << c.count;
    EXPECT_EQ(renderer.sprite.name, c.idleDown.front()) << c.count;
    EXPECT_EQ(anim.currentDir, Directions::Idle);
    EXPECT_EQ(anim.facingDir, Directions::Up);
  }
}

TEST_F(AnimationTest, WalkingPlaysTheSetInALoopAndStoppingKeepsThePicture) {
  platform::SpriteRenderer renderer;
  PlayerAnimation small;
  small.Load(&renderer, Sheet(12), "Characters");
  small.SetDirection(0, 1, false, false);  // the point lies below
  // Eight steps are two full rounds of the four pictures 0, 1, 2, 1.
  EXPECT_EQ(Play(small, 8), (std::vector<std::string>{"0", "1", "2", "1", "0", "1", "2", "1"}));

  PlayerAnimation walk;
  walk.Load(&renderer, Sheet(36), "Characters");
  walk.SetDirection(0, -1, false, false);
  EXPECT_EQ(Play(walk, 3), (std::vector<std::string>{"0", "1", "2"}));
  // Stopping sets the direction to Idle, while the facing still tells which way the walk went.
  walk.SetDirection(0, 0, true, false);
  EXPECT_EQ(walk.currentDir, Directions::Idle);
  EXPECT_EQ(walk.facingDir, Directions::Up);
  EXPECT_EQ(Play(walk, 2), (std::vector<std::string>{"2", "2"}));  // one idle picture: kept

  PlayerAnimation single;
  single.Load(&renderer, Sheet(1), "Characters");
  // A sheet of one picture has no walking sets. The direction changes all the same, and the
  // picture stays.
  single.SetDirection(-1, 0, false, false);
  EXPECT_EQ(single.currentDir, Directions::Right);
  EXPECT_EQ(Play(single, 2), (std::vector<std::string>{"0", "0"}));
}

TEST_F(AnimationTest, DirectionFromAMovementPrefersHorizontal) {
  // A negative vx gives Right and a positive one Left. Any sideways movement wins, even at equal
  // size: (-0.5, -0.5) gives Right. Either stop flag gives Idle and turns a direction walked
  // before into the facing, as Down and Right show, and no movement without a flag changes
  // nothing.
  const struct {
    float vx, vy;
    bool willStop, shouldStop;
    Directions before, dir, facing;
  } cases[] = {
      {-0.5f, -0.5f, false, false, Directions::Idle, Directions::Right, Directions::Right},
      {0.5f, 0.2f, false, false, Directions::Up, Directions::Left, Directions::Left},
      {0.0f, -0.3f, false, false, Directions::Idle, Directions::Up, Directions::Up},
      {0.0f, 0.0005f, true, false, Directions::Down, Directions::Idle, Directions::Down},
      {0.0f, 0.0005f, true, false, Directions::Idle, Directions::Idle, Directions::Up},
      {0.0f, 0.0f, false, false, Directions::Left, Directions::Left, Directions::Left},
      {0.3f, 0.0f, false, true, Directions::Idle, Directions::Idle, Directions::Idle},
      {0.3f, 0.0f, false, true, Directions::Right, Directions::Idle, Directions::Right},
  };
  for (const auto& c : cases) {
    PlayerAnimation anim;
    anim.currentDir = c.before;
    anim.SetDirection(c.vx, c.vy, c.willStop, c.shouldStop);
    EXPECT_EQ(anim.currentDir, c.dir) << c.vx << "," << c.vy;
    EXPECT_EQ(anim.facingDir, c.facing) << c.vx << "," << c.vy;
  }
}

TEST_F(AnimationTest, FacingACellAndFrameTime) {
  platform::SpriteRenderer renderer;
  PlayerAnimation anim;
  anim.Load(&renderer, Sheet(164), "Characters");
  // The first pair is larger by one in both numbers. The signs run opposite to SetDirection, where
  // a positive x gives Left.
  anim.ManageIdleDirection(5, 6, 4, 5);  // up and to the right: horizontal first
  EXPECT_EQ(anim.facingDir, Directions::Right);
  EXPECT_EQ(Names(anim.currentSprites).front(), "15");
  anim.ManageIdleDirection(4, 5, 4, 5);
  EXPECT_EQ(anim.facingDir, Directions::Idle);
  EXPECT_EQ(Names(anim.currentSprites).front(), "15");  // same cell: set unchanged
  // Idle pictures stay three times as long as walking ones, 0.3 against 0.1 seconds.
  EXPECT_FLOAT_EQ(anim.GetSecsPerFrame(), 0.3f);
  anim.SetDirection(1, 0, false, false);
  EXPECT_FLOAT_EQ(anim.GetSecsPerFrame(), 0.1f);
  EXPECT_EQ(anim.GetIdleDown().name, "10");
}

TEST_F(AnimationTest, PicturesStopWhileAModalWindowIsShownAndResumeAfter) {
  // The control has to exist before the lines below set the player and the life through
  // GameControl::control.
  engine.CreateObject("GameControl").AddComponent<GameControl>();
  PlayerInterface& ui = BuildPlayerInterface(engine.SceneRoot());
  platform::Object& walker = engine.CreateObject("walker");
  // The walker stays inactive while it is put together, so that Animated does not start before its
  // sheet is named.
  walker.SetActive(false);
  walker.AddComponent<platform::SpriteRenderer>();
  auto& animated = walker.AddComponent<Animated>();
  animated.characterID = Sheet(12);
  walker.SetActive(true);
  engine.Frame(10'000);  // the sheet loads as the walker starts
  GameControl::control->playerReference = walker.handle();
  animated.anim.SetDirection(0, 1, false, false);
  auto frames = [&](double seconds) {
    // A frame lasts a hundredth of a second, so 0.5 seconds are 50 frames.
    for (int i = 0; i < static_cast<int>(seconds * 100); ++i) engine.Frame(10'000);
    return animated.sp->sprite.name;
  };
  EXPECT_EQ(frames(0.31), "0");  // the first wait was an idle one, three times as long
  ui.HideOrShowDeath(true);
  // Half a second would be five walking pictures; the window holds the first one.
  EXPECT_EQ(frames(0.5), "0");
  ui.HideOrShowDeath(false);
  // One walking wait brings just the next picture, so the time under the window was not saved up.
  EXPECT_EQ(frames(0.1), "1");  // the walk goes on where it stood
  GameControl::control->playerData.currentLife = 0;
  // At no life left the pictures stop as well, without any window.
  EXPECT_EQ(frames(0.5), "1");
}

}  // namespace
}  // namespace quillmoor
