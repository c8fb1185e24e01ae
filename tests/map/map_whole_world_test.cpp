/*
 * Checks the world map: worlds that hold levels at grid positions, and the JSON file that stores
 * them. The MapWorld tests work in memory, mostly on the index by position, which is built at the
 * first question about bounds or places and then kept. The MapFileTest tests point the assets
 * folder at a scratch folder and go through Load, Set, Get and Save, with the log showing what was
 * refused. A level set after the index is built is in the list of levels but not in the index.
 */
#include "map/map_whole_world.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using platform::Files;
using platform::Log;

// A map file in an assets folder of the test's own.
class MapFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Files::SetAssetsFolder(scratch.path().string());
    Log::Clear();
  }
  // The assets folder is shared by the whole process, so the tests that follow need the default
  // back.
  void TearDown() override { Files::SetAssetsFolder(QUILLMOOR_DEFAULT_ASSETS); }
  void WriteMap(const std::string& text) { scratch.Write("Map/worlds.json", text); }
  std::string MapText() const {
    // A missing file reads as empty text here.
    return Files::ReadAllText(scratch.Path("Map/worlds.json")).value_or("");
  }

  testing::ScratchFolder scratch{"map"};
};

MapLevel At(std::int32_t number, std::int32_t x, std::int32_t y) {
  return {"w", number, "Ground_Grass", x, y};
}

TEST(MapLevel, NamesPadTheNumberToFourDigitsAndJoinTheWorld) {
  struct Case {
    std::int32_t number;
    const char* name;
  };
  // Four digits are a minimum, not a limit: 999 becomes "0999", while 12345 keeps its five digits.
  for (const Case c : {Case{7, "0007"}, Case{0, "0000"}, Case{12345, "12345"}, Case{999, "0999"}}) {
    const MapLevel level{"world00", c.number, "", 0, 0};
    EXPECT_EQ(level.GetName(), c.name);
    EXPECT_EQ(level.GetWholeName(), std::string("world00_") + c.name);
  }
}

TEST(MapWorld, BoundsSpanTheLevelsAndAreZeroWithoutAny) {
  MapWorld world;
  // The lowest x and y, 2 and -1, come from the first level and the highest, 5 and 4, from the
  // second, so the third may not shift any bound.
  world.levels = {At(1, 2, -1), At(2, 5, 4), At(3, 3, 0)};
  EXPECT_EQ(world.GetXMin(), 2);
  EXPECT_EQ(world.GetXMax(), 5);
  EXPECT_EQ(world.GetYMin(), -1);
  EXPECT_EQ(world.GetYMax(), 4);

  MapWorld empty;
  // Without levels the bounds are plain zeros, the same as for a world with one level at 0, 0.
  EXPECT_EQ(empty.GetXMin(), 0);
  EXPECT_EQ(empty.GetXMax(), 0);
  EXPECT_EQ(empty.GetYMin(), 0);
  EXPECT_EQ(empty.GetYMax(), 0);
  EXPECT_TRUE(empty.GetIndexedLevels().empty());
}

TEST(MapWorld, TheIndexKeysLevelsByPositionWithTheirSigns) {
  MapWorld world;
  world.levels = {At(1, -1, 3), At(2, 0, -12)};
  const auto& index = world.GetIndexedLevels();
  ASSERT_EQ(index.size(), 2u);
  // The key is x, an underscore, then y, each with its own minus sign: 0 and -12 give "0_-12".
  EXPECT_EQ(index.at("-1_3").levelNumber, 1);
  EXPECT_EQ(index.at("0_-12").levelNumber, 2);
}

TEST(MapWorld, ASecondLevelAtATakenPlaceIsLeftOutAndTheRestStillIndexed) {
  MapWorld world;
  world.worldName = "w";
  world.source = "Map/worlds.json";
  world.levels = {At(1, 0, 0), At(2, 0, 0), At(3, 4, 1)};
  Log::Clear();
  const auto& index = world.GetIndexedLevels();
  EXPECT_EQ(index.size(), 2u);
  // The level listed first keeps the place.
  EXPECT_EQ(index.at("0_0").levelNumber, 1);
  EXPECT_EQ(index.at("4_1").levelNumber, 3);
  // Level 3 comes after the clash and still widens the bounds to 4, so the clash does not stop the
  // indexing.
  EXPECT_EQ(world.GetXMax(), 4);
  // A single line although the bounds were asked for after the index: the second question uses the
  // built index and does not report the clash again.
  ASSERT_EQ(Log::Count(), 1u);
  const std::string line = Log::Lines().back();
  for (const char* part : {"Map/worlds.json", "w_0001", "w_0002", "0_0"}) {
    EXPECT_NE(line.find(part), std::string::npos) << line;
  }
}

