// The pause button of a level and its menu; the game pausing by itself in the background.

#include "ui/pause_menu.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "base/log.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "scenes/scene_chain.hpp"
#include "support/recording_backend.hpp"
#include "support/touch_button.hpp"
#include "ui/sound_switch.hpp"

namespace quillmoor {
namespace {

// A screen that can be sent to the background, as a phone's home button does.
class PhoneBackend : public testing::RecordingBackend {
 public:
  bool inForeground = true;
  bool foreground() const override { return inForeground; }
};

class PauseMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameScenes(engine);
    engine.LoadSceneNow(SceneNames::kStartup2);
    engine.LoadSceneNow(SceneNames::kLevel);
    Frames(5);
    platform::Log::Clear();
  }
  void TearDown() override { platform::AudioDevice::SetPaused(false); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
  // A press and release on the button's middle, as a finger gives them.
  void Touch(const char* name) { testing::TouchButton(engine, name); }
  platform::Vec3 PlayerAt() { return GameControl::control->playerReference->WorldPosition(); }
  PauseMenu& menu() { return *engine.FindFirst<PauseMenu>(); }

  PhoneBackend backend;
  platform::Engine engine{&backend};
};

TEST_F(PauseMenuTest, PauseStopsGameTimeAndTheSoundUntilResume) {
  const platform::Vec3 before = PlayerAt();
  Touch("Pause");
  EXPECT_TRUE(menu().shown());
  EXPECT_TRUE(engine.paused());
  EXPECT_TRUE(platform::AudioDevice::paused());
  // The tap on the pause button was no walk, and nothing moves while the menu is open.
  const double time = engine.clock().seconds();
  Frames(100);
  EXPECT_EQ(engine.clock().seconds(), time);
  EXPECT_EQ(PlayerAt(), before);
  Touch("Resume");
  EXPECT_FALSE(menu().shown());
  EXPECT_FALSE(engine.paused());
  EXPECT_FALSE(platform::AudioDevice::paused());
  Frames(10);
  EXPECT_GT(engine.clock().seconds(), time);
  // Neither tap on the menu reached the level once it went on.
  EXPECT_EQ(PlayerAt(), before);
}

TEST_F(PauseMenuTest, TheSoundSwitchesFlipTheRecordAndShowItAsPictures) {
  Touch("Pause");
  PlayerData& record = GameControl::Record();
  const bool music = record.isMusicOn;
  const bool effects = record.isEffectsOn;
  Touch("Music");
  EXPECT_EQ(record.isMusicOn, !music);
  EXPECT_EQ(record.isEffectsOn, effects);
  EXPECT_EQ(SoundSwitch::Shown(platform::Ui::FindButton(engine.SceneRoot(), "Music")->object()),
            !music);
  Touch("Effects");
  EXPECT_EQ(record.isEffectsOn, !effects);
  EXPECT_EQ(SoundSwitch::Shown(platform::Ui::FindButton(engine.SceneRoot(), "Effects")->object()),
            !effects);
}

TEST_F(PauseMenuTest, BackToMenuLeavesTheLevelAndTheGameGoesOn) {
  Touch("Pause");
  Touch("BackToMenu");
  EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kMainMenu);
  EXPECT_FALSE(engine.paused());
  EXPECT_FALSE(platform::AudioDevice::paused());
}

TEST_F(PauseMenuTest, TheBackgroundPausesTheGameAndItsSoundAndGivesThemBack) {
  const double time = engine.clock().seconds();
  backend.inForeground = false;
  Frames(30);
  EXPECT_EQ(engine.clock().seconds(), time);
  EXPECT_TRUE(platform::AudioDevice::paused());
  backend.inForeground = true;
  Frames(3);
  EXPECT_GT(engine.clock().seconds(), time);
  EXPECT_FALSE(platform::AudioDevice::paused());
  // Paused by the player, coming back from the background keeps it paused.
  Touch("Pause");
  backend.inForeground = false;
  Frames(2);
  backend.inForeground = true;
  Frames(2);
  EXPECT_TRUE(engine.paused());
  EXPECT_TRUE(platform::AudioDevice::paused());
}

// "Report a problem" asks the start-up's writer for the report, and says how it went until the
// menu opens again; without a writer (no start-up) it writes nothing and says so.
TEST_F(PauseMenuTest, ReportSaysWhetherTheReportWasSavedUntilTheMenuOpensAgain) {
  const auto caption = [this] {
    auto* button = platform::Ui::FindButton(engine.SceneRoot(), "Report");
    return button ? button->object().child(0)->GetComponent<platform::Label>()->text : "";
  };
  const struct {
    const char* name;
    std::function<bool()> writer;
    const char* says;
  } cases[] = {
      {"written", [] { return true; }, "Report saved"},
      {"refused", [] { return false; }, "Report not saved"},
      {"no writer", {}, "Report not saved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int asked = 0;
    PauseMenu::writeReport = c.writer ? std::function<bool()>([&] {
      ++asked;
      return c.writer();
    })
                                      : std::function<bool()>{};
    Touch("Pause");
    EXPECT_EQ(caption(), "Report a problem");
    Touch("Report");
    EXPECT_EQ(asked, c.writer ? 1 : 0);
    EXPECT_EQ(caption(), c.says);
    EXPECT_TRUE(engine.paused());  // the menu stays open
    Touch("Resume");
  }
  PauseMenu::writeReport = {};
}

}  // namespace
}  // namespace quillmoor
