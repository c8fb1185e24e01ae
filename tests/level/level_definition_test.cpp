/*
 * Checks how a level is read from JSON: which values land in which fields, what a missing key
 * falls back to, and what is reported when the text is refused. The first tests hand text straight
 * to FromJson and look at the returned level and the list of faults. Those on LevelFilesTest write
 * files into a scratch assets folder, load them by world name and number, and compare the shared
 * log as well. Because the log and the assets folder are process-wide, a test must clear or
 * restore them before the next check relies on them.
 */
#include "level/level_definition.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using platform::Log;

// For texts that should read without fault. The expectation records a failure but does not stop,
// so callers still assert that the level exists before they look into it. The message after << is
// evaluated on failure alone, when the list has a front element to show.
std::optional<LevelDefinition> Parse(const std::string& text) {
  std::vector<std::string> faults;
  auto level = LevelDefinition::FromJson(text, faults);
  EXPECT_TRUE(faults.empty()) << faults.front();
  return level;
}

TEST(LevelDefinitionJson, AnEmptyObjectGivesEveryDefault) {
  const auto level = Parse("{}");
  ASSERT_TRUE(level);
  // Comparing with a default-made level holds whatever the defaults are. The two lines after it
  // pin actual values: -1 for the number and a plain TilePlot for the background corner.
  EXPECT_EQ(*level, LevelDefinition{});
  EXPECT_EQ(level->level_number, -1);
  EXPECT_EQ(level->backgroundMin, TilePlot());
}

TEST(LevelDefinitionJson, RecordsWithFewKeysKeepTheirDefaults) {
  const auto level = Parse(R"({
    "items": [{"position": {"x": 2, "y": -3}}],
    "doors": [{"nextSceneID": "world00_0002"}],
    "monsters": [{"pathToFollow": [{"x": 1, "y": 1}, {"x": 2, "y": 1}]}],
    "npcs": [{}],
    "tiles": [{"x": 4}]
  })");
  ASSERT_TRUE(level);
  // The defaults are written out here as literals instead of being taken from a default-made
  // record, so changing one in the header shows up as a failure. Level files that leave the key
  // out depend on these values.
  const InteractibleDefinition& item = level->items.at(0);
  EXPECT_EQ(item.actionCode, "generic_key");
  EXPECT_EQ(item.objectID, "Chest");
  EXPECT_EQ(item.specialAbilityRequired, CharacterPowers::None);
  EXPECT_FLOAT_EQ(item.SecsPerFrame, 0.1f);
  EXPECT_EQ(item.position, TilePlot(2, -3));

  // Starts from a default door and changes the one key the file gives, so the whole-record
  // comparison also shows that reading one key leaves the other fields alone.
  DoorDefinition expectedDoor;
  expectedDoor.nextSceneID = "world00_0002";
  EXPECT_EQ(level->doors.at(0), expectedDoor);

  const MonsterDefinition& monster = level->monsters.at(0);
  EXPECT_EQ(monster.detectionDistance, 3);
  EXPECT_FLOAT_EQ(monster.attackSpeed, 2.0f);
  EXPECT_FLOAT_EQ(monster.life, 1.0f);
  EXPECT_FLOAT_EQ(monster.attackForce, 1.0f);
  EXPECT_FLOAT_EQ(monster.movementSpeed, 5.0f);
  EXPECT_EQ(monster.characterID, "RedRidingHood");
  EXPECT_EQ(monster.characterType, "Characters");
  EXPECT_EQ(monster.pathToFollow.size(), 2u);

  EXPECT_EQ(level->npcs.at(0), NonPlayerCharacterDefinition{});
  // The file gives x alone, so y must come out as 0 and the type as TilePlot's own default.
  EXPECT_EQ(level->tiles.at(0), TilePlot(4, 0));
}