TEST(MapWorld, SetLevelMovesAnExistingLevelOrAppendsANewOne) {
  MapWorld world;
  world.levels = {At(1, 0, 0), At(2, 0, 1)};
  // The level is found by its number alone. Level 2 belonged to "w", and the call overwrites its
  // world name along with its ground and position.
  world.SetLevel("other", 2, "Ground_Snow", 7, 8);
  ASSERT_EQ(world.levels.size(), 2u);
  EXPECT_EQ(world.levels[1], (MapLevel{"other", 2, "Ground_Snow", 7, 8}));
  world.SetLevel("w", 9, "Ground_Ash", 1, 1);
  ASSERT_EQ(world.levels.size(), 3u);
  EXPECT_EQ(world.levels[2], (MapLevel{"w", 9, "Ground_Ash", 1, 1}));
}

TEST(MapWorld, TheIndexIsBuiltOnceAndNotRefreshedBySetLevel) {
  MapWorld world;
  world.levels = {At(1, 0, 0)};
  // This question about a bound builds the index, so the level set next comes too late for it.
  // Code that changes levels has to do so before asking for bounds or places.
  EXPECT_EQ(world.GetXMax(), 0);
  world.SetLevel("w", 2, "Ground_Grass", 5, 5);
  EXPECT_EQ(world.GetIndexedLevels().size(), 1u);
  EXPECT_EQ(world.GetXMax(), 0);
}

TEST(MapWorld, AMissingLevelNumberGivesADefaultLevel) {
  MapWorld world;
  world.levels = {At(1, 0, 0)};
  EXPECT_EQ(world.GetLevel(1).x, 0);
  const MapLevel missing = world.GetLevel(4);
  // The default level stands at -999, -999, so it cannot be taken for one at 0, 0.
  EXPECT_EQ(missing, (MapLevel{"", 0, "", -999, -999}));
  // Asking for a level that is not there adds none to the world.
  EXPECT_EQ(world.levels.size(), 1u);
}

TEST_F(MapFileTest, AMissingOrEmptyFileIsAnEmptyMapWithoutAWord) {
  EXPECT_TRUE(MapWholeWorld::Load().worlds.empty());
  WriteMap("");
  EXPECT_TRUE(MapWholeWorld::Load().worlds.empty());
  EXPECT_EQ(Log::Count(), 0u);
}

TEST_F(MapFileTest, LevelsWithoutAWorldNameTakeTheirWorldsAndOthersKeepTheirOwn) {
  WriteMap(R"({"worlds":[{"worldName":"world00","levels":[)"
           R"({"levelNumber":7,"groundType":"Ground_Ash","x":1,"y":2},)"
           R"({"worldName":"","levelNumber":8},)"
           R"({"worldName":"elsewhere","levelNumber":9}]}]})");
  MapWholeWorld map = MapWholeWorld::Load();
  ASSERT_EQ(map.worlds.size(), 1u);
  const auto& levels = map.worlds[0].levels;
  ASSERT_EQ(levels.size(), 3u);
  // This level has no "worldName" in the file, and the next one has an empty one. Both take
  // "world00" from the world around them.
  EXPECT_EQ(levels[0].GetWholeName(), "world00_0007");
  EXPECT_EQ(levels[0].groundType, "Ground_Ash");
  EXPECT_EQ(levels[1].worldName, "world00");
  EXPECT_EQ(levels[2].worldName, "elsewhere");
}

TEST_F(MapFileTest, AFileThatIsNoMapIsOneLineNamingItAndAnEmptyMap) {
  // The three texts fail at different depths: JSON that is cut off, a list where an object
  // belongs, and a word where x needs a number.
  for (const char* text :
       {"{\"worlds\": [", "[1, 2]", R"({"worlds":[{"levels":[{"x":"one"}]}]})"}) {
    SCOPED_TRACE(text);
    WriteMap(text);
    Log::Clear();
    EXPECT_TRUE(MapWholeWorld::Load().worlds.empty());
    ASSERT_EQ(Log::Count(), 1u);
    EXPECT_NE(Log::Lines().back().find("worlds.json"), std::string::npos) << Log::Lines().back();
    std::string fault;
    // LoadChecked hands the fault to its caller and gives no map, so a caller can tell a bad file
    // from an empty map. Load logs the fault and goes on with an empty map.
    EXPECT_FALSE(MapWholeWorld::LoadChecked(fault).has_value());
    EXPECT_NE(fault.find("worlds.json"), std::string::npos);
  }
}

