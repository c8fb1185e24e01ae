// quillmoor-tools level-check, run as a level designer runs it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;

struct Checked {
  int exitCode = -1;
  std::vector<std::string> lines;
};

Checked LevelCheck(const std::vector<std::string>& files) {
  std::string command = std::string(QUILLMOOR_TOOLS_BINARY) + " level-check";
  for (const auto& f : files) command += " " + f;
  const quillmoor::testing::ProgramRun run =
      quillmoor::testing::RunProgram(command, quillmoor::testing::Errors::IntoOut);
  return {run.exitCode, run.Lines()};
}

std::string Fixture(const char* name) {
  return std::string(QUILLMOOR_TEST_DATA) + "/levels/" + name;
}

TEST(LevelCheck, TheShippedLevelsPass) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(fs::path(QUILLMOOR_DEFAULT_ASSETS) / "Levels")) {
    files.push_back(entry.path().string());
  }
  ASSERT_GE(files.size(), 3u);
  const Checked result = LevelCheck(files);
  EXPECT_EQ(result.exitCode, 0);
  ASSERT_EQ(result.lines.size(), 1u) << result.lines.front();
  EXPECT_EQ(result.lines[0], std::to_string(files.size()) + " files checked, 0 problems");
}

TEST(LevelCheck, EveryProblemOfABrokenLevelHasItsLine) {
  const std::string file = Fixture("world09_0001.json");
  const Checked result = LevelCheck({file});
  EXPECT_EQ(result.exitCode, 1);
  const std::vector<std::string> expected = {
      "tiles[6]: the tile type \"999\" names no tile",
      "tiles[7]: the tile type 102 (Obs_Water) is not a ground tile",
      "tiles[8]: the cell (2, 0) was already painted by tiles[2]; only the later one shows",
      "decors[0]: the tile type 1 (Ground_Grass) is not a decoration tile",
      "backgroundMin: the tile type \"102\" is not a background tile",
      "items[0] (Chest): stands on the cell (3, 5), which has no ground",
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one line, split to fit
      "doors[0]: the level world09_0002 has no door back here (no door with fromSceneID "
      "world09_0001): a player coming from here arrives elsewhere",
      "doors[1]: nextSceneID world09_0042 names no level file (world09_0042.json)",
      "doors[2]: nextSceneID \"Levels/.._0001\" is not a level ID (world name, \"_\", level "
      "number) inside the Levels folder",
      "doors[3]: fromSceneID world09_0077 names no level file",
      "doors[3]: nextSceneID \"nowhere\" is not a level ID (world name, \"_\", level number) "
      "inside the Levels folder",
      "monsters[0] (Wolf): has no route (pathToFollow): it is not placed on the level",
      "monsters[0] (Wolf): its pictures Characters/Wolf are missing: it would not show",
      "monsters[0] (Wolf): attackSpeed 0 leaves no pause between attacks: the game makes it 2 s",
      "monsters[0] (Wolf): attackID \"\" names no picture under Attacks/: its attacks would not "
      "show",
      "npcs[0] (Granny): route cell 1 (4, 0) is an obstacle (Obs_Water)",
      "npcs[0] (Granny): route cell 2 (4, 1) has no ground",
      "npcs[0] (Granny): its pictures Characters/Granny are missing: it would not show",
      "doors[0] (to world09_0002): no walk from where the player arrives ends beside it (no free "
      "cell beside (0, 0) can be walked to)",
  };
  std::vector<std::string> lines;
  for (const auto& e : expected) lines.push_back(file + ": " + e);
  lines.push_back("1 file checked, 19 problems");
  EXPECT_EQ(result.lines, lines);
}