// Every key of every record, none at its default: a key mapped to the wrong field shows here.
TEST(LevelDefinitionJson, EveryKeyReachesItsField) {
  // The item also carries "unknownKey" with an array in it. Parse expects an empty fault list, so
  // a key the reader does not know has to be passed over without a fault.
  const auto level = Parse(R"({
    "tiles": [{"x": -1, "y": 2, "type": "1"}], "decors": [{"x": 3, "y": 4, "type": "205"}],
    "obstacles": [{"x": 5, "y": 6, "type": "102"}],
    "backgroundMin": {"x": -9, "y": -8, "type": "301"}, "backgroundMax": {"x": 9, "y": 8},
    "items": [{"actionCode": "coin", "position": {"x": 7, "y": 8}, "objectID": "Jar",
               "disappearAfterInteraction": true, "isBreakable": true, "isInteractible": true,
               "contentID": "Coin", "SecsPerFrame": 0.25, "isMultiple": true, "isHidden": true,
               "specialAbilityRequired": 5, "unknownKey": [1, 2]}],
    "doors": [{"objectID": "Gate", "requirements": ["key", "NOTflag"], "phrases": ["_shut"],
               "open": true, "nextSceneID": "w_0002", "fromSceneID": "w_0003", "doorName": "_gate",
               "specialAbilityRequired": 3}],
    "monsters": [{"characterID": "Wolf", "characterType": "Monsters", "movementSpeed": 7.5,
                  "pathToFollow": [{"x": 1, "y": 2}], "detectOnlyForward": true,
                  "detectionDistance": 5, "detectionVisible": true, "attackSpeed": 1.5,
                  "shootFromDistance": true, "attackID": "Arrow", "actionCode": "fang",
                  "life": 4, "attackForce": 2.5}],
    "npcs": [{"characterID": "Granny", "phrases": ["_hello", "_bye"], "npcName": "_granny",
              "requirements": ["", "key"], "actionCodes": ["NOTquest1", ""], "isHidden": true}]
  })");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->tiles, std::vector<TilePlot>{TilePlot(-1, 2, "1")});
  EXPECT_EQ(level->decors, std::vector<TilePlot>{TilePlot(3, 4, "205")});
  EXPECT_EQ(level->obstacles, std::vector<TilePlot>{TilePlot(5, 6, "102")});
  EXPECT_EQ(level->backgroundMin, TilePlot(-9, -8, "301"));
  EXPECT_EQ(level->backgroundMax, TilePlot(9, 8));

  InteractibleDefinition item;
  item.actionCode = "coin";
  item.position = TilePlot(7, 8);
  item.objectID = "Jar";
  item.disappearAfterInteraction = item.isBreakable = item.isInteractible = true;
  item.contentID = "Coin";
  // 0.25, like the 7.5, 1.5 and 2.5 of the monster below, has an exact binary form. The comparison
  // of whole records therefore does not hang on how a decimal is rounded to a float.
  item.SecsPerFrame = 0.25f;
  item.isMultiple = item.isHidden = true;
  // The file stores a power as its number: 5 must read as BreakObstacles here, and 3 as
  // PassThroughSmallDoors for the door below.
  item.specialAbilityRequired = CharacterPowers::BreakObstacles;
  EXPECT_EQ(level->items.at(0), item);

  DoorDefinition door;
  door.objectID = "Gate";
  door.requirements = {"key", "NOTflag"};
  door.phrases = {"_shut"};
  door.open = true;
  door.nextSceneID = "w_0002";
  door.fromSceneID = "w_0003";
  door.doorName = "_gate";
  door.specialAbilityRequired = CharacterPowers::PassThroughSmallDoors;
  EXPECT_EQ(level->doors.at(0), door);

  MonsterDefinition monster;
  monster.characterID = "Wolf";
  monster.characterType = "Monsters";
  monster.movementSpeed = 7.5f;
  monster.pathToFollow = {TilePlot(1, 2)};
  monster.detectOnlyForward = monster.detectionVisible = monster.shootFromDistance = true;
  monster.detectionDistance = 5;
  monster.attackSpeed = 1.5f;
  monster.attackID = "Arrow";
  monster.actionCode = "fang";
  monster.life = 4.0f;
  monster.attackForce = 2.5f;
  EXPECT_EQ(level->monsters.at(0), monster);

  NonPlayerCharacterDefinition npc;
  npc.characterID = "Granny";
  npc.phrases = {"_hello", "_bye"};
  npc.npcName = "_granny";
  npc.requirements = {"", "key"};
  npc.actionCodes = {"NOTquest1", ""};
  npc.isHidden = true;
  EXPECT_EQ(level->npcs.at(0), npc);
}

