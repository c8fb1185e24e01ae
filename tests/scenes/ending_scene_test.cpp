// The "Ending" scene: the journey's figures beside their names, the picture for the screen's
// orientation, its own music once the piece is there (the usual track until then), and Continue
// back to the main menu, with nothing saved on the way.

#include "scenes/ending_scene.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/resources.hpp"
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

// The ending's piece plays in place of the track once its file is among the sounds; until then
// the usual track plays, and the log says why. The assets are the game's, the sounds linked one
// by one, so that a piece can be added for one case.
TEST_F(EndingSceneTest, ItsOwnPiecePlaysOnceThereAndTheUsualTrackUntilThen) {
  const testing::ScratchFolder assets("ending-assets");
  const fs::path shipped = QUILLMOOR_DEFAULT_ASSETS;
  for (const auto& entry : fs::directory_iterator(shipped)) {
    if (entry.path().filename() != "Sounds") {
      fs::create_symlink(entry.path(), assets / entry.path().filename());
    }
  }
  fs::create_directories(assets / "Sounds");
  for (const auto& entry : fs::directory_iterator(shipped / "Sounds")) {
    fs::create_symlink(entry.path(), assets / "Sounds" / entry.path().filename());
  }
  const std::string previous = Files::AssetsFolder();
  Files::SetAssetsFolder(assets.string());
  for (const bool piece : {false, true}) {
    SCOPED_TRACE(piece ? "with the piece" : "without it");
    if (piece)
      fs::create_symlink(shipped / "Sounds/coin_1.wav", assets / "Sounds/music_ending.wav");
    platform::AudioClip::ClearCache();
    platform::Log::Clear();
    EndAJourney();
    const platform::AudioSource* music = MusicManager::instance->source.get();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->clip(), nullptr);
    EXPECT_EQ(fs::path(music->clip()->source()).filename(),
              piece ? "music_ending.wav" : "music.wav");
    EXPECT_EQ(platform::Log::Contains("No music Sounds/music_ending yet: the usual music plays"),
              !piece);
  }
  Files::SetAssetsFolder(previous);
  platform::AudioClip::ClearCache();
}

}  // namespace
}  // namespace quillmoor