TEST(LevelCheck, ALevelTooLargeForTheGameIsNamedWithItsBounds) {
  // One tile far from the others, and a background over the whole range of cell numbers.
  const std::string file = Fixture("world09_0006.json");
  const Checked result = LevelCheck({file});
  EXPECT_EQ(result.exitCode, 1);
  const std::vector<std::string> expected = {
      file +
          ": its tiles span (0, 0) to (6000, 6000), 6001 x 6001 cells: more than a level can "
          "hold (2097152 with one more column and row); the game refuses it",
      file +
          ": backgroundMin: the background of 4294967296 x 4294967296 cells is more than a "
          "level can hold",
      // The fixtures' world09_0001 leads nowhere a player can walk to.
      file +
          ": no player gets here: the level is never reached from world09_0001 with what the "
          "levels on the way give",
      "1 file checked, 3 problems"};
  EXPECT_EQ(result.lines, expected);
}

// A villager's and a door's texts are keys that both language files must hold, those of the
// level's own assets folder; the characters' pictures are looked for there too.
TEST(LevelCheck, CharacterAndDoorTextsMustBeInBothLanguages) {
  quillmoor::testing::ScratchFolder assets("level-check");
  const char* texts = R"({"groups": [{"keyGroup": "g", "items": [)";
  assets.Write("localization_en.json", std::string(texts) +
                                           R"({"key": "_both", "value": "Hello"},
      {"key": "_english", "value": "Only here"}]}]})");
  assets.Write("localization_fr.json", std::string(texts) +
                                           R"({"key": "_both", "value": "Bonjour"},
      {"key": "_french", "value": "Ici seulement"}]}]})");
  assets.Write("Folk/Elf.png", "");
  assets.Write("Monsters/Imp.png", "");
  assets.Write("Attacks/Blow_black.png", "");
  const std::string file = assets
                               .Write("Levels/world08_0001.json", R"({
    "tiles": [{"x": 0, "y": 0, "type": "1"}, {"x": 1, "y": 0, "type": "1"}],
    "doors": [{"position": {"x": 0, "y": 0}, "doorName": "_both",
               "phrases": ["_both", "_french", ""]}],
    "monsters": [{"characterID": "Imp", "characterType": "Monsters", "attackID": "Blow_black",
                  "pathToFollow": [{"x": 1, "y": 0}]}],
    "npcs": [{"characterID": "Elf", "characterType": "Folk", "npcName": "_english",
              "phrases": ["_both", "", "_nowhere"], "pathToFollow": [{"x": 1, "y": 0}]}]
  })")
                               .string();
  const Checked result = LevelCheck({file});
  const std::vector<std::string> expected = {
      file + ": doors[0]: phrases[1] \"_french\" is missing from the English file",
      file + ": npcs[0] (Elf): npcName \"_english\" is missing from the French file",
      file + ": npcs[0] (Elf): phrases[2] \"_nowhere\" is in neither language file",
      "1 file checked, 3 problems",
  };
  EXPECT_EQ(result.lines, expected);
  EXPECT_EQ(result.exitCode, 1);
}

// A picture name that would leave its folder is named; the game shows the default picture. The
// pictures it would reach are there, so only the name itself can be the problem.
TEST(LevelCheck, PictureNamesThatLeaveTheirFolderAreNamed) {
  quillmoor::testing::ScratchFolder assets("level-check");
  const char* texts = R"({"groups": [{"keyGroup": "g", "items": []}]})";
  assets.Write("localization_en.json", texts);
  assets.Write("localization_fr.json", texts);
  assets.Write("Monsters/Imp.png", "");
  assets.Write("Attacks/Blow_black.png", "");
  const std::string file = assets
                               .Write("Levels/world08_0001.json", R"({
    "tiles": [{"x": 0, "y": 0, "type": "1"}, {"x": 1, "y": 0, "type": "1"}],
    "doors": [{"position": {"x": 0, "y": 0}}],
    "monsters": [{"characterID": "Imp", "characterType": "Objects/../Monsters",
                  "attackID": "../Attacks/Blow_black", "pathToFollow": [{"x": 1, "y": 0}]}]
  })")
                               .string();
  const Checked result = LevelCheck({file});
  EXPECT_THAT(result.lines,
              testing::IsSupersetOf(
                  {file + ": monsters[0].characterType \"Objects/../Monsters\" is not a plain "
                          "picture name: it holds \"..\"; the game uses the default picture",
                   file + ": monsters[0].attackID \"../Attacks/Blow_black\" is not a plain picture "
                          "name: it holds \"..\"; the game uses the default picture"}));
  EXPECT_EQ(result.exitCode, 1);
}