TEST(LevelDefinitionJson, FaultsNameTheirKey) {
  // Each text holds one fault, placed at an edge of what is accepted. 4294967296 is 2 to the 32nd,
  // which would become 0 if cut to 32 bits; 1e39 is above the largest float, about 3.4e38; 11 is
  // one past the last power number. The byte C3 opens a two-byte UTF-8 character that the closing
  // quote cuts short. The fault is a fragment looked for inside the message, so the wording around
  // it may change freely.
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"{\"tiles\": [", "not valid JSON"},
      {"[1, 2]", "should be a JSON object, found an array"},
      {R"({"tiles": [{"x": "3"}]})", "tiles[0].x: should be a 32-bit integer, found a text"},
      {R"({"tiles": [{"x": 3.5}]})", "tiles[0].x: should be a 32-bit integer, found 3.5"},
      {R"({"tiles": [{"x": 4294967296}]})", "tiles[0].x: should be a 32-bit integer"},
      {R"({"tiles": [{"type": 101}]})", "tiles[0].type: should be a text, found 101"},
      {R"({"tiles": {"x": 1}})", "tiles: should be an array, found an object"},
      {R"({"doors": [{"open": 1}]})", "doors[0].open: should be a boolean, found 1"},
      {R"({"items": [{"specialAbilityRequired": 11}]})",
       "items[0].specialAbilityRequired: should be a power number from 0 to 10, found 11"},
      {R"({"monsters": [{"life": 1e39}]})", "monsters[0].life: should be a 32-bit float"},
      {R"({"npcs": [7]})", "npcs[0]: should be an object, found 7"},
      {R"({"tiles": null})", "tiles: should be an array, found null"},
      {R"({"doors": [{"position": null}]})", "doors[0].position: should be an object, found null"},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
       "nested more than 16 levels deep"},
      {"{} []", "not valid JSON"},
      {"{\"tiles\": [{\"x\": 1, \"type\": \"\xC3\"}]}", "not valid JSON"},
      {"", "not valid JSON"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> faults;
    EXPECT_FALSE(LevelDefinition::FromJson(c.text, faults)) << c.text;
    // Asserted, not expected, because the next line indexes faults[0]. It also shows that a
    // refusal comes with a single fault and not with a trail of later ones caused by the first.
    ASSERT_EQ(faults.size(), 1u) << c.text;
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.text << "\n" << faults[0];
    // A file is parsed as it is read: word for word the same faults.
    std::istringstream file(c.text);
    // The stream gets a list of its own, so that the comparison sets one reader's faults against
    // the other's.
    std::vector<std::string> streamed;
    EXPECT_FALSE(LevelDefinition::FromJsonStream(file, streamed)) << c.text;
    EXPECT_EQ(streamed, faults) << c.text;
  }
}

// The background's corners default to no background, which the generator handles; a file that
// says so with null is read as one without.
TEST(LevelDefinitionJson, ANullBackgroundIsALevelWithoutOne) {
  // Null is accepted for these two keys, whereas "tiles": null and a door's "position": null are
  // faults in the cases above. The ground tile shows that the rest of the level is still read.
  const auto level = Parse(R"({"tiles": [{"x": 1, "y": 1, "type": "1"}],
                               "backgroundMin": null, "backgroundMax": null})");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->backgroundMin, TilePlot());
  EXPECT_EQ(level->backgroundMax, TilePlot());
  EXPECT_EQ(level->tiles.size(), 1u);
}

TEST(LevelDefinitionJson, EveryFaultOfAFileIsNamedInOnePass) {
  std::vector<std::string> faults;
  EXPECT_FALSE(LevelDefinition::FromJson(
      R"({"tiles": [{"x": true}, {"y": "2"}], "doors": [{"open": "yes"}]})", faults));
  // Comparing the whole list fixes the wording, the number and the order of the faults. Reading
  // goes on after a bad value within a list, from tiles[0] to tiles[1], and from one list to the
  // next.
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "tiles[0].x: should be a 32-bit integer, found true",
                        "tiles[1].y: should be a 32-bit integer, found a text",
                        "doors[0].open: should be a boolean, found a text",
                    }));
}

TEST(LevelDefinitionNames, TheFileNameGivesLevelNameNumberAndWorld) {
  // The split is at the last "_" of the file's own name, after folders and extension are taken
  // off: "a/b/w_x_0042" gives world "w_x" and name "0042". The number is read as decimal in spite
  // of its leading zeros, so "0042" is 42, and a name that is no number gives -1. With no "_" the
  // whole name is the level name and the world is empty; the "_" in the folder "my_levels" does
  // not count.
  const struct {
    const char* file;
    const char* levelName;
    std::int32_t number;
    const char* world;
  } cases[] = {
      {"assets/Levels/world00_0001.json", "0001", 1, "world00"},
      {"world12_12345.json", "12345", 12345, "world12"},
      {"a/b/w_x_0042", "0042", 42, "w_x"},
      {"w.v2_0003", "0003", 3, "w.v2"},           // a dot before the number is no extension
      {"my_levels/level.json", "level", -1, ""},  // no "_" in the file's own name
      {"Levels/world00_first.json", "first", -1, "world00"},
      {"C:\\Levels\\w_0002.json", "0002", 2, "C:\\Levels\\w"},  // only "/" separates folders
  };
  for (const auto& c : cases) {
    LevelDefinition level;
    level.SetLevelInfo(c.file);
    EXPECT_EQ(level.LevelName(), c.levelName) << c.file;
    EXPECT_EQ(level.LevelNumber(), c.number) << c.file;
    EXPECT_EQ(level.WorldName(), c.world) << c.file;
  }
  // The whole name is world and level name together, with folder and extension gone and the zeros
  // kept: "world00_0007", not "world00_7".
  LevelDefinition level;
  level.SetLevelInfo("Levels/world00_0007.json");
  EXPECT_EQ(level.LevelWholeName(), "world00_0007");
}

