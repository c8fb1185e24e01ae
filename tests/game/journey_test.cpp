// The journey's own figures: their file, what a broken one gives, when they are written (with
// the record, and only then), the time counted in levels only, and how the ending shows them.

#include "game/journey.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/engine.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "game/player_data.hpp"
#include "sample_records.hpp"
#include "scenes/scene_chain.hpp"
#include "support/file_size_cap.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using platform::Files;
using platform::Log;

TEST(JourneyTest, WhatAFileGetsWrongCostsOnlyThat) {
  const Journey none;
  const struct {
    const char* text;
    Journey expected;
    const char* problem;  // a part of the problem named; empty: none
  } cases[] = {
      {R"({"secondsPlayed": 754.5, "defeats": 3})", {754.5, 3}, ""},
      {R"({"defeats": 2})", {0.0, 2}, ""},
      {R"({"secondsPlayed": 12, "kills": 9})", {12.0, 0}, ""},  // a key of another version
      {R"({"secondsPlayed": -5, "defeats": 4})", {0.0, 4}, "secondsPlayed"},
      {R"({"secondsPlayed": 30, "defeats": -1})", {30.0, 0}, "defeats below 0"},
      {R"({"secondsPlayed": "long", "defeats": 1})", none, "secondsPlayed"},
      {R"({"secondsPlayed": 30, "defeats": 1)", none, "JSON"},  // cut short
      {"", none, "JSON"},
      {"[]", none, "object"},
  };
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_EQ(Journey::FromJson(c.text, problem), c.expected) << c.text;
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "") << c.text;
    } else {
      EXPECT_THAT(problem, ::testing::HasSubstr(c.problem)) << c.text;
    }
  }
  std::string problem;
  const Journey kept{3725.25, 7};
  EXPECT_EQ(Journey::FromJson(kept.ToJson(), problem), kept);
}

TEST(JourneyTest, TheTimePlayedReadsInWholeUnits) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {0.0, "0 s"},
      {59.99, "59 s"},
      {60.0, "1 min"},
      {3599.0, "59 min"},
      {3600.0, "1 h 00 min"},
      {3600.0 + 5 * 60 + 59, "1 h 05 min"},
      {36.0 * 3600 + 50 * 60, "36 h 50 min"},
      {-4.0, "0 s"},
      {std::nan(""), "0 s"},
      {std::numeric_limits<double>::infinity(), "0 s"},
      {1e300, "888888 h 53 min"},  // the figure stops growing past a century
  };
  for (const auto& c : cases) EXPECT_EQ(PlayedTimeText(c.seconds), c.text) << c.seconds;
}

TEST(JourneyTest, TheFiguresAreTheJourneysAndWhatTheRecordCounts) {
  PlayerData record;
  record.achievements.kills = 9;
  record.achievements.coins = 14;
  record.currentMoney = 3;  // spent the rest: the figure is what was found
  for (const bool done : {true, false, true, true}) {
    record.quests.emplace_back("quest", "npc", "name", "sentence", "world00", 1);
    record.quests.back().status = done;
  }
  const JourneyFigures figures = JourneyFigures::Of(record, Journey{812.0, 2});
  EXPECT_EQ(figures, (JourneyFigures{812.0, 9, 14, 3, 2}));
  EXPECT_EQ(JourneyFigures::Of(PlayerData{}, Journey{}), JourneyFigures{});
}

class JourneyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousFolder_ = Files::PersistentDataPath();
    Files::SetPersistentDataPath(folder_.string());
    Log::Clear();
  }
  void TearDown() override { Files::SetPersistentDataPath(previousFolder_); }

  static Journey Loaded() {
    GameControl control;
    control.Load();
    return control.journey;
  }

  testing::ScratchFolder folder_{"journey"};

 private:
  std::string previousFolder_;
};

TEST_F(JourneyFileTest, TheJourneyIsWrittenWithTheRecordAndReadWithIt) {
  EXPECT_EQ(Journey::FilePath(), folder_.string() + "/QuillmoorJourney.json");
  GameControl control;
  control.playerData = testing::RandomRecord(1);
  control.journey = {100.0, 2};
  control.Save();
  EXPECT_EQ(Loaded(), (Journey{100.0, 2}));

  // A save that fails leaves the journey's file as it was, in step with the save file.
  control.journey = {200.0, 3};
  {
    const testing::FileSizeCap full(64);  // the record is larger; the journey is not
    control.Save();
  }
  ASSERT_TRUE(control.saveFailed);
  EXPECT_EQ(Loaded(), (Journey{100.0, 2}));

  // A journey without its save belongs to no game: a new game starts from nothing.
  fs::remove(GameControl::SaveFilePath());
  EXPECT_EQ(Loaded(), Journey{});
}

TEST_F(JourneyFileTest, ASaveFromBeforeTheJourneyFileStartsItFromNothingWithOneLine) {
  GameControl control;
  control.Save();
  fs::remove(Journey::FilePath());
  Log::Clear();
  EXPECT_EQ(Loaded(), Journey{});
  EXPECT_THAT(Log::Lines(), ::testing::ElementsAre(::testing::StartsWith("No journey file ")));
  Files::WriteAllText(Journey::FilePath(), "{\"defeats\": ");
  Log::Clear();
  EXPECT_EQ(Loaded(), Journey{});
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_THAT(Log::Lines()[0], ::testing::HasSubstr(Journey::FilePath() + " is broken"));
}

// Time in a level counts, at the game's own pace; the menu and a pause do not; a new game
// starts the count again.
TEST_F(JourneyFileTest, TheTimePlayedIsTheTimeSpentInLevels) {
  platform::Engine engine;
  RegisterGameScenes(engine);
  engine.LoadSceneNow(SceneNames::kStartup);
  const auto seconds = [&](double s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.Frame(1'000'000 / 60);
  };
  seconds(2);
  ASSERT_EQ(engine.ActiveSceneName(), SceneNames::kMainMenu);
  const Journey& journey = GameControl::control->journey;
  EXPECT_EQ(journey.secondsPlayed, 0.0);
  platform::Ui::FindButton(engine.SceneRoot(), "Play")->Press();
  seconds(3);
  ASSERT_EQ(engine.ActiveSceneName(), SceneNames::kLevel);
  EXPECT_NEAR(journey.secondsPlayed, 3.0, 0.1);
  engine.SetPaused(true);
  seconds(2);
  EXPECT_NEAR(journey.secondsPlayed, 3.0, 0.1);
  engine.SetPaused(false);
  seconds(1);
  EXPECT_NEAR(journey.secondsPlayed, 4.0, 0.1);
  GameControl::control->NewGame();
  EXPECT_EQ(GameControl::control->journey, Journey{});
}

}  // namespace
}  // namespace quillmoor