// Between two route cells a character glides straight on: every cell it passes over must be one
// a walker can enter. A line through a corner passes over neither cell beside it, and a door
// opens its cell even on an obstacle.
TEST(LevelCheck, ARouteAcrossCellsAWalkerCannotEnterIsNamed) {
  quillmoor::testing::ScratchFolder assets("level-check");
  const char* texts = R"({"groups": [{"keyGroup": "g", "items": []}]})";
  assets.Write("localization_en.json", texts);
  assets.Write("localization_fr.json", texts);
  assets.Write("Monsters/Ogre.png", "");
  assets.Write("Folk/Elf.png", "");
  assets.Write("Attacks/Blow_black.png", "");
  // Rows 0 to 6 of ground, seven cells wide, but for (3, 5); lava at (2, 0) and (3, 0); walls
  // at (5, 1) and (4, 2), the corners of the diagonal from (4, 1) to (6, 3); a fence under the
  // door at (5, 5); a torch at (1, 4).
  std::string tiles;
  for (int y = 0; y <= 6; ++y) {
    for (int x = 0; x <= 6; ++x) {
      if (x == 3 && y == 5) continue;
      tiles += std::string(tiles.empty() ? "" : ", ") + R"({"x": )" + std::to_string(x) +
               R"(, "y": )" + std::to_string(y) + R"(, "type": "1"})";
    }
  }
  const std::string file = assets
                               .Write("Levels/world08_0001.json", R"({"tiles": [)" + tiles + R"(],
    "obstacles": [{"x": 2, "y": 0, "type": "101"}, {"x": 3, "y": 0, "type": "101"},
                  {"x": 5, "y": 1, "type": "137"}, {"x": 4, "y": 2, "type": "137"},
                  {"x": 5, "y": 5, "type": "115"}],
    "items": [{"position": {"x": 1, "y": 4}, "objectID": "Torch"}],
    "doors": [{"position": {"x": 5, "y": 5}}],
    "monsters": [
      {"characterID": "Ogre", "characterType": "Monsters", "attackID": "Blow_black",
       "pathToFollow": [{"x": 0, "y": 0}, {"x": 5, "y": 0}]},
      {"characterID": "Ogre", "characterType": "Monsters", "attackID": "Blow_black",
       "pathToFollow": [{"x": 4, "y": 1}, {"x": 6, "y": 3}, {"x": 6, "y": 5}, {"x": 4, "y": 5}]}],
    "npcs": [{"characterID": "Elf", "characterType": "Folk",
              "pathToFollow": [{"x": 0, "y": 4}, {"x": 3, "y": 4}, {"x": 3, "y": 6}]}]
  })")
                               .string();
  const Checked result = LevelCheck({file});
  const std::vector<std::string> expected = {
      file +
          ": monsters[0] (Ogre): walks from route cell 0 (0, 0) to route cell 1 (5, 0) across "
          "(2, 0) (Obs_Lava), (3, 0) (Obs_Lava), where a walker cannot go",
      file +
          ": npcs[0] (Elf): walks from route cell 0 (0, 4) to route cell 1 (3, 4) across (1, 4) "
          "(Torch), where a walker cannot go",
      file +
          ": npcs[0] (Elf): walks from route cell 1 (3, 4) to route cell 2 (3, 6) across (3, 5) "
          "(no ground), where a walker cannot go",
      "1 file checked, 3 problems",
  };
  EXPECT_EQ(result.lines, expected);
  EXPECT_EQ(result.exitCode, 1);
}