// A map file that is no regular file, or one over the cap, is refused before it is read whole:
// one line, and an empty map.
TEST_F(MapFileTest, AMapFileThatIsNoRegularFileOrTooLargeIsOneLineAndAnEmptyMap) {
  const fs::path path = scratch / "Map/worlds.json";
  const struct {
    const char* what;
    std::function<void()> plant;
    const char* fault;
  } cases[] = {
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }, "not a regular file"},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
      {"a file over the cap",
       [&] {
         std::ofstream(path) << "{}";
         // The file grows to one byte over the cap, and the reported fault is its size, not its
         // content.
         fs::resize_file(path, MapWholeWorld::kMaxFileBytes + 1);
       },
       "larger than 16 MiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Nothing has written the map yet, and neither a link nor a pipe creates the folder it goes
    // into.
    fs::create_directories(path.parent_path());
    // Frees the path for the next plant. Without this, the last case would write through whatever
    // stood there before.
    fs::remove(path);
    c.plant();
    Log::Clear();
    EXPECT_TRUE(MapWholeWorld::Load().worlds.empty());
    // Comparing the whole log proves that there is one line and no second complaint.
    EXPECT_EQ(Log::Lines(), std::vector<std::string>{path.string() + ": cannot be read (" +
                                                     c.fault + "); the world map stays empty"});
  }
}

TEST_F(MapFileTest, SetChangesEveryWorldOfThatNameOrAppendsANewWorld) {
  MapWholeWorld map;
  map.worlds.resize(3);
  map.worlds[0].worldName = "twice";
  map.worlds[1].worldName = "other";
  map.worlds[2].worldName = "twice";
  map.worlds[2].levels = {{"twice", 4, "Ground_Rock", 0, 0}};
  // Two worlds are called "twice". The first has no level 4 and gets it appended, and the other
  // has one, which is replaced, so both end up with the same single level.
  map.Set("twice", 4, "Ground_Snow", 2, 3);
  EXPECT_EQ(map.worlds[0].levels, (std::vector<MapLevel>{{"twice", 4, "Ground_Snow", 2, 3}}));
  EXPECT_EQ(map.worlds[2].levels, (std::vector<MapLevel>{{"twice", 4, "Ground_Snow", 2, 3}}));
  EXPECT_TRUE(map.worlds[1].levels.empty());
  map.Set("new", 1, "Ground_Ash", 0, 0);
  ASSERT_EQ(map.worlds.size(), 4u);
  EXPECT_EQ(map.worlds[3].worldName, "new");
  EXPECT_EQ(map.worlds[3].levels.size(), 1u);
}

TEST_F(MapFileTest, SavingWritesCompactJsonInFieldOrderWithoutTheCache) {
  MapWholeWorld map;
  map.Set("world00", 7, "Ground_Grass", -1, 2);
  map.worlds[0].GetIndexedLevels();  // a built cache is not part of the file
  ASSERT_TRUE(map.Save());
  EXPECT_EQ(MapText(), R"({"worlds":[{"levels":[{"worldName":"world00","levelNumber":7,)"
                       R"("groundType":"Ground_Grass","x":-1,"y":2}],"worldName":"world00"}]})");
  // The saved map has a built index and the loaded one was never asked for its own, so equality
  // does not look at the index either.
  EXPECT_EQ(MapWholeWorld::Load(), map);
}

TEST_F(MapFileTest, GettingAWorldTheFileLacksAddsNothing) {
  MapWholeWorld map;
  map.Set("world00", 1, "Ground_Grass", 0, 0);
  ASSERT_TRUE(map.Save());
  const std::string before = MapText();
  MapWholeWorld loaded = MapWholeWorld::Load();
  // Get gives back an empty world for an unknown name, and that world is not part of the map.
  MapWorld missing = loaded.Get("nowhere");
  EXPECT_TRUE(missing.levels.empty());
  EXPECT_EQ(missing.GetXMax(), 0);
  EXPECT_EQ(loaded.worlds.size(), 1u);
  ASSERT_TRUE(loaded.Save());
  // The file is the same to the last character, so looking up an unknown world leaves no trace in
  // a later save.
  EXPECT_EQ(MapText(), before);
}

}  // namespace
}  // namespace quillmoor
