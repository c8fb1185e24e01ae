// The "Ending" scene: the journey's figures beside their names, the picture for the screen's
// orientation, its own music, and Continue back to the main menu, with nothing saved on the way.

#include "scenes/ending_scene.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "scenes/scene_chain.hpp"
#include "services/music_manager.hpp"
#include "support/recording_backend.hpp"
#include "support/scratch_folder.hpp"
#include "support/touch_button.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using platform::Files;

class EndingSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousData_ = Files::PersistentDataPath();
    Files::SetPersistentDataPath(data_.string());
    platform::Log::Clear();
    RegisterGameScenes(engine);
    engine.LoadSceneNow(SceneNames::kStartup2);  // the texts, the record and the music
  }
  void TearDown() override { Files::SetPersistentDataPath(previousData_); }

  // The end of a journey of 1 h 02 min: 17 monsters, 12 coins found (3 still held), two of
  // three quests done, 4 defeats.
  void EndAJourney() {
    PlayerData& record = GameControl::control->playerData;
    record.achievements.kills = 17;
    record.achievements.coins = 12;
    record.currentMoney = 3;
    for (const bool done : {true, false, true}) {
      record.quests.emplace_back("quest", "npc", "name", "sentence", "world00", 1);
      record.quests.back().status = done;
    }
    GameControl::control->journey = {3725.0, 4};
    engine.LoadSceneNow(SceneNames::kEnding);
    engine.Frame(platform::GameClock::kFixedStepMicros);
  }
  std::string Background() {
    engine.Draw();
    for (const auto& drawn : backend.screen.sprites) {
      if (drawn.sprite.rfind("ending_scene", 0) == 0) return drawn.sprite;
    }
    return "";
  }

  testing::ScratchFolder data_{"ending"};
  testing::RecordingBackend backend;
  platform::Engine engine{&backend};

 private:
  std::string previousData_;
};

TEST_F(EndingSceneTest, TheFiguresStandBesideTheirNamesAndContinueLeadsToTheMainMenu) {
  backend.screen.size = {1280, 720};
  EndAJourney();
  EXPECT_THAT(
      platform::Ui::VisibleTexts(engine.SceneRoot()),
      ::testing::ElementsAre("The end", ::testing::StartsWith("The Lantern of the Moor"),
                             "Time played", "1 h 02 min", "Monsters beaten", "17", "Coins found",
                             "12", "Quests done", "2", "Defeats", "4", "Continue"));
  EXPECT_EQ(Background(), "ending_scene_wide");
  backend.screen.size = {720, 1280};
  EXPECT_EQ(Background(), "ending_scene_tall");

  testing::TouchButton(engine, "Continue");
  engine.Frame(platform::GameClock::kFixedStepMicros);
  EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kMainMenu);
  EXPECT_FALSE(fs::exists(GameControl::SaveFilePath())) << "the talk before it saved, not this";
  EXPECT_FALSE(fs::exists(Journey::FilePath()));
}

// The ending's own piece follows the level's, and the main menu's track follows it.
TEST_F(EndingSceneTest, ItsOwnPiecePlaysAndTheMenusTrackAfterIt) {
  const auto playing = [] {
    const platform::AudioSource* music = MusicManager::instance->source.get();
    return music && music->clip() ? fs::path(music->clip()->source()).stem().string() : "";
  };
  EndAJourney();
  EXPECT_EQ(playing(), MusicManager::kEnding);
  testing::TouchButton(engine, "Continue");
  engine.Frame(platform::GameClock::kFixedStepMicros);
  ASSERT_EQ(engine.ActiveSceneName(), SceneNames::kMainMenu);
  EXPECT_EQ(playing(), fs::path(MusicManager::instance->music->source()).stem().string());
}

}  // namespace
}  // namespace quillmoor