TEST(LevelCheck, ACellHoldingMoreThingsThanTheGameDrawsIsNamed) {
  quillmoor::testing::ScratchFolder assets("level-check");
  const char* texts = R"({"groups": [{"keyGroup": "g", "items": []}]})";
  assets.Write("localization_en.json", texts);
  assets.Write("localization_fr.json", texts);
  std::string doors;
  for (int i = 0; i < 17; ++i)
    doors += std::string(i > 0 ? ", " : "") + R"({"position": {"x": 0, "y": 0}})";
  const std::string file =
      assets
          .Write("Levels/world08_0001.json",
                 R"({"tiles": [{"x": 0, "y": 0, "type": "1"}], "doors": [)" + doors + "]}")
          .string();
  const Checked result = LevelCheck({file});
  EXPECT_THAT(result.lines, testing::Contains(file + ": cell (0, 0) holds 17 things, more than "
                                                     "the 16 a cell may hold; the game keeps "
                                                     "them all but draws only the first 16"));
  EXPECT_EQ(result.exitCode, 1);
}

TEST(LevelCheck, FilesThatAreNoLevelsAreNamed) {
  const struct {
    const char* file;
    const char* says;
  } cases[] = {
      {"world09_0003.json", ": not valid JSON ("},
      {"world09_0004.json", ": tiles[0].x: should be a 32-bit integer, found a text"},
      {"world09_0004.json", ": doors[0].open: should be a boolean, found a text"},
      {"world09_5.json", ": the game never reads this file"},
      {"world09_0099.json", ": cannot read the file"},
  };
  for (const auto& c : cases) {
    const Checked result = LevelCheck({Fixture(c.file)});
    EXPECT_EQ(result.exitCode, 1) << c.file;
    bool found = false;
    for (const auto& line : result.lines) {
      if (line.rfind(Fixture(c.file) + c.says, 0) == 0) found = true;
    }
    EXPECT_TRUE(found) << c.file << " should say " << c.says;
  }
  // A sound file: only its place in the fixtures' world, which no walk reaches, is said.
  EXPECT_EQ(LevelCheck({Fixture("world09_0002.json")}).lines,
            (std::vector<std::string>{
                Fixture("world09_0002.json") +
                    ": no player gets here: the level is never reached from world09_0001 with "
                    "what the levels on the way give",
                "1 file checked, 1 problem"}));
  EXPECT_EQ(LevelCheck({}).exitCode, 2);
}

// A level file that is a pipe nobody writes into is named as unreadable, at once.
TEST(LevelCheck, ALevelThatIsAPipeIsNamedWithoutWaiting) {
  quillmoor::testing::ScratchFolder assets("level-check");
  const fs::path pipe = assets / "Levels" / "world08_0001.json";
  fs::create_directories(pipe.parent_path());
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const Checked result = LevelCheck({pipe.string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.lines,
              testing::Contains(pipe.string() + ": cannot read the file (not a regular file)"));
}

std::vector<std::string> LevelsOf(const fs::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder / "Levels")) {
    files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A world as a designer ships it, with its texts and its map: three levels, a gate whose key
// lies in a chest before it, a passage that the character found on the way opens.
TEST(LevelCheck, AWorldThatCanBePlayedThroughPasses) {
  const fs::path folder = fs::path(QUILLMOOR_TEST_DATA) / "designer" / "good";
  const Checked result = LevelCheck(LevelsOf(folder));
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.lines, std::vector<std::string>{"3 files checked, 0 problems"});
}