// Level files in a scratch assets folder of the test's own.
class LevelFilesTest : public ::testing::Test {
 protected:
  // The Levels folder is made here because not every test goes through Write: the one on pipes and
  // links creates its entries directly and needs the parent to exist. The log is emptied because
  // tests compare its complete list of lines, which anything logged earlier would upset.
  void SetUp() override {
    fs::create_directories(assets / "Levels");
    platform::Files::SetAssetsFolder(assets.string());
    Log::Clear();
  }
  // The assets folder is a global setting that outlives the fixture. Left pointing at the scratch
  // folder, it would lead later tests in the same process to the wrong files.
  void TearDown() override { platform::Files::SetAssetsFolder(QUILLMOOR_DEFAULT_ASSETS); }
  // The stream is a temporary, so it is flushed and closed at the end of its statement and a load
  // right afterwards sees the whole text. Opening it truncates the file, which lets a loop rewrite
  // the same level for each case.
  void Write(const fs::path& relative, const std::string& text) {
    fs::create_directories((assets / relative).parent_path());
    std::ofstream(assets / relative) << text;
  }
  testing::ScratchFolder assets{"levels"};
};

TEST_F(LevelFilesTest, AWorldAndNumberReadTheirFileInTheLevelsFolder) {
  Write("Levels/world00_0001.json", R"({"tiles": [{"x": 1, "y": 2, "type": "1"}]})");
  // The number is padded to four digits to form the file name, so world "world00" and 1 lead to
  // world00_0001.json. A load that succeeds leaves the log empty.
  const auto level = LevelDefinition::LoadGameData("world00", 1);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->tiles.size(), 1u);
  EXPECT_EQ(level->levelName, "0001");
  EXPECT_EQ(level->level_number, 1);
  EXPECT_EQ(level->worldName, "world00");
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(LevelFilesTest, MissingAndEmptyFilesFailAlike) {
  Write("Levels/world00_0002.json", "");
  // Level 1 has no file and level 2 has one of zero bytes. Both log the bare line without a path
  // or reason, unlike other refusals, and unlike FromJson, which calls an empty text "not valid
  // JSON".
  EXPECT_FALSE(LevelDefinition::LoadGameData("world00", 1));
  EXPECT_FALSE(LevelDefinition::LoadGameData("world00", 2));
  EXPECT_EQ(Log::Lines(),
            (std::vector<std::string>{"Level definition failed", "Level definition failed"}));
}

// A file larger than a phone should read is refused by its size, before a byte of it is read.
TEST_F(LevelFilesTest, AFileOverTheSizeCapIsRefusedUnread) {
  std::string text = "{}";
  // JSON allows blanks after the value, so "{}" padded with spaces up to the cap is still a valid
  // level and must load. The second file is the same text with one more space, so size alone
  // decides between the two.
  text.resize(LevelDefinition::kMaxFileBytes, ' ');
  Write("Levels/world00_0001.json", text);
  EXPECT_TRUE(LevelDefinition::LoadGameData("world00", 1));
  Write("Levels/world00_0002.json", text + " ");
  EXPECT_FALSE(LevelDefinition::LoadGameData("world00", 2));
  EXPECT_EQ(Log::Lines(), std::vector<std::string>{"Level definition failed: " + assets.string() +
                                                   "/Levels/world00_0002.json: larger than 16 "
                                                   "MiB, more than a level may be"});
}

