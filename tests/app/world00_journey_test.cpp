#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A new player's first steps through the shipped world00, on the real game: the garden gate of
// level 1 is locked and says so, its key lies in the chest beside the start, and the gate leads
// to level 2; the save file remembers it all for the next run.
class World00JourneyTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder / "data"); }

  // Runs the game headless on the script; the dumps it printed, one per line.
  std::vector<json> Play(const std::vector<std::string>& lines) {
    std::ofstream script(folder / "script.jsonl");
    for (const auto& l : lines) script << l << "\n";
    script.close();
    const std::string command = std::string(QUILLMOOR_GAME_BINARY) + " --headless --script " +
                                (folder / "script.jsonl").string() + " --data-dir " +
                                (folder / "data").string();
    return Output(command, true);
  }
  json SaveDump() {
    const std::string command = std::string(QUILLMOOR_TOOLS_BINARY) + " save-dump " +
                                (folder / "data/QuillmoorPlayerData.dat").string();
    auto out = Output(command, false);
    return out.empty() ? json() : out[0];
  }
  static std::vector<json> Output(const std::string& command, bool byLine) {
    const std::string text = quillmoor::testing::RunProgram(command).out;
    std::vector<json> values;
    if (!byLine) {
      if (!text.empty()) values.push_back(json::parse(text));
      return values;
    }
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) values.push_back(json::parse(line));
    }
    return values;
  }
  static bool Shows(const json& dump, const std::string& text) {
    for (const auto& t : dump["texts"]) {
      if (t.get<std::string>().find(text) != std::string::npos) return true;
    }
    return false;
  }
  quillmoor::testing::ScratchFolder folder{"journey"};
};

TEST_F(World00JourneyTest, TheChestsKeyOpensTheGardenGateToLevelTwoAndTheNextRunResumesThere) {
  const auto first = Play({
      R"({"wait": 0.5})", R"({"press": "Play"})", R"({"wait": 0.3})", R"({"tap": [20, 4]})",
      R"({"wait": 8})", R"({"dump": true})",  // the gate, still locked
      R"({"press": "Dialog"})", R"({"wait": 8})", R"({"press": "Dialog"})", R"({"wait": 0.3})",
      R"({"tap": [5, 5]})", R"({"wait": 5})", R"({"dump": true})",   // the chest beside the start
      R"({"tap": [20, 4]})", R"({"wait": 6})", R"({"dump": true})",  // the gate, with the key
  });
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0]["record"]["currentLevel"], 1);
  EXPECT_TRUE(Shows(first[0], "The gate is locked."));
  EXPECT_EQ(first[1]["record"]["actionCodes"], json::parse(R"(["key_garden_gate"])"));
  EXPECT_EQ(first[2]["scene"], "Level");
  EXPECT_EQ(first[2]["record"]["currentLevel"], 2);
  EXPECT_EQ(first[2]["player"]["cell"], json::parse("[2, 7]"));  // at the door back to level 1
  for (const auto& dump : first) EXPECT_FALSE(Shows(dump, "NF : ")) << dump["texts"];

  const json saved = SaveDump();
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["currentLevel"], 2);
  EXPECT_EQ(saved["previousSceneID"], "world00_0001");
  EXPECT_EQ(saved["actionCodes"], json::array());  // the key was used up by the gate
  EXPECT_EQ(saved["visitedLevels"][0][0], "world00_0001");
  EXPECT_EQ(saved["visitedLevels"][0][1]["interactedObjects"], json::parse(R"(["Chest_5_5"])"));

  // The next run starts where the last one saved, and the chest back in level 1 stays empty.
  const auto second = Play({
      R"({"wait": 0.5})",
      R"({"press": "Play"})",
      R"({"wait": 0.3})",
      R"({"dump": true})",
      R"({"tap": [2, 7]})",
      R"({"wait": 6})",
      R"({"dump": true})",
      R"({"tap": [5, 5]})",
      R"({"wait": 6})",
      R"({"dump": true})",
  });
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(second[0]["record"]["currentLevel"], 2);
  EXPECT_EQ(second[1]["record"]["currentLevel"], 1);
  EXPECT_EQ(second[1]["player"]["cell"], json::parse("[20, 4]"));  // at the garden gate
  EXPECT_EQ(second[2]["record"]["actionCodes"], json::array());    // nothing more to take
}

// A record that has come into `level` of world00 from `from` with every companion, playing
// Hansel with a full quiver; `extra` adds fields to the record line.
std::string ArrivedAt(int level, int from, const std::string& extra = "") {
  return R"({"record": {"currentLevel": )" + std::to_string(level) +
         R"(, "previousSceneID": "world00_)" + std::string(from < 10 ? "000" : "00") +
         std::to_string(from) +
         R"(", "currentCharacter": 1, "unlockedCharacters": [true, true, true, true, false, )"
         R"(false, false, false, false, false], "ammo": [["projectile_arrow1", 12]])" +
         extra + "}}";
}