// The same world with the faults a designer makes: a wall between the arrival and a door and a
// chest, a key behind the door it opens, a passage and a rock for characters not unlocked yet,
// a text missing in French, levels no one reaches, and a map with two levels in one place, a
// level without its file, one level twice and one level file missing.
TEST(LevelCheck, TheWayThroughAWorldItsTextsAndItsMapAreChecked) {
  const fs::path folder = fs::path(QUILLMOOR_TEST_DATA) / "designer" / "broken";
  const std::string levels = (folder / "Levels").string() + "/";
  const std::string map = (folder / "Map" / "worlds.json").string() + ": ";
  const Checked result = LevelCheck(LevelsOf(folder));
  EXPECT_EQ(result.exitCode, 1);
  const std::vector<std::string> expected = {
      levels +
          "world07_0001.json: doors[1]: phrases[0] \"_w7_gate_locked\" is missing from the French "
          "file",
      levels +
          "world07_0001.json: doors[1] (to world07_0002): is locked by key_w7_inside, which "
          "no chest, character or door reached before it gives",
      levels +
          "world07_0001.json: doors[2] (to world07_0002): only a character with "
          "CreatePassages opens it, and none is unlocked by then",
      levels +
          "world07_0001.json: doors[3] (to world07_0002): no walk from where the player "
          "arrives ends beside it (no free cell beside (7, 1) can be walked to)",
      levels +
          "world07_0001.json: items[0] (Chest): no walk from where the player arrives ends "
          "beside it (no free cell beside (5, 1) can be walked to)",
      levels +
          "world07_0001.json: items[1] (Rock): only a character with BreakObstacles breaks "
          "it, and none is unlocked by then",
      levels +
          "world07_0002.json: no player gets here: the level is never reached from "
          "world07_0001 with what the levels on the way give",
      levels +
          "world07_0003.json: no player gets here: the level is never reached from "
          "world07_0001 with what the levels on the way give",
      map +
          "worlds[0].levels[1]: world07_0002 stands at (0, 0), where levels[0] stands "
          "already: the map cannot show both",
      map + "worlds[0].levels[1]: groundType \"Obs_Water\" is not a ground tile",
      map + "worlds[0].levels[2]: world07_0009 has no level file (world07_0009.json)",
      map +
          "worlds[0].levels[3]: world07_0001 is on the map already, as levels[0]; the map "
          "shows only that one",
      map + "world07_0003 has a level file but no place on the map",
      "3 files checked, 13 problems",
  };
  EXPECT_EQ(result.lines, expected);
}

// A world map the game cannot read shows as an empty map: one line says why, and nothing of
// it is checked further.
TEST(LevelCheck, AWorldMapTheGameCannotReadIsNamed) {
  const fs::path good = fs::path(QUILLMOOR_TEST_DATA) / "designer" / "good";
  quillmoor::testing::ScratchFolder copy("level-check");
  fs::copy(good, copy.path(), fs::copy_options::recursive);
  copy.Write("Map/worlds.json", R"({"worlds": [{"levels": [{"levelNumber": 1, "x": "one"}]}]})");
  const Checked result = LevelCheck(LevelsOf(copy.path()));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.lines,
            (std::vector<std::string>{
                copy.Path("Map/worlds.json") +
                    ": worlds[0].levels[0].x: should be a 32-bit integer, found a text: the game "
                    "shows an empty world map",
                "3 files checked, 1 problem"}));
}

// A level placed past the bound the tools keep to, far from the others: the map would draw only
// a part of its world.
TEST(LevelCheck, AMapLevelFartherThanTheBoundIsNamed) {
  const fs::path good = fs::path(QUILLMOOR_TEST_DATA) / "designer" / "good";
  quillmoor::testing::ScratchFolder copy("level-check");
  fs::copy(good, copy.path(), fs::copy_options::recursive);
  copy.Write("Map/worlds.json", R"({"worlds": [{"worldName": "world08", "levels": [
      {"levelNumber": 1, "groundType": "Ground_Grass", "x": 0, "y": 0},
      {"levelNumber": 2, "groundType": "Ground_Grass", "x": 0, "y": 100000},
      {"levelNumber": 3, "groundType": "Ground_Grass", "x": -2147483648, "y": 1}]}]})");
  const Checked result = LevelCheck(LevelsOf(copy.path()));
  EXPECT_EQ(result.exitCode, 1);
  const std::string map = copy.Path("Map/worlds.json") + ": worlds[0].levels[";
  EXPECT_EQ(result.lines,
            (std::vector<std::string>{
                map + "1]: world08_0002 stands at (0, 100000), farther than 10000 from the "
                      "origin: the map shows only a part of such a world",
                map + "2]: world08_0003 stands at (-2147483648, 1), farther than 10000 from the "
                      "origin: the map shows only a part of such a world",
                "3 files checked, 2 problems"}));
}