// A level that is no regular file (a pipe nobody writes into, an endless device, a folder) is
// refused at once with one line, as a level that cannot be read.
TEST_F(LevelFilesTest, ALevelThatIsNoRegularFileIsRefusedWithoutWaiting) {
  const fs::path levels = assets / "Levels";
  // Opening a pipe for reading in the ordinary blocking way waits until someone opens it for
  // writing. A loader that opened first and checked the kind of file later would therefore hang
  // this test instead of failing it.
  ASSERT_EQ(::mkfifo((levels / "world00_0001.json").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", levels / "world00_0002.json");
  fs::create_directory(levels / "world00_0003.json");
  for (int number = 1; number <= 3; ++number) {
    EXPECT_FALSE(LevelDefinition::LoadGameData("world00", number));
  }
  std::vector<std::string> expected;
  for (const char* name : {"world00_0001", "world00_0002", "world00_0003"}) {
    expected.push_back("Level definition failed: " + (levels / name).string() +
                       ".json: not a regular file");
  }
  EXPECT_EQ(Log::Lines(), expected);
}

TEST_F(LevelFilesTest, ABrokenFileGivesOneLineNamingTheFileAndItsFaults) {
  Write("Levels/world00_0003.json", R"({"tiles": [{"x": "a"}, {"y": []}]})");
  EXPECT_FALSE(LevelDefinition::LoadGameData("world00", 3));
  ASSERT_EQ(Log::Lines().size(), 1u);
  const std::string& line = Log::Lines()[0];
  // rfind with position 0 can match at the very start alone, so this tests for a prefix. Of the
  // two faults in the file, tiles[0].x and tiles[1].y, the line spells out the first and counts
  // the other.
  EXPECT_EQ(line.rfind("Level definition failed: ", 0), 0u) << line;
  EXPECT_NE(line.find("world00_0003.json: tiles[0].x: should be a 32-bit integer"),
            std::string::npos)
      << line;
  EXPECT_NE(line.find("(and 1 more faults)"), std::string::npos) << line;
}

// A level of 41 ground tiles in a small box, and what a stray tile far away does to it.
TEST_F(LevelFilesTest, TilesSpreadOverMoreCellsThanALevelHoldsAreRefusedWithOneLine) {
  std::string ground;
  // Lays the tiles in rows of seven: x runs from 0 to 6 and y from 0 to 5, since 40 / 7 is 5.
  // Every entry ends in a comma, so the text that follows has to begin with another tile.
  for (int i = 0; i < 41; ++i) {
    ground += R"({"x": )" + std::to_string(i % 7) + R"(, "y": )" + std::to_string(i / 7) +
              R"(, "type": "1"}, )";
  }
  // The size is last minus first plus one: x from -2147483648 to 6 makes 2147483655 columns,
  // already too many for a signed 32-bit integer, and the full range squared is 2 to the 64th,
  // beyond an unsigned 64-bit one. The cap is tested with a column and a row added: 2047 x 1023
  // becomes 2048 x 1024 = 2097152 and fits, while 2048 x 1023 becomes 2049 x 1024 = 2098176 and is
  // refused.
  const struct {
    const char* layers;  // the rest of the file after the ground's first 41 tiles
    const char* span;    // empty: the level loads
  } cases[] = {
      {R"({"x": 6000, "y": 6000, "type": "1"}])", "(0, 0) to (6000, 6000), 6001 x 6001 cells"},
      {R"({"x": 99999, "y": 99999, "type": "1"}])",
       "(0, 0) to (99999, 99999), 100000 x 100000 cells"},
      {R"({"x": -2147483648, "y": -2147483648, "type": "1"},
          {"x": 2147483647, "y": 2147483647, "type": "1"}])",
       "(-2147483648, -2147483648) to (2147483647, 2147483647), 4294967296 x 4294967296 cells"},
      // A far decoration or obstacle counts as much as far ground.
      {R"({"x": 1, "y": 1, "type": "1"}], "decors": [{"x": 0, "y": 3000000, "type": "205"}])",
       "(0, 0) to (6, 3000000), 7 x 3000001 cells"},
      {R"({"x": 1, "y": 1, "type": "1"}], "obstacles": [{"x": -2147483648, "y": 0, "type": "106"}])",
       "(-2147483648, 0) to (6, 5), 2147483655 x 6 cells"},
      // 2047 x 1023 cells and the extra column and row make 2048 x 1024, just what fits.
      {R"({"x": 2046, "y": 1022, "type": "1"}])", ""},
      {R"({"x": 2047, "y": 1022, "type": "1"}])", "(0, 0) to (2047, 1022), 2048 x 1023 cells"},
  };
  for (const auto& c : cases) {
    Log::Clear();
    // The tiles array is opened here but closed inside c.layers, which lets a case add decors or
    // obstacles after it.
    Write("Levels/world00_0005.json", R"({"tiles": [)" + ground + c.layers + "}");
    const auto level = LevelDefinition::LoadGameData("world00", 5);
    // An empty span marks the case that must load; it has no refusal line to compare, so the loop
    // goes on to the next one.
    if (!*c.span) {
      EXPECT_TRUE(level) << c.layers;
      EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
      continue;
    }
    EXPECT_FALSE(level) << c.layers;
    ASSERT_EQ(Log::Lines().size(), 1u) << c.layers;
    const std::string expected = "Level definition failed: " + assets.string() +
                                 "/Levels/world00_0005.json: its tiles span " + c.span +
                                 ": more than a level can hold (2097152 with one more column "
                                 "and row)";
    EXPECT_EQ(Log::Lines()[0], expected);
  }
}

