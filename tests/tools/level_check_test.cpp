// quillmoor-tools level-check, run as a level designer runs it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.hpp"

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
      "npcs[0] (Granny): route cell 1 (4, 0) is an obstacle (Obs_Water)",
      "npcs[0] (Granny): route cell 2 (4, 1) has no ground",
  };
  std::vector<std::string> lines;
  for (const auto& e : expected) lines.push_back(file + ": " + e);
  lines.push_back("1 file checked, 14 problems");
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
      "1 file checked, 2 problems"};
  EXPECT_EQ(result.lines, expected);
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
  EXPECT_EQ(LevelCheck({Fixture("world09_0002.json")}).exitCode, 0);
  EXPECT_EQ(LevelCheck({}).exitCode, 2);
}

}  // namespace
