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

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The whole of world00, from a new game to the main menu, on the real game and with taps and
// presses only: the script in tests/data/playthrough/world00.jsonl. It prints a dump after the
// quests window of level 1, after every door, in the Bag before the last talk, on the ending and
// on the main menu.
class World00PlaythroughTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder / "data"); }

  std::vector<json> Play() {
    const std::string command =
        std::string(QUILLMOOR_GAME_BINARY) + " --headless --seed 1 --script " +
        std::string(QUILLMOOR_TEST_DATA) + "/playthrough/world00.jsonl --data-dir " +
        (folder / "data").string();
    const auto run = quillmoor::testing::RunProgram(command);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<json> dumps;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) dumps.push_back(json::parse(line));
    }
    return dumps;
  }
  json SaveDump() {
    const std::string command = std::string(QUILLMOOR_TOOLS_BINARY) + " save-dump " +
                                (folder / "data/QuillmoorPlayerData.dat").string();
    const std::string text = quillmoor::testing::RunProgram(command).out;
    return text.empty() ? json() : json::parse(text);
  }
  static bool Shows(const json& dump, const std::string& text) {
    for (const auto& t : dump["texts"]) {
      if (t.get<std::string>().find(text) != std::string::npos) return true;
    }
    return false;
  }
  static const json* QuestOf(const json& record, const std::string& id) {
    for (const auto& q : record["quests"]) {
      if (q["questID"] == id) return &q;
    }
    return nullptr;
  }
  quillmoor::testing::ScratchFolder folder{"playthrough"};
};

// The record as each door has just been passed: the level it led to, the characters unlocked
// (rows of the table, in order) and the codes held. Keys and levers stay with their doors.
struct AtDoor {
  int level;
  const char* characters;  // "1100": Red Riding Hood and Hansel
  std::vector<std::string> codes;
};