TEST_F(LevelFilesTest, WorldNamesThatLeaveTheLevelsFolderAreRefusedSayingWhatTheyHold) {
  // Files a crafted world name would reach from "Levels/".
  Write("secret_0001.json", "{}");
  // Both files hold a valid, empty level. If a name got through to one of them, the load would
  // return a level and the test would fail, where a missing file would have hidden the mistake
  // behind an ordinary refusal.
  Write("Levels/sub/x_0001.json", "{}");
  const std::string longName(70, 'w');
  // Where a name has two faults the line gives one: "../secret" is reported for its ".." and not
  // for its "/". Control characters are logged as escapes such as \x0A, so a line break in a name
  // cannot split the log line. The name with a zero byte is built with its length, 3, because a
  // plain literal would end at that byte.
  const struct {
    std::string world;
    std::string logged;  // after "Level definition failed: the world name "
  } cases[] = {
      {"../secret", R"("../secret" holds "..")"},
      {"..", R"(".." holds "..")"},
      {"sub/x", R"("sub/x" holds the path separator "/")"},
      {"sub\\x", R"("sub\x" holds the path separator "\")"},
      {"C:secret", R"("C:secret" holds the drive colon ":")"},
      {"a\nb", R"("a\x0Ab" holds the control character U+000A)"},
      {std::string("a\0b", 3), R"("a\x00b" holds the control character U+0000)"},
      {longName, "\"" + longName.substr(0, 64) + "...\" is 70 bytes long, more than the 64 of a " +
                     "world name"},
  };
  for (const auto& c : cases) {
    Log::Clear();
    EXPECT_FALSE(LevelDefinition::LoadGameData(c.world, 1)) << c.world;
    EXPECT_EQ(Log::Lines(), std::vector<std::string>{"Level definition failed: the world name " +
                                                     c.logged + "; no level is read"});
  }
  // The accepted side of the same rules: a single dot is allowed, and 64 bytes is the longest name
  // that passes.
  EXPECT_TRUE(LevelDefinition::IsSafeWorldName("world00"));
  EXPECT_TRUE(LevelDefinition::IsSafeWorldName("w.1"));
  EXPECT_TRUE(LevelDefinition::IsSafeWorldName(std::string(64, 'w')));
}

// A name too long for any screen or file is emptied where the file is read, with a line naming
// its key; the rest of the level stays. Names at the cap are kept.
TEST_F(LevelFilesTest, NamesLongerThanTheCapAreLeftEmptyWithALogLine) {
  const std::string atCap(LevelDefinition::kMaxNameBytes, 'n');
  const std::string over(LevelDefinition::kMaxNameBytes + 1, 'n');
  Write("Levels/world00_0001.json", R"({"tiles": [{"x": 0, "y": 0, "type": "1"}],
      "items": [{"objectID": ")" + atCap +
                                        R"("}],
      "doors": [{"nextSceneID": ")" + over +
                                        R"(", "doorName": ")" + over + R"("}],
      "npcs": [{"npcName": ")" + over + R"("}]})");
  const auto level = LevelDefinition::LoadGameData("world00", 1);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->items.at(0).objectID, atCap);
  EXPECT_EQ(level->doors.at(0).nextSceneID, "");
  EXPECT_EQ(level->doors.at(0).doorName, "");
  EXPECT_EQ(level->npcs.at(0).npcName, "");
  EXPECT_EQ(level->tiles.size(), 1u);
  const std::string file = "Level file " + assets.string() + "/Levels/world00_0001.json: ";
  const std::string tail = " is 257 bytes long, more than the 256 of a name; it is left empty";
  // The name at the cap, 256 bytes, has no line here, so the complete list also shows that it was
  // kept in silence. Each emptied name gets a line of its own, even two in the same door.
  EXPECT_EQ(Log::Lines(), (std::vector<std::string>{file + "doors[0].nextSceneID" + tail,
                                                    file + "doors[0].doorName" + tail,
                                                    file + "npcs[0].npcName" + tail}));
}