// On the frozen lake the key of the ice gate hangs on a skeleton standing on an island: no
// blade reaches it, Hansel's arrows fly over the water, and the key opens the gate to the forest.
TEST_F(World00JourneyTest, HanselShootsTheIslandArcherForTheIceGateKeyAndGoesOnToTheForest) {
  const auto dumps = Play({
      R"({"wait": 0.5})", ArrivedAt(7, 6), R"({"press": "Play"})", R"({"wait": 0.3})",
      R"({"dump": true})",                                            // at the door from the snow
      R"({"tap": [9, 6]})", R"({"wait": 4})", R"({"dump": true})",    // one arrow at the archer
      R"({"tap": [20, 6]})", R"({"wait": 12})", R"({"dump": true})",  // the ice gate
  });
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0]["record"]["currentLevel"], 7);
  EXPECT_EQ(dumps[0]["player"]["cell"], json::parse("[1, 6]"));
  EXPECT_EQ(dumps[1]["player"]["cell"], json::parse("[1, 6]")) << "he shoots from the shore";
  EXPECT_EQ(dumps[1]["record"]["actionCodes"], json::parse(R"(["key_ice_gate"])"));
  EXPECT_EQ(dumps[2]["record"]["currentLevel"], 8);
  EXPECT_EQ(dumps[2]["player"]["cell"], json::parse("[1, 6]"));  // at the door back to the lake
  EXPECT_EQ(dumps[2]["record"]["actionCodes"], json::array());   // the gate kept its key
  for (const auto& dump : dumps) EXPECT_FALSE(Shows(dump, "NF : ")) << dump["texts"];

  const json saved = SaveDump();
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["currentLevel"], 8);
  EXPECT_EQ(saved["previousSceneID"], "world00_0007");
}

// The end of the journey: at the top of the tower the ogre falls to arrows, the chest gives the
// lantern, the lantern fairy's last words complete the quest the moor gave, and the ending,
// the end saved, leads to the main menu.
TEST_F(World00JourneyTest, TheLanternFromTheTowerChestEndsTheJourneyWithTheFairysLastWords) {
  const std::string quest =
      R"(, "quests": [{"questID": "quest_lantern", "npcID": "Grandmother", "npcName": "_elder", )"
      R"("questSentence": "_elder_welcome", "worldFrom": "world00", "levelFrom": 10, )"
      R"("status": false}])";
  // Arrows at the two goblins, then at the ogre standing by the chest; the chest; the fairy. No
  // frame is drawn: nothing is looked at, and drawing would be most of the run's time.
  std::vector<std::string> script = {
      R"({"draw": false})",   R"({"wait": 0.5})",    ArrivedAt(12, 11, quest),
      R"({"press": "Play"})", R"({"wait": 0.3})",    R"({"tap": [7, 4]})",
      R"({"wait": 3})",       R"({"tap": [14, 4]})", R"({"wait": 3})",
      R"({"tap": [11, 8]})",  R"({"wait": 4})",      R"({"dump": true})",
      R"({"tap": [11, 10]})", R"({"wait": 6})",      R"({"dump": true})",
      R"({"tap": [10, 4]})",  R"({"wait": 8})",      R"({"dump": true})",
  };

  // Each box, typed in full by now, closes on a press and the next one is completed at once:
  // the last two phrases; closing the last one brings the ending, whose Continue is pressed.
  for (int box = 0; box < 2; ++box) {
    for (const char* line : {R"({"press": "Dialog"})", R"({"wait": 0.2})", R"({"press": "Dialog"})",
                             R"({"wait": 8})", R"({"dump": true})"}) {
      script.emplace_back(line);
    }
  }
  for (const char* line : {R"({"press": "Dialog"})", R"({"wait": 1})", R"({"dump": true})",
                           R"({"press": "Continue"})", R"({"wait": 1})", R"({"dump": true})"}) {
    script.emplace_back(line);
  }
  const auto dumps = Play(script);
  ASSERT_EQ(dumps.size(), 7u);
  for (const auto& e : dumps[0]["entities"]) EXPECT_NE(e["kind"], "monster") << e;
  EXPECT_EQ(dumps[0]["record"]["currentLife"], 3) << "no monster came near";
  EXPECT_EQ(dumps[1]["record"]["actionCodes"], json::parse(R"(["lantern"])"));
  EXPECT_EQ(dumps[1]["record"]["quests"][0]["status"], false);
  EXPECT_TRUE(Shows(dumps[2], "My lantern! Its light is free again.")) << dumps[2]["texts"];
  EXPECT_EQ(dumps[2]["record"]["quests"][0]["status"], true);
  EXPECT_TRUE(Shows(dumps[3], "the lake is thawing")) << dumps[3]["texts"];
  EXPECT_TRUE(Shows(dumps[4], "Quillmoor will remember you.")) << dumps[4]["texts"];
  EXPECT_EQ(dumps[4]["record"]["actionCodes"], json::parse(R"(["lantern", "world00_done"])"));
  EXPECT_EQ(dumps[5]["scene"], "Ending");
  EXPECT_TRUE(Shows(dumps[5], "The end")) << dumps[5]["texts"];
  EXPECT_EQ(dumps[6]["scene"], "MainMenu");
  for (const auto& dump : dumps) EXPECT_FALSE(Shows(dump, "NF : ")) << dump["texts"];

  const json saved = SaveDump();
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["actionCodes"], json::parse(R"(["lantern", "world00_done"])"));
}

}  // namespace