// The shipped world, changed as a designer might by mistake, in a copy of the game's data.
class ShippedWorldEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(QUILLMOOR_DEFAULT_ASSETS, copy_.path(), fs::copy_options::recursive);
  }

  void Edit(const std::string& level, const std::function<void(nlohmann::json&)>& change) {
    const fs::path file = copy_ / "Levels" / (level + ".json");
    std::ifstream in(file);
    nlohmann::json document = nlohmann::json::parse(in);
    in.close();
    change(document);
    std::ofstream(file) << document.dump(1);
  }
  // The problem lines said about one level, without the file name.
  std::vector<std::string> ProblemsOf(const Checked& result, const std::string& level) {
    const std::string prefix = (copy_ / "Levels" / (level + ".json")).string() + ": ";
    std::vector<std::string> lines;
    for (const std::string& line : result.lines) {
      if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
    }
    return lines;
  }

  quillmoor::testing::ScratchFolder copy_{"level-check"};
};

nlohmann::json& ItemGiving(nlohmann::json& level, const std::string& code) {
  for (nlohmann::json& item : level["items"]) {
    if (item.value("actionCode", "") == code) return item;
  }
  throw std::runtime_error("no item gives " + code);
}

TEST_F(ShippedWorldEdit, AKeyPutBehindItsDoorStrandsThePlayer) {
  nlohmann::json chest;
  Edit("world00_0001", [&](nlohmann::json& level) {
    chest = ItemGiving(level, "key_garden_gate");
    level["items"].erase(0);  // the key's chest comes first
  });
  Edit("world00_0002", [&](nlohmann::json& level) {
    chest["position"] = {{"x", 10}, {"y", 6}};
    level["items"].push_back(chest);
  });
  const Checked result = LevelCheck(LevelsOf(copy_.path()));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(ProblemsOf(result, "world00_0001"),
            std::vector<std::string>{"doors[1] (to world00_0002): is locked by key_garden_gate, "
                                     "which no chest, character or door reached before it gives"});
  EXPECT_EQ(ProblemsOf(result, "world00_0006"),
            std::vector<std::string>{"no player gets here: the level is never reached from "
                                     "world00_0001 with what the levels on the way give"});
}

TEST_F(ShippedWorldEdit, ThePassageNeedsItsCharacterUnlockedBeforeIt) {
  Edit("world00_0004", [&](nlohmann::json& level) {
    nlohmann::json& dwarf = ItemGiving(level, "unlock_character4");
    dwarf["actionCode"] = "coin";
  });
  const Checked result = LevelCheck(LevelsOf(copy_.path()));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(ProblemsOf(result, "world00_0004"),
            std::vector<std::string>{"doors[1] (to world00_0005): only a character with "
                                     "CreatePassages opens it, and none is unlocked by then"});
}

// The key of the ice gate is held by a skeleton on an island of the frozen lake: only an
// archer gets it, so without Hansel the gate stays shut and the world ends at the lake.
TEST_F(ShippedWorldEdit, TheIslandArchersKeyNeedsHanselsArrows) {
  Edit("world00_0001", [](nlohmann::json& level) {
    for (auto& code : level["npcs"][0]["actionCodes"]) {
      if (code == "unlock_character2") code = "";
    }
  });
  const Checked result = LevelCheck(LevelsOf(copy_.path()));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(ProblemsOf(result, "world00_0007"),
            std::vector<std::string>{"doors[1] (to world00_0008): is locked by key_ice_gate, "
                                     "which no chest, character or door reached before it gives"});
  EXPECT_EQ(ProblemsOf(result, "world00_0008").size(), 1u);
}