// Picture names are joined into asset paths ("Objects/" + objectID): one that could leave its
// folder or hold a control character is refused where the file is read, with a line naming the
// key, and the field keeps its default, so the thing stays in the level with the default
// picture. Plain names, empty ones, dots inside a name and subfolders are kept.
TEST_F(LevelFilesTest, PictureNamesThatAreNotPlainKeepTheirDefaultWithALogLine) {
  // ".." counts when it is a whole folder step, between separators or at an end, so "v1..2" is
  // kept while "Chests\\.." is not. Both slashes act as separators: either is fine inside a name
  // and refused at its start. A "." step is kept.
  const struct {
    std::string name;
    std::string holds;  // empty: the name is kept
  } cases[] = {
      {"Chest_gold", ""},
      {"", ""},
      {"v1.2", ""},
      {"v1..2", ""},
      {"Chests/Red", ""},
      {"Monsters/Forest", ""},
      {"Chests\\Red", ""},
      {"Chests/./Red", ""},
      {"../../etc/passwd", "holds \"..\""},
      {"..", "holds \"..\""},
      {"Chests/../../Red", "holds \"..\""},
      {"Chests\\..", "holds \"..\""},
      {"Chests/.. /Red", "holds \"..\""},  // Windows trims the folder to ".."
      {"/etc/passwd", "starts with the path separator \"/\""},
      {"\\\\server\\share", "starts with the path separator \"\\\""},
      {"C:Chest", "starts with the drive \"C:\""},
      {"c:\\Windows\\x", "starts with the drive \"c:\""},
      {std::string("Che\0st", 6), "holds the control character U+0000"},
      {"Chest\n", "holds the control character U+000A"},
      {"Chest\x7F", "holds the control character U+007F"},
  };
  const std::string file = assets.string() + "/Levels/world00_0001.json";
  for (const auto& c : cases) {
    // Dumping the name as JSON adds the quotes and escapes backslashes and control characters. The
    // file stays valid JSON and the reader gets back exactly the bytes of c.name, including the
    // zero byte.
    const std::string name = nlohmann::json(c.name).dump();
    Write("Levels/world00_0001.json",
          R"({"tiles": [{"x": 0, "y": 0, "type": "1"}], "items": [{"objectID": )" + name +
              R"(, "contentID": )" + name + R"(}], "doors": [{"objectID": )" + name +
              R"(, "contentID": )" + name +
              R"(, "nextSceneID": "world00_0002"}], "monsters": [{"characterID": )" + name +
              R"(, "characterType": )" + name + R"(, "attackID": )" + name +
              R"(}], "npcs": [{"characterID": )" + name + R"(, "characterType": )" + name + "}]}");
    Log::Clear();
    const auto level = LevelDefinition::LoadGameData("world00", 1);
    ASSERT_TRUE(level) << name;
    const bool kept = c.holds.empty();
    // A refused name falls back to its own field's default, and these differ: "Chest" for an
    // objectID, "RedRidingHood" for a characterID, "Characters" for a characterType and an empty
    // text for the rest.
    EXPECT_EQ(level->items.at(0).objectID, kept ? c.name : "Chest") << name;
    EXPECT_EQ(level->items.at(0).contentID, kept ? c.name : "") << name;
    EXPECT_EQ(level->doors.at(0).objectID, kept ? c.name : "Chest") << name;
    EXPECT_EQ(level->doors.at(0).contentID, kept ? c.name : "") << name;
    EXPECT_EQ(level->doors.at(0).nextSceneID, "world00_0002") << "the door still leads on";
    EXPECT_EQ(level->monsters.at(0).characterID, kept ? c.name : "RedRidingHood") << name;
    EXPECT_EQ(level->monsters.at(0).characterType, kept ? c.name : "Characters") << name;
    EXPECT_EQ(level->monsters.at(0).attackID, kept ? c.name : "") << name;
    EXPECT_EQ(level->npcs.at(0).characterID, kept ? c.name : "RedRidingHood") << name;
    EXPECT_EQ(level->npcs.at(0).characterType, kept ? c.name : "Characters") << name;
    if (kept) {
      EXPECT_TRUE(Log::Lines().empty()) << name << ": " << Log::Lines().front();
      continue;
    }
    const auto& lines = Log::Lines();
    // This has to stop the test on a mismatch: the loop below runs over the log lines and uses the
    // same index into keys, which has nine entries.
    ASSERT_EQ(lines.size(), 9u) << name;  // one a key
    const std::string quoted = LevelDefinition::Quoted(c.name);
    // The first line is compared in full, reason and default included. The other eight are checked
    // for their key alone, each at its place, which fixes the order as items, doors, monsters,
    // npcs.
    EXPECT_EQ(lines.front(), "Level file " + file + ": items[0].objectID " + quoted +
                                 " is not a plain picture name: it " + c.holds +
                                 "; it keeps the default \"Chest\"");
    const char* keys[] = {
        "items[0].objectID",    "items[0].contentID",      "doors[0].objectID",
        "doors[0].contentID",   "monsters[0].characterID", "monsters[0].characterType",
        "monsters[0].attackID", "npcs[0].characterID",     "npcs[0].characterType"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The ": " before and the blank after make the key match as a whole and not as part of a
      // longer one.
      EXPECT_NE(lines[i].find(std::string(": ") + keys[i] + " "), std::string::npos) << lines[i];
    }
  }
}

}  // namespace
// A cell should hold a few things at most: level-check names a crowded one, each cell once, in
// the order its first thing comes. The game still keeps every thing of the file (it bounds what
// a cell draws), and reading the file says nothing of it.
TEST_F(LevelFilesTest, ACrowdedCellIsNamedAndKeepsEveryThing) {
  // `count` things of `list` on the cell (x, 0): placed, or starting their route there.
  auto things = [](const std::string& list, std::size_t count, int x) {
    const std::string cell = R"({"x": )" + std::to_string(x) + R"(, "y": 0})";
    // Items and doors stand at a position, while monsters and npcs have a route, and it is the
    // route's first cell that counts for them. The result is a bare "name": [...] member without
    // braces, so several can be joined with commas into one level.
    const bool moves = list == "monsters" || list == "npcs";
    const std::string thing =
        moves ? R"({"pathToFollow": [)" + cell + "]}" : R"({"position": )" + cell + "}";
    std::string json = "\"" + list + "\": [";
    for (std::size_t i = 0; i < count; ++i) json += (i > 0 ? ", " : "") + thing;
    return json + "]";
  };
  const struct {
    const char* what;
    std::string lists;
    // How many things of each kind must survive the load; crowding a cell must not drop one. In
    // "every kind counts" no list passes 16 alone, but 10 + 10 + 5 + 5 = 30 on one cell does. In
    // the case of two crowds, (1, 0) is named before (0, 0) because its items come before the
    // doors, so a list sorted by coordinates would fail.
    std::size_t items, doors, monsters, npcs;
    std::vector<std::string> problems;
  } cases[] = {
      {"sixteen on one cell", things("doors", 16, 0), 0, 16, 0, 0, {}},
      {"seventeen",
       things("doors", 17, 0),
       0,
       17,
       0,
       0,
       {"cell (0, 0) holds 17 things, more than the 16 a cell may hold"}},
      {"five thousand doors",
       things("doors", 5000, 0),
       0,
       5000,
       0,
       0,
       {"cell (0, 0) holds 5000 things, more than the 16 a cell may hold"}},
      {"every kind counts",
       things("npcs", 5, 0) + ", " + things("monsters", 5, 0) + ", " + things("doors", 10, 0) +
           ", " + things("items", 10, 0),
       10,
       10,
       5,
       5,
       {"cell (0, 0) holds 30 things, more than the 16 a cell may hold"}},
      {"a crowd on each of two cells, in the order their first things come",
       things("items", 20, 1) + ", " + things("doors", 18, 0),
       20,
       18,
       0,
       0,
       {"cell (1, 0) holds 20 things, more than the 16 a cell may hold",
        "cell (0, 0) holds 18 things, more than the 16 a cell may hold"}},
      {"things spread over cells are not a crowd",
       things("items", 16, 0) + ", " + things("doors", 16, 1) + ", " + things("monsters", 16, 2) +
           ", " + things("npcs", 16, 3),
       16,
       16,
       16,
       16,
       {}},
  };
  for (const auto& c : cases) {
    Write("Levels/world00_0001.json",
          R"({"tiles": [{"x": 0, "y": 0, "type": "1"}], )" + c.lists + "}");
    Log::Clear();
    const auto level = LevelDefinition::LoadGameData("world00", 1);
    ASSERT_TRUE(level) << c.what;
    EXPECT_EQ(level->items.size(), c.items) << c.what;
    EXPECT_EQ(level->doors.size(), c.doors) << c.what;
    EXPECT_EQ(level->monsters.size(), c.monsters) << c.what;
    EXPECT_EQ(level->npcs.size(), c.npcs) << c.what;
    // The crowding is asked for separately, after the load. The log is checked next and must be
    // empty even for five thousand doors on one cell.
    EXPECT_EQ(level->CrowdedCellProblems(), c.problems) << c.what;
    EXPECT_TRUE(Log::Lines().empty()) << c.what << ": " << Log::Lines().front();
  }
}

}  // namespace quillmoor
