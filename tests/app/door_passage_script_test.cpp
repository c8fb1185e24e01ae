#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_size_cap.hpp"
#include "support/run_program.hpp"
#include "support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using quillmoor::testing::RunProgram;

// Two small levels of world00 over a copy of the game's assets: level 1 holds a chest with an
// iron key and a door locked by it that leads to level 2; level 2 holds the door back.
//
//   level 1            level 2
//   4 . . . . . . .    4 . . . . .
//   3 . . . C . . D    3 . . . . .
//   2 . . . . . . .    2 . . D . .
//   1 . A . . . . .    1 . . . . .
//   0 . . . . . . .    0 . . . . .
//     0 1 2 3 4 5 6 7    0 1 2 3 4
class DoorPassageScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.KeepOnFailure();
    fs::copy(QUILLMOOR_DEFAULT_ASSETS, folder / "assets", fs::copy_options::recursive);
    // The game's own chest when it has one; otherwise the door's frames stand in for it.
    for (const char* ext : {".png", ".json"}) {
      // skip_existing leaves a file that is already there alone, where copy_file would otherwise
      // fail with an exception. The .png and the .json are decided one by one.
      fs::copy_file(folder / ("assets/Objects/Door" + std::string(ext)),
                    folder / ("assets/Objects/Chest" + std::string(ext)),
                    fs::copy_options::skip_existing);
    }
    for (const char* lang : {"en", "fr"}) AddTexts(lang);
    // The door asks for the code that the chest's actionCode gives, so the two strings must stay
    // the same. Both scene fields name level 2, and the first test looks for that pair in the
    // saved text.
    const json door1 = {{"position", {{"x", 7}, {"y", 3}}}, {"objectID", "Door"},
                        {"isInteractible", true},           {"actionCode", ""},
                        {"requirements", {"iron_key"}},     {"phrases", {"_passage_test_locked"}},
                        {"doorName", "_passage_test_door"}, {"nextSceneID", "world00_0002"},
                        {"fromSceneID", "world00_0002"}};
    const json arrival = {{"position", {{"x", 1}, {"y", 1}}},
                          {"objectID", ""},
                          {"isInteractible", false},
                          {"actionCode", ""},
                          {"nextSceneID", ""},
                          {"fromSceneID", ""}};
    const json chest = {{"position", {{"x", 4}, {"y", 3}}},
                        {"objectID", "Chest"},
                        {"isInteractible", true},
                        {"actionCode", "iron_key"},
                        {"contentID", ""}};
    WriteLevel("world00_0001", 8, 5, json::array({chest}), json::array({arrival, door1}));
    // The copy keeps the name, the phrase and the object of the first door. The requirements are
    // emptied because the key is spent on the way in, so a door asking for it would close off the
    // way back.
    json door2 = door1;
    door2["position"] = {{"x", 2}, {"y", 2}};
    door2["requirements"] = json::array();
    door2["nextSceneID"] = "world00_0001";
    door2["fromSceneID"] = "world00_0001";
    WriteLevel("world00_0002", 5, 5, json::array(), json::array({door2}));
  }
  // Reads the whole text file, adds one group and writes it back. The reading stream is a
  // temporary, gone before the file is opened again for writing. Both languages get the same
  // words, so the checks hold in either one.
  void AddTexts(const std::string& lang) {
    const fs::path file = folder / "assets" / ("localization_" + lang + ".json");
    json texts = json::parse(std::ifstream(file));
    texts["groups"].push_back({{"keyGroup", "passage_test"},
                               {"items",
                                {{{"key", "_passage_test_door"}, {"value", "Old door"}},
                                 {{"key", "_passage_test_locked"}, {"value", "Locked tight"}}}}});
    std::ofstream(file) << texts.dump(1);
  }
  // Fills the whole rectangle with tiles of one type, starting at cell 0, 0: 8 by 5 gives 40 tiles
  // and a last column of x = 7, where the first door stands. The id becomes the file name, and it
  // is what a door's nextSceneID must match.
  void WriteLevel(const std::string& id, int width, int height, const json& items,
                  const json& doors) {
    json tiles = json::array();
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < height; ++y) tiles.push_back({{"x", x}, {"y", y}, {"type", "1"}});
    const json level = {
        {"tiles", tiles},       {"decors", json::array()}, {"obstacles", json::array()},
        {"items", items},       {"doors", doors},          {"monsters", json::array()},
        {"npcs", json::array()}};
    std::ofstream(folder / "assets/Levels" / (id + ".json")) << level.dump();
  }

  // Runs the headless game on these script lines; one JSON value per dump.
  // `prefix` goes before the command in the shell (a limit for the run), `extra` after it.
  std::vector<json> Play(const std::vector<std::string>& lines, const std::string& prefix = "",
                         const std::string& extra = "") {
    const fs::path script = folder / "script.jsonl";
    std::ofstream file(script);
    for (const auto& l : lines) file << l << "\n";
    file.close();
    const quillmoor::testing::ProgramRun run = RunProgram(
        prefix + QUILLMOOR_GAME_BINARY + " --headless --script " + script.string() + " --assets " +
        (folder / "assets").string() + " --data-dir " + (folder / "data").string() + " " + extra);
    std::vector<json> dumps;
    std::ofstream(folder / "stderr.txt") << run.err;  // kept with the folder when a test fails
    std::istringstream lines_out(run.out);
    for (std::string line; std::getline(lines_out, line);) {
      if (!line.empty()) dumps.push_back(json::parse(line));
    }
    return dumps;
  }
  static bool Shows(const json& dump, const std::string& text) {
    for (const auto& t : dump["texts"]) {
      if (t.get<std::string>().find(text) != std::string::npos) return true;
    }
    return false;
  }
  static bool Holds(const json& record, const std::string& code) {
    for (const auto& c : record["actionCodes"])
      if (c == code) return true;
    return false;
  }

  quillmoor::testing::ScratchFolder folder{"passage"};
};

