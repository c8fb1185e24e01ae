// quillmoor-tools map-set places levels on the world map of an assets folder, and never writes
// over a map file it could not read.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/files.hpp"
#include "map/map_whole_world.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

struct ToolRun {
  int exitCode = -1;
  std::string out;
};

class MapSetTest : public ::testing::Test {
 protected:
  // The shell splits the arguments at spaces, so one string can hold several; 2>&1 puts error
  // messages into out as well.
  ToolRun Run(const std::string& arguments) const {
    const std::string command = std::string(QUILLMOOR_TOOLS_BINARY) + " map-set " + arguments +
                                " --assets " + scratch.path().string() + " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // The exit code stays -1 here, which matches none of the codes the tests expect.
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself, so the code has to be unpacked; an
    // abnormal end gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
  std::string MapText() const {
    // The marker tells a map that could not be read from one that is empty.
    return platform::Files::ReadAllText(scratch.Path("Map/worlds.json")).value_or("<none>");
  }

  testing::ScratchFolder scratch{"map-set"};
};

TEST_F(MapSetTest, PlacesLevelsAndMovesThemInACompactFile) {
  ASSERT_EQ(Run("world00 1 Ground_Grass 0 0").exitCode, 0);
  ASSERT_EQ(Run("world00 2 Ground_Ash 0 1").exitCode, 0);
  // Level 1 is named a second time: its entry must change from Ground_Grass at (0, 0) to
  // Ground_Snow at (-1, 0) and stay first, with no third entry added.
  ASSERT_EQ(Run("world00 1 Ground_Snow -1 0").exitCode, 0) << "a placed level moves";
  EXPECT_EQ(MapText(),
            R"({"worlds":[{"levels":[)"
            R"({"worldName":"world00","levelNumber":1,"groundType":"Ground_Snow","x":-1,"y":0},)"
            R"({"worldName":"world00","levelNumber":2,"groundType":"Ground_Ash","x":0,"y":1}],)"
            R"("worldName":"world00"}]})");
}

TEST_F(MapSetTest, RefusesWrongArgumentsAndWritesNothing) {
  for (const char* arguments :
       {"world00 1 Ground_Grass 0", "world00 one Ground_Grass 0 0", "world00 1 Ground_Grass 0 0.5",
        "world00 1 Obs_Lava 0 0", "world00 1 Ground_Grass 0 99999999999",
        "world00 1 Ground_Grass 0 10001", "world00 1 Ground_Grass -10001 0",
        "world00 1 Ground_Grass 0 -2147483648"}) {
    SCOPED_TRACE(arguments);
    const ToolRun run = Run(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(run.out.empty());
    EXPECT_EQ(MapText(), "<none>");
  }
}

TEST_F(MapSetTest, PlacesALevelAsFarAsTheBoundAndNoFarther) {
  EXPECT_EQ(Run("world00 1 Ground_Grass -10000 10000").exitCode, 0);
  const ToolRun far = Run("world00 2 Ground_Grass 0 100000");
  EXPECT_EQ(far.exitCode, 2);
  EXPECT_EQ(far.out, "map-set: X and Y lie between -10000 and 10000\n");
  EXPECT_EQ(MapText().find("100000"), std::string::npos);
}

// -999 is how the map file says "not placed": a level set there would vanish from the map.
TEST_F(MapSetTest, RefusesTheMarkOfALevelWithNoPlace) {
  for (const char* arguments : {"world00 1 Ground_Grass 0 -999", "world00 1 Ground_Grass -999 3"}) {
    SCOPED_TRACE(arguments);
    const ToolRun run = Run(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out,
              "map-set: -999 marks a level with no place on the map; choose another X or Y\n");
    EXPECT_EQ(MapText(), "<none>");
  }
  EXPECT_EQ(Run("world00 1 Ground_Grass -998 -1000").exitCode, 0);
}

TEST_F(MapSetTest, LeavesABrokenMapFileAsItIs) {
  const std::string broken = R"({"worlds":[{"levels":[{"x":"one"}]}]})";
  scratch.Write("Map/worlds.json", broken);
  const ToolRun run = Run("world00 1 Ground_Grass 0 0");
  // The arguments are valid, so the failure comes from the map's text where x needs a number;
  // wrong arguments give 2 instead.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("worlds.json"), std::string::npos) << run.out;
  EXPECT_EQ(MapText(), broken);
}

// A map so large already that one more level would take it past what the game reads: map-set
// writes nothing and says so.
TEST_F(MapSetTest, WritesNoMapTheGameWouldRefuse) {
  const std::string head = R"({"worlds":[{"levels":[],"worldName":")", tail = R"("}]})";
  const std::string full =
      head + std::string(MapWholeWorld::kMaxFileBytes - head.size() - tail.size() - 10, 'w') + tail;
  scratch.Write("Map/worlds.json", full);
  const ToolRun run = Run("world00 1 Ground_Grass 0 0");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("the game would not read the new map ("), std::string::npos) << run.out;
  EXPECT_EQ(MapText(), full);
}

// A link planted at the temporary name an older writer used: the map file is written as a file of
// its own, and the file the link points to is left alone.
TEST_F(MapSetTest, NeverWritesThroughALinkAtTheTemporaryName) {
  const std::string victim = scratch.Write("elsewhere.txt", "not the map").string();
  scratch.Write("Map/worlds.json", R"({"worlds":[]})");
  std::filesystem::create_symlink(victim, scratch / "Map/worlds.json.tmp");
  ASSERT_EQ(Run("world00 1 Ground_Grass 0 0").exitCode, 0);
  EXPECT_NE(MapText().find("Ground_Grass"), std::string::npos) << MapText();
  EXPECT_TRUE(std::filesystem::is_regular_file(
      std::filesystem::symlink_status(scratch / "Map/worlds.json")));
  EXPECT_EQ(platform::Files::ReadAllText(victim), "not the map");
}

}  // namespace
}  // namespace quillmoor
