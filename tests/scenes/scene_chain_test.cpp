/*
 * Runs the start-up scenes on an Engine by stepping its frames, then checks which scene is active,
 * what was logged and which singletons are left. A test loads a first scene directly, and the
 * moves after it, to the main menu or by Play to the level, happen while frames run. The log, the
 * device language and the static GameControl and LocalizationManager pointers are shared by the
 * whole process. The fixture therefore clears the log before a test and lifts the language
 * override after it.
 */
#include "scenes/scene_chain.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.hpp"
#include "engine/engine.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "localization/localization_manager.hpp"
#include "platform/device.hpp"

namespace quillmoor {
namespace {

using platform::Engine;
using platform::Log;

class SceneChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    RegisterGameScenes(engine);
  }
  void TearDown() override { platform::Device::OverrideLanguageCode(""); }
  // The frame count is cut to a whole number: 0.1 s gives 6 frames, 0.05 s gives 3, and 0.02 s
  // gives 1.
  void RunSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Frame(1'000'000 / 60);
  }
  Engine engine;
};

TEST_F(SceneChainTest, StartsThroughStartup2ToTheMainMenuWithTheLogLinesInOrder) {
  engine.LoadSceneNow(SceneNames::kStartup);
  RunSeconds(0.1);
  EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kMainMenu);
  ASSERT_TRUE(GameControl::control);
  ASSERT_TRUE(LocalizationManager::instance);
  // The list is exact, so an extra line or a swapped pair fails; the prefix matches leave the rest
  // of those lines open.
  EXPECT_THAT(
      Log::Lines(),
      ::testing::ElementsAre(
          "Silent Sign In :False / error : no game services in this build",
          "Application is starting. Locale : English", ::testing::StartsWith("No settings file "),
          ::testing::StartsWith("Data loaded, dictionary contains: "), "localisation is loaded"));
  EXPECT_EQ(LocalizationManager::instance->requestedFile, "localization_en.json");
}

TEST_F(SceneChainTest, LanguageFileFollowsTheDeviceLanguage) {
  const struct {
    const char* code;
    const char* file;
  } cases[] = {{"fr", "localization_fr.json"},
               {"en", "localization_en.json"},
               {"de", "localization_en.json"}};
  for (const auto& c : cases) {
    Engine local;
    RegisterGameScenes(local);
    // The override has to come before the load, because the file name is checked right after it
    // with no frame run. German has no case of its own and falls back to English.
    platform::Device::OverrideLanguageCode(c.code);
    local.LoadSceneNow(SceneNames::kStartup2);
    ASSERT_TRUE(LocalizationManager::instance) << c.code;
    EXPECT_EQ(LocalizationManager::instance->requestedFile, c.file) << c.code;
  }
}

TEST_F(SceneChainTest, PlayButtonReachesTheLevelScene) {
  engine.LoadSceneNow(SceneNames::kStartup);
  RunSeconds(0.1);
  auto* play = platform::Ui::FindButton(engine.SceneRoot(), "Play");
  ASSERT_NE(play, nullptr);
  play->Press();
  RunSeconds(0.05);
  EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kLevel);
  EXPECT_TRUE(GameControl::control);  // the singleton outlives the menu
}

TEST_F(SceneChainTest, ATapOnThePlayButtonClicksIt) {
  engine.LoadSceneNow(SceneNames::kStartup);
  RunSeconds(0.1);
  // The button sits at 50 % across and 65 % down of a 1280x720 screen.
  engine.input().PushTouchDown(0, {640, 468});
  // One frame, enough to deliver the press alone.
  RunSeconds(0.02);
  EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kMainMenu);  // a click is a press and release
  engine.input().PushTouchUp(0, {640, 468});
  RunSeconds(0.05);
  EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kLevel);
}

TEST_F(SceneChainTest, ALaterGameControlDestroysItselfAndTheRecordStays) {
  engine.LoadSceneNow(SceneNames::kStartup);
  RunSeconds(0.1);
  // Kept as a bare address, to prove later that the same object survived and not an equal copy.
  GameControl* singleton = GameControl::control.get();
  singleton->playerData.currentMoney = 42;
  // A game-control object placed in a later scene, and the start-up scene played again.
  auto& extra = engine.CreateObject("GameControl");
  extra.AddComponent<GameControl>();
  // Checked before a frame runs, so the component must mark its object while it is being added.
  EXPECT_TRUE(extra.destroying());
  engine.LoadSceneNow(SceneNames::kStartup2);
  RunSeconds(0.1);
  EXPECT_EQ(GameControl::control.get(), singleton);
  EXPECT_EQ(GameControl::control->playerData.currentMoney, 42);
  int singletons = 0;
  for (std::size_t i = 0; i < engine.PersistentRoot().childCount(); ++i) {
    if (engine.PersistentRoot().child(i)->GetComponent<GameControl>()) ++singletons;
  }
  EXPECT_EQ(singletons, 1);
}

TEST_F(SceneChainTest, Startup2LoadsTheMenuWhetherOrNotTheSignInHasAnswered) {
  // Startup2 alone, with no sign-in ever started, still moves on.
  engine.LoadSceneNow(SceneNames::kStartup2);
  RunSeconds(0.05);
  EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kMainMenu);
  EXPECT_TRUE(Log::Contains("localisation is loaded"));
}

}  // namespace
}  // namespace quillmoor