TEST_F(DoorPassageScriptTest, ANewGameOpensTheChestIsRefusedThenGoesThroughAndResumesThere) {
  const std::vector<json> first = Play({
      R"({"wait": 0.5})", R"({"press": "Play"})", R"({"wait": 1})", R"({"tap": [7, 3]})",
      R"({"wait": 4})", R"({"dump": true})",         // the locked door speaks
      R"({"press": "Dialog"})", R"({"wait": 0.5})",  // the phrase is typed out: closes
      R"({"tap": [4, 3]})", R"({"wait": 3})", R"({"dump": true})",  // the chest gives the key
      R"({"tap": [7, 3]})", R"({"wait": 4})", R"({"dump": true})",  // through, to level 2
  });
  ASSERT_EQ(first.size(), 3u);
  EXPECT_TRUE(Shows(first[0], "Locked tight")) << first[0]["texts"].dump();
  EXPECT_TRUE(Shows(first[0], "Old door"));
  EXPECT_EQ(first[0]["record"]["currentLevel"], 1);
  EXPECT_TRUE(Holds(first[1]["record"], "iron_key")) << first[1]["record"].dump();
  const json& arrived = first[2];
  EXPECT_EQ(arrived["scene"], "Level");
  EXPECT_EQ(arrived["record"]["currentLevel"], 2);
  EXPECT_EQ(arrived["record"]["previousSceneID"], "world00_0001");
  EXPECT_FALSE(Holds(arrived["record"], "iron_key"));  // the door used it up
  ASSERT_FALSE(arrived["player"].is_null());
  const json& cell = arrived["player"]["cell"];
  // Counts the steps between the player and the door at 2, 2: cell 1, 1 gives 1 + 1 = 2 and
  // passes, cell 4, 3 gives 2 + 1 = 3 and fails.
  EXPECT_LE(std::abs(cell[0].get<int>() - 2) + std::abs(cell[1].get<int>() - 2), 2) << cell.dump();
  for (const json& dump : first) EXPECT_FALSE(Shows(dump, "NF : ")) << dump["texts"].dump();

  const std::string saved = RunProgram(std::string(QUILLMOOR_TOOLS_BINARY) + " save-dump " +
                                       (folder / "data/QuillmoorPlayerData.dat").string())
                                .out;
  // With false as the last argument a failed parse gives a discarded value instead of throwing, so
  // the next line can show what the tool printed.
  const json record = json::parse(saved, nullptr, false);
  ASSERT_FALSE(record.is_discarded()) << saved;
  EXPECT_EQ(record["currentLevel"], 2);
  EXPECT_EQ(record["previousSceneID"], "world00_0001");
  EXPECT_NE(saved.find("Door_world00_0002_x_world00_0002"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Chest_4_3"), std::string::npos) << saved;

  // Level 2 in the first dump, with no tap before it, shows that the save was taken up. The tap on
  // 2, 2 is the door back, which asks for no key.
  const std::vector<json> second = Play({
      R"({"wait": 0.5})", R"({"press": "Play"})", R"({"wait": 1})", R"({"dump": true})",
      R"({"tap": [2, 2]})", R"({"wait": 4})", R"({"dump": true})",  // back to level 1
      R"({"tap": [4, 3]})", R"({"wait": 3})", R"({"dump": true})",  // the chest stays open
  });
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(second[0]["record"]["currentLevel"], 2);
  EXPECT_EQ(second[1]["record"]["currentLevel"], 1);
  EXPECT_EQ(second[1]["record"]["previousSceneID"], "world00_0002");
  EXPECT_FALSE(Holds(second[2]["record"], "iron_key"));  // an open chest gives nothing again
}

TEST_F(DoorPassageScriptTest, ASaveThatCannotBeWrittenIsToldAndThePreviousSaveKept) {
  const std::vector<json> first = Play({
      R"({"wait": 0.5})",
      R"({"press": "Play"})",
      R"({"wait": 1})",
      R"({"tap": [4, 3]})",
      R"({"wait": 3})",
      R"({"tap": [7, 3]})",
      R"({"wait": 4})",
      R"({"dump": true})",
  });
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]["record"]["currentLevel"], 2);
  EXPECT_FALSE(Shows(first[0], "Progress could not be saved"));  // that save was written
  const fs::path save = folder / "data/QuillmoorPlayerData.dat";
  auto bytes = [&] {
    std::ifstream in(save, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = bytes();
  ASSERT_FALSE(before.empty());

  // No file may grow past 512 bytes in the next run, as on a full disk: its save fails.
  ASSERT_GT(before.size(), 512u);
  const std::vector<json> second = Play(
      {
          R"({"wait": 0.5})", R"({"press": "Play"})", R"({"wait": 1})", R"({"tap": [2, 2]})",
          R"({"wait": 4})", R"({"dump": true})",  // back in level 1: the save failed
          R"({"tap": [3, 1]})", R"({"wait": 1})", R"({"dump": true})",  // the notice lets taps by
          R"({"wait": 4})", R"({"dump": true})",                        // and goes after a while
      },
      quillmoor::testing::FileSizeCap::ShellPrefix());
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(second[0]["record"]["currentLevel"], 1);
  EXPECT_TRUE(Shows(second[0], "Progress could not be saved")) << second[0]["texts"].dump();
  EXPECT_EQ(second[1]["player"]["cell"], json::parse("[3, 1]"));
  EXPECT_FALSE(Shows(second[2], "Progress could not be saved"));
  EXPECT_EQ(bytes(), before);  // the save on disk is still the one that reached level 2
}

// A door to a level that cannot be opened (here one with no ground to stand on) lets the player
// through; the game then says so and brings the player back to that door, in the level the
// player came from. The save made at the door holds the refused level: a new start is brought
// back the same way.
TEST_F(DoorPassageScriptTest, ALevelThatCannotBeOpenedIsToldAndThePlayerComesBackToItsDoor) {
  std::ofstream(folder / "assets/Levels/world00_0002.json") << R"({"doors": []})";
  const std::vector<json> first = Play({
      R"({"wait": 0.5})", R"({"press": "Play"})", R"({"wait": 1})", R"({"tap": [4, 3]})",
      R"({"wait": 3})", R"({"tap": [7, 3]})", R"({"wait": 4})", R"({"dump": true})",
      R"({"wait": 4})", R"({"dump": true})",  // the notice goes after a while
  });
  ASSERT_EQ(first.size(), 2u);
  const json& back = first[0];
  EXPECT_EQ(back["scene"], "Level");
  EXPECT_EQ(back["record"]["currentLevel"], 1);
  EXPECT_EQ(back["record"]["previousSceneID"], "world00_0002");
  EXPECT_EQ(back["player"]["cell"], json::parse("[7, 3]"));  // at the door to it
  EXPECT_TRUE(Shows(back, "This level could not be opened")) << back["texts"].dump();
  EXPECT_FALSE(Shows(first[1], "This level could not be opened"));
  const std::string refused =
      "The record's level \"world00_0002\" cannot be built; the player goes back to "
      "world00_0001, where they came from";
  const json& log = back["log"];
  EXPECT_NE(std::find(log.begin(), log.end(), refused), log.end()) << log.dump();

  const std::vector<json> again =
      Play({R"({"wait": 0.5})", R"({"press": "Play"})", R"({"wait": 1})", R"({"dump": true})"}, "",
           "--lang fr");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]["record"]["currentLevel"], 1);
  EXPECT_EQ(again[0]["player"]["cell"], json::parse("[7, 3]"));
  EXPECT_TRUE(Shows(again[0], "Ce niveau n’a pas pu être ouvert")) << again[0]["texts"].dump();
}

}  // namespace
