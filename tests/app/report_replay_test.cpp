// A player's report replays to where it was made: the game plays as a window would (frames of
// any length, fingers going down and up in frames without a step), the pause menu's "Report a
// problem" writes the play into the data folder, and a headless run of that file alone reaches
// the same record and the same place.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Level 1 to level 2 and into the wolf's fight there: a chest (the gate's key), coins, the
// gate, then taps on the next level, on a small screen where the camera follows the player.
// Frames come as a window's do, uneven (one long enough to drop lag); the pause button in the
// corner is touched with raw events, its finger lifting three frames on.
const char* const kPlay = R"({"draw": false}
{"wait": 0.5}
{"press": "Play"}
{"frames": [8000, 25000, 3000, 40000, 16667, 7000, 31000, 12000, 12000, 9000, 300000, 4000]}
{"tap": [5, 5]}
{"wait": 5}
{"tap": [10, 6]}
{"frames": [33333, 33333, 5000, 5000, 5000, 60000, 16667, 16667, 1000, 26000, 12345]}
{"wait": 4}
{"tap": [15, 9]}
{"wait": 4}
{"tap": [20, 4]}
{"wait": 6}
{"tap": [4, 6]}
{"frames": [7000, 7000, 7000, 7000, 41000, 16667, 16667, 16667, 2500, 50000]}
{"wait": 3}
{"tap": [12, 4]}
{"wait": 2.3}
{"touch": ["down", 4, 30, 30]}
{"frames": [5000]}
{"frames": [5000, 5000]}
{"touch": ["up", 4, 30, 30]}
{"frames": [16667, 8000]}
{"dump": true}
)";

const char* const kOptions = " --seed 77 --size 640x360";

struct Played {
  quillmoor::testing::ProgramRun program;
  std::vector<json> dumps;
};

class ReportReplayTest : public ::testing::Test {
 protected:
  Played Play(const std::string& script, const std::string& arguments) {
    const fs::path path = folder / "script.jsonl";
    std::ofstream(path) << script;
    Played run{
        quillmoor::testing::RunProgram(std::string(QUILLMOOR_GAME_BINARY) +
                                       " --headless --script " + path.string() + " " + arguments),
        {}};
    std::istringstream out(run.program.out);
    for (std::string line; std::getline(out, line);) {
      if (!line.empty()) run.dumps.push_back(json::parse(line));
    }
    return run;
  }
  // A returning player's data folder: a save with coins in it and the fast text speed, as the
  // lines before start-up write them.
  void Prepare(const fs::path& folder) {
    const Played setup = Play(R"({"record": {"currentMoney": 3}})"
                              "\n"
                              R"({"settings": {"textSpeed": "fast"}})"
                              "\n",
                              "--data-dir " + folder.string());
    ASSERT_EQ(setup.program.exitCode, 0) << setup.program.err;
  }
  // The reports in the data folder.
  std::vector<fs::path> Reports() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(data)) {
      if (entry.path().filename().string().rfind("QuillmoorReport-", 0) == 0) {
        found.push_back(entry.path());
      }
    }
    return found;
  }
  // Where a button shown in `dump` has its middle, as "[X, Y]".
  static std::string Middle(const json& dump, const std::string& name) {
    for (const json& entry : dump["layout"]) {
      if (entry["kind"] == "button" && entry["name"] == name) {
        const json& box = entry["box"];
        return "[" + std::to_string(box[0].get<float>() + box[2].get<float>() / 2) + ", " +
               std::to_string(box[1].get<float>() + box[3].get<float>() / 2) + "]";
      }
    }
    return "";
  }

  quillmoor::testing::ScratchFolder folder{"report"};
  fs::path data = folder / "data";
};

TEST_F(ReportReplayTest, AReportReplaysHeadlessToTheSameRecordAndPlace) {
  // Where Report stands in the open pause menu, and the state it will be pressed in.
  Prepare(folder / "first");
  const Played before = Play(kPlay, "--data-dir " + (folder / "first").string() + kOptions);
  ASSERT_EQ(before.program.exitCode, 0) << before.program.err;
  ASSERT_EQ(before.dumps.size(), 1u);
  const json& made = before.dumps[0];
  ASSERT_TRUE(made["paused"].get<bool>());
  // The play did something worth repeating: a level further, coins and a chest's key.
  ASSERT_EQ(made["record"]["currentLevel"], 2);
  ASSERT_GT(made["record"]["currentMoney"].get<int>(), 3);
  ASSERT_EQ(made["settings"]["textSpeed"], "fast");
  const std::string report = Middle(made, "Report");
  ASSERT_FALSE(report.empty());

  // A tap is how a window asks (the report is written in the frame of its release, which the
  // report leaves out); a script's press comes between two frames.
  const std::string asks[] = {R"({"tap_screen": )" + report + "}\n" + R"({"frames": [16667]})",
                              R"({"press": "Report"})"};
  for (const std::string& ask : asks) {
    SCOPED_TRACE(ask);
    fs::remove_all(data);
    Prepare(data);
    const Played play = Play(kPlay + ask + "\n" + R"({"dump": true})" + "\n",
                             "--data-dir " + data.string() + kOptions);
    ASSERT_EQ(play.program.exitCode, 0) << play.program.err;
    ASSERT_EQ(play.dumps.size(), 2u);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(play.program.err.find("Report written to " + reports[0].string()), std::string::npos);
    EXPECT_NE(
        std::find(play.dumps[1]["texts"].begin(), play.dumps[1]["texts"].end(), "Report saved"),
        play.dumps[1]["texts"].end());

    std::ifstream file(reports[0]);
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(text.find(R"({"seed":77})"), std::string::npos);
    EXPECT_NE(text.find(R"({"note":"log: )"), std::string::npos) << "the log's tail";

    // Its own folder and nothing else: the file carries the start's record and settings.
    EXPECT_NE(text.find(R"({"expect":)"), std::string::npos) << "where it was made";
    const Played replay = Play(text, "");
    ASSERT_EQ(replay.program.exitCode, 0) << replay.program.err;  // its expect line was met
    ASSERT_EQ(replay.dumps.size(), 1u);
    const json& again = replay.dumps[0];
    EXPECT_EQ(again["record"], made["record"]);
    EXPECT_EQ(again["settings"], made["settings"]);
    EXPECT_EQ(again["player"]["cell"], made["player"]["cell"]);
    EXPECT_EQ(again["player"]["position"], made["player"]["position"]);
    EXPECT_EQ(again["scene"], made["scene"]);
    EXPECT_EQ(again["time"], made["time"]);
    EXPECT_EQ(again["entities"], made["entities"]);
  }
}

}  // namespace
}  // namespace quillmoor
