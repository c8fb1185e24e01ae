// A quick click (pressed and released within one frame) on a button is the interface's alone:
// the level never sees it as a tap, whether the button changes the scene or closes a box.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "entities/player_movement.hpp"
#include "game/game_control.hpp"
#include "movement/target.hpp"
#include "platform/device.hpp"
#include "scenes/scene_chain.hpp"
#include "ui/dialog_helper.hpp"

namespace quillmoor {
namespace {

using platform::Vec3;

class QuickClickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Device::OverrideLanguageCode("en");
    RegisterGameScenes(engine);
    engine.LoadSceneNow(SceneNames::kStartup2);
    Run(0.1);
    ASSERT_EQ(engine.ActiveSceneName(), SceneNames::kMainMenu);
  }
  void TearDown() override { platform::Device::OverrideLanguageCode(""); }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Frame(1'000'000 / 60);
  }
  // Down and up on the middle of the shown button `name`, in a frame too short for a step, as a
  // fast screen draws them.
  void QuickClick(const std::string& name) {
    const auto* button = platform::Ui::FindButton(engine.SceneRoot(), name);
    ASSERT_NE(button, nullptr) << name;
    const platform::Rect r = button->object().GetComponent<platform::RectTransform>()->ScreenRect();
    const platform::Vec2 middle{r.x + r.w / 2, r.y + r.h / 2};
    engine.input().PushMouseDown(middle);
    engine.input().PushMouseUp(middle);
    engine.Frame(0);
  }
  PlayerMovement& Player() { return *engine.FindFirst<PlayerMovement>(); }
  Vec3 Where() { return Player().object().WorldPosition(); }

  platform::Engine engine;
};

TEST_F(QuickClickTest, PlayOpensTheLevelWithThePlayerStandingStill) {
  QuickClick("Play");
  ASSERT_EQ(engine.ActiveSceneName(), SceneNames::kLevel);
  Run(0.05);
  const Vec3 start = Where();
  Run(1.0);
  EXPECT_EQ(Where(), start);
  EXPECT_FALSE(Player().HasClicked());
}

TEST_F(QuickClickTest, ClosingTheDialogBoxDoesNotWalkThePlayerUnderIt) {
  QuickClick("Play");
  Run(0.5);
  const Vec3 start = Where();
  DialogHelper::ShowDialog({}, "_garden_gate", "_garden_gate_locked", nullptr);
  QuickClick("Dialog");  // completes the text
  Run(0.1);
  QuickClick("Dialog");  // closes the box
  ASSERT_EQ(platform::Ui::FindButton(engine.SceneRoot(), "Dialog"), nullptr);
  Run(1.0);
  EXPECT_EQ(Where(), start);
  EXPECT_FALSE(Player().HasClicked());
}

}  // namespace
}  // namespace quillmoor