// Hansel's arrows are counted, two for each hit a monster takes, since an arrow shot at a
// monster on the move often misses: the island's skeleton (one hit) asks for two, and the lake
// itself has three. A tougher skeleton, or no arrow on the way, keeps the ice gate's key on the
// island.
TEST_F(ShippedWorldEdit, TheIslandArcherTakesTwoArrowsAHitFoundOnTheWay) {
  const auto dropArrows = [this](const std::vector<std::string>& levels) {
    for (const std::string& level : levels) {
      Edit(level, [](nlohmann::json& l) {
        for (auto& item : l["items"]) {
          if (item.value("actionCode", "").find("projectile") != std::string::npos) {
            item["actionCode"] = "coin";
          }
        }
      });
    }
  };
  const auto skeletonLife = [this](float life) {
    Edit("world00_0007", [&](nlohmann::json& l) {
      for (auto& monster : l["monsters"]) {
        if (monster["actionCode"] == "key_ice_gate") monster["life"] = life;
      }
    });
  };
  const std::vector<std::string> locked = {
      "doors[1] (to world00_0008): is locked by key_ice_gate, which no chest, character or door "
      "reached before it gives"};
  dropArrows({"world00_0002", "world00_0005", "world00_0006"});
  EXPECT_EQ(ProblemsOf(LevelCheck(LevelsOf(copy_.path())), "world00_0007"),
            std::vector<std::string>{})
      << "the lake's three arrows are enough for two";
  skeletonLife(4.0f);  // two hits of Hansel's: four arrows
  EXPECT_EQ(ProblemsOf(LevelCheck(LevelsOf(copy_.path())), "world00_0007"), locked);
  skeletonLife(2.0f);
  dropArrows({"world00_0007"});
  const Checked result = LevelCheck(LevelsOf(copy_.path()));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(ProblemsOf(result, "world00_0007"), locked);
}