TEST_F(World00PlaythroughTest, ANewGameReachesTheEndingAndTheMainMenuThroughEveryLevel) {
  const std::vector<std::string> c1 = {"wolf_tooth"};
  const std::vector<std::string> c2 = {"wolf_tooth", "unlock_character2", "flour_sack"};
  const std::vector<std::string> c4 = {"wolf_tooth", "unlock_character2", "flour_sack",
                                       "honey_cake", "unlock_character3"};
  std::vector<std::string> c5 = c4;
  c5.insert(c5.end(), {"unlock_character4", "horseshoe"});
  std::vector<std::string> c10 = c5;
  c10.push_back("miner_lamp");
  const std::vector<AtDoor> doors = {
      {2, "1000", {}},                     // the garden gate kept its key
      {1, "1000", c1},                     // back with the wolf's tooth
      {2, "1100", c2},                     // Hansel and the flour, from the miller
      {3, "1100", c2},   {4, "1110", c4},  // the mill's key stayed in its door
      {5, "1111", c5},   {6, "1111", c5},  // so did the castle gate's lever
      {7, "1111", c5},   {8, "1111", c5},
      {9, "1111", c5},  // the ice gate's key, the mine's lever
      {10, "1111", c10}, {11, "1111", c10},
      {12, "1111", c10},
  };

  const std::vector<json> dumps = Play();
  ASSERT_EQ(dumps.size(), 1 + doors.size() + 3) << "a dump is missing: the script stopped";
  for (const json& dump : dumps) EXPECT_FALSE(Shows(dump, "NF : ")) << dump["texts"];

  // The goal is set on the first level: the lantern's quest shows among the quests.
  const json& quests = dumps[0];
  EXPECT_EQ(quests["record"]["currentLevel"], 1);
  EXPECT_EQ(quests["windows"], json::parse(R"(["Quests"])"));
  EXPECT_EQ(quests["lists"]["QuestList"], json::parse(R"(["quest_wolf_tooth", "quest_lantern"])"));
  EXPECT_TRUE(Shows(quests, "the goblins have stolen the Lantern of the Moor"));

  for (std::size_t i = 0; i < doors.size(); ++i) {
    const json& dump = dumps[1 + i];
    const json& record = dump["record"];
    const AtDoor& door = doors[i];
    SCOPED_TRACE("door " + std::to_string(i + 1) + ", into level " + std::to_string(door.level));
    EXPECT_EQ(dump["scene"], "Level");
    EXPECT_EQ(record["currentLevel"], door.level);
    std::string unlocked;
    for (std::size_t row = 0; row < 4; ++row)
      unlocked += record["unlockedCharacters"][row] ? '1' : '0';
    EXPECT_EQ(unlocked, door.characters);
    EXPECT_EQ(record["actionCodes"], json(door.codes));
    EXPECT_GT(record["currentLife"].get<float>(), 0.0f);
  }
  // The peddler of level 10 had his three coins: six on the way in, three on the way out.
  EXPECT_EQ(dumps[11]["record"]["currentMoney"], 6);
  EXPECT_EQ(dumps[12]["record"]["currentMoney"], 3);

  // The Bag before the fairy's last words: the tooth, the flour and the horseshoe went to the
  // miller, the grandmother and the miner, whose quests are complete; the record keeps them.
  const json& bag = dumps[dumps.size() - 3];
  EXPECT_EQ(bag["windows"], json::parse(R"(["Inventory"])"));
  EXPECT_EQ(bag["lists"]["ItemsList"], json::parse(R"(["honey_cake", "miner_lamp", "lantern"])"));
  const json& held = bag["record"]["actionCodes"];
  EXPECT_NE(std::find(held.begin(), held.end(), "horseshoe"), held.end());

  // The ending: the journey's figures beside their names, from the record and the journey.
  const json& ending = dumps[dumps.size() - 2];
  EXPECT_EQ(ending["scene"], "Ending");
  EXPECT_EQ(ending["music"], "music_ending");
  const json& record = ending["record"];
  const json* lantern = QuestOf(record, "quest_lantern");
  ASSERT_NE(lantern, nullptr);
  EXPECT_EQ((*lantern)["status"], true);
  EXPECT_EQ(record["actionCodes"].back(), "world00_done");
  int questsDone = 0;
  for (const auto& q : record["quests"]) questsDone += q["status"].get<bool>() ? 1 : 0;
  const double played = ending["journey"]["secondsPlayed"].get<double>();
  EXPECT_GT(played, 5 * 60) << "the journey takes minutes of play";
  EXPECT_LT(played, ending["time"].get<double>());
  EXPECT_EQ(ending["journey"]["defeats"], 0);
  const std::string minutes = std::to_string(static_cast<int>(played) / 60) + " min";
  const std::vector<std::string> figures = {
      "Time played",     minutes,
      "Monsters beaten", std::to_string(record["achievements"]["kills"].get<int>()),
      "Coins found",     std::to_string(record["achievements"]["coins"].get<int>()),
      "Quests done",     std::to_string(questsDone),
      "Defeats",         "0"};
  const auto& texts = ending["texts"];
  const auto from = std::find(texts.begin(), texts.end(), "Time played");
  ASSERT_NE(from, texts.end()) << texts;
  EXPECT_EQ(std::vector<std::string>(from, from + static_cast<long>(figures.size())), figures);
  EXPECT_GT(record["achievements"]["kills"].get<int>(), 0);
  EXPECT_GT(questsDone, 0);

  EXPECT_EQ(dumps.back()["scene"], "MainMenu");
  const json saved = SaveDump();
  ASSERT_TRUE(saved.is_object()) << "the end of the journey is saved";
  EXPECT_EQ(saved["currentLevel"], 12);
  EXPECT_EQ(saved["actionCodes"].back(), "world00_done");
  const json* savedLantern = QuestOf(saved, "quest_lantern");
  ASSERT_NE(savedLantern, nullptr);
  EXPECT_EQ((*savedLantern)["status"], true);
  // The figures the record lacks are kept beside it, as they stood at the end.
  const json journey = json::parse(std::ifstream(folder / "data/QuillmoorJourney.json"));
  EXPECT_NEAR(journey["secondsPlayed"].get<double>(), played, 0.11);
  EXPECT_EQ(journey["defeats"], 0);
}

}  // namespace