// A breakable thing holds the code its level gives it: the mine door's lever moved into the
// forest's rock still opens the way, and is missed once the rock holds a coin instead.
TEST_F(ShippedWorldEdit, ABreakableThingsFixedCodeCountsOnTheWay) {
  const struct {
    const char* rockHolds;
    std::vector<std::string> says;
  } cases[] = {
      {"lever_mine_door", {}},
      {"coin",
       {"doors[1] (to world00_0009): is locked by lever_mine_door, which no chest, character or "
        "door reached before it gives"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rockHolds);
    Edit("world00_0008", [&](nlohmann::json& level) {
      nlohmann::json kept = nlohmann::json::array();
      for (auto& item : level["items"]) {
        if (item["objectID"] == "Lever") continue;
        if (item["objectID"] == "Rock") item["actionCode"] = c.rockHolds;
        kept.push_back(item);
      }
      level["items"] = kept;
    });
    EXPECT_EQ(ProblemsOf(LevelCheck(LevelsOf(copy_.path())), "world00_0008"), c.says);
  }
}

// A door's requirement only looks at the record, so coins asked at a door are never paid:
// level-check says so whether or not the coins lie on the way. A door that wants the player
// poor, or a villager that sells, is fine.
TEST_F(ShippedWorldEdit, ADoorThatAsksForCoinsIsAProblem) {
  const std::string cannot =
      "\": a door cannot take coins (a player holding them goes through and keeps them; a "
      "villager sells with a \"PAY\" code)";
  const struct {
    std::vector<std::string> asks;
    std::vector<std::string> says;
  } cases[] = {
      {{"COINS2"}, {"doors[1]: requirements[0] \"COINS2" + cannot}},  // the garden's two coins
      {{"key_garden_gate", "COINS3"}, {"doors[1]: requirements[1] \"COINS3" + cannot}},
      {{"key_garden_gate", "NOTCOINS3"}, {}},
      {{"key_garden_gate"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asks.back());
    Edit("world00_0001",
         [&](nlohmann::json& level) { level["doors"][1]["requirements"] = c.asks; });
    EXPECT_EQ(ProblemsOf(LevelCheck(LevelsOf(copy_.path())), "world00_0001"), c.says);
  }
}

TEST_F(ShippedWorldEdit, AChestWalledInAndATextOnlyInEnglishAreSaid) {
  Edit("world00_0001", [](nlohmann::json& level) {
    const nlohmann::json& chest = ItemGiving(level, "key_garden_gate");
    const int x = chest["position"]["x"], y = chest["position"]["y"];
    for (const auto& [dx, dy] : {std::pair{0, 1}, {0, -1}, {-1, 0}, {1, 0}}) {
      level["obstacles"].push_back({{"x", x + dx}, {"y", y + dy}, {"type", "104"}});
    }
    level["doors"][1]["phrases"].push_back("_new_phrase");
  });
  std::ofstream(copy_ / "localization_en.json")
      << R"({"groups":[{"keyGroup":"x","items":[{"key":"_new_phrase","value":"Hi"}]}]})";
  const Checked result = LevelCheck({(copy_ / "Levels" / "world00_0001.json").string()});
  EXPECT_EQ(result.exitCode, 1);
  const std::vector<std::string> problems = ProblemsOf(result, "world00_0001");
  EXPECT_THAT(problems, ::testing::Contains(::testing::StartsWith(
                            "items[0] (Chest): no walk from where the player arrives ends")));
  EXPECT_THAT(problems,
              ::testing::Contains("doors[1]: phrases[2] \"_new_phrase\" is missing from the French "
                                  "file"));
  EXPECT_THAT(problems, ::testing::Contains("doors[1]: doorName \"_garden_gate\" is missing from "
                                            "the English file"));
  EXPECT_THAT(problems, ::testing::Contains("items[7] (Acorn): the collectible's name "
                                            "\"collectible_acorn_name\" is missing from the "
                                            "English file"));
}

// Level 3's life lies behind two rocks that only the Beast breaks; without him it stays out of
// reach, whichever way round the rocks the player goes.
TEST_F(ShippedWorldEdit, TheLifeBehindTheRocksOfLevel3WaitsForTheBeast) {
  Edit("world00_0003", [&](nlohmann::json& level) {
    ItemGiving(level, "unlock_character3")["actionCode"] = "coin";
  });
  const Checked result = LevelCheck(LevelsOf(copy_.path()));
  const std::vector<std::string> problems = ProblemsOf(result, "world00_0003");
  EXPECT_THAT(problems, ::testing::Contains(::testing::StartsWith(
                            "items[4] (Life): no walk from where the player arrives ends")));
  EXPECT_THAT(problems, ::testing::Contains("items[2] (Rock): only a character with "
                                            "BreakObstacles breaks it, and none is unlocked by "
                                            "then"));
}

TEST_F(ShippedWorldEdit, ContentThatNoPlayerCanUseIsSaid) {
  const struct {
    const char* what;
    std::function<void(nlohmann::json&)> change;
    const char* says;
  } cases[] = {
      {"a door only a character of no one's table passes",
       [](nlohmann::json& level) { level["doors"][1]["specialAbilityRequired"] = 3; },
       "doors[1] (to world00_0003): only a character with PassThroughSmallDoors goes through, "
       "and none is unlocked by then (no character of the game has it)"},
      {"a hidden thing, with no character who sees hidden things",
       [](nlohmann::json& level) { level["items"][0]["isHidden"] = true; },
       "items[0] (Arrows): is hidden, and no character with SpecialVision is unlocked by then (no "
       "character of the game has it)"},
      {"a second door from level 1, where nobody ever arrives",
       [](nlohmann::json& level) {
         nlohmann::json door = level["doors"][0];
         door["position"] = {{"x", 4}, {"y", 7}};
         level["doors"].push_back(door);
       },
       "doors[2]: a player coming from world00_0001 arrives at doors[0], the first door from "
       "there, never at this one"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path level = copy_ / "Levels" / "world00_0002.json";
    fs::copy_file(fs::path(QUILLMOOR_DEFAULT_ASSETS) / "Levels" / "world00_0002.json", level,
                  fs::copy_options::overwrite_existing);
    Edit("world00_0002", c.change);
    const Checked result = LevelCheck(LevelsOf(copy_.path()));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(ProblemsOf(result, "world00_0002"), ::testing::Contains(c.says));
  }
}

}  // namespace
