// quillmoor-tools tiled-export and tiled-import, with the real Tiled in between where it is
// installed: a level designer's round trip.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "level/level_definition.hpp"
#include "support/run_program.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ScratchFolder;

using Ran = testing::ProgramRun;

// Error text joins the output, so a failed assertion that prints the output shows the reason too.
Ran RunCommand(const std::string& command) {
  return testing::RunProgram(command, testing::Errors::IntoOut);
}

std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

Ran Tool(const std::string& args) {
  return RunCommand(std::string(QUILLMOOR_TOOLS_BINARY) + " " + args);
}

// Asks the shell whether the program can be found, without starting it. One test is skipped when
// it is missing, and another goes on with the map as edited.
bool HaveTiled() {
  return RunCommand("command -v tiled").exitCode == 0;
}

// Tiled reading our map and writing it again as it saves maps, headless.
Ran TiledResaves(const fs::path& from, const fs::path& to) {
  // The variable is set for this one command and makes Qt draw off screen, so no display is
  // needed.
  return RunCommand("QT_QPA_PLATFORM=offscreen tiled --export-map json " + Quoted(from) + " " +
                    Quoted(to));
}

std::string Read(const fs::path& file) {
  return platform::Files::ReadAllText(file.string()).value_or("<none>");
}

// A file that is missing or does not parse is recorded as a failure, with the first fault found,
// and gives an empty level. The caller can go on comparing without a check of its own.
LevelDefinition ReadLevel(const fs::path& file) {
  const auto text = platform::Files::ReadAllText(file.string());
  std::vector<std::string> faults;
  auto level = text ? LevelDefinition::FromJson(*text, faults) : std::nullopt;
  EXPECT_TRUE(level) << file << (faults.empty() ? "" : ": " + faults[0]);
  return level ? *level : LevelDefinition{};
}

std::vector<fs::path> ShippedLevels() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(QUILLMOOR_DEFAULT_ASSETS) / "Levels")) {
    files.push_back(entry.path());
  }
  // Directory entries come in no fixed order; sorting makes each run take the levels in the same
  // one.
  std::sort(files.begin(), files.end());
  return files;
}

// The shipped levels, and one with every kind of thing and field a level can hold: monsters and
// villagers with routes, hidden things, powers, texts with quotes and accents, an unread tile
// type on a place and a route cell, a background without a tile.
std::vector<fs::path> LevelsToCarry() {
  std::vector<fs::path> files = ShippedLevels();
  files.push_back(fs::path(QUILLMOOR_TEST_DATA) / "tiled" / "world06_0001.json");
  return files;
}

TEST(TiledTools, EveryLevelComesBackFromItsMapAsItWas) {
  ScratchFolder folder("tiled");
  for (const fs::path& level : LevelsToCarry()) {
    const fs::path map = folder / (level.stem().string() + ".tmj");
    const fs::path back = folder / (level.stem().string() + ".json");
    ASSERT_EQ(Tool("tiled-export " + Quoted(level) + " " + Quoted(map)).exitCode, 0) << level;
    const Ran imported = Tool("tiled-import " + Quoted(map) + " " + Quoted(back));
    ASSERT_EQ(imported.exitCode, 0) << imported.out;
    // The levels are compared as read, so the imported file may differ from the original in layout
    // but not in what it says.
    EXPECT_TRUE(ReadLevel(back) == ReadLevel(level)) << level << " changed on its way";
  }
  // The maps share one tileset and one picture, which the export puts beside them under fixed
  // names.
  EXPECT_TRUE(fs::exists(folder / "quillmoor_tiles.tsj"));
  EXPECT_TRUE(fs::exists(folder / "quillmoor_tiles.png"));
}

TEST(TiledTools, EveryLevelSurvivesTiledItself) {
  if (!HaveTiled())
    GTEST_SKIP() << "Tiled is not installed (Debian's tiled); scripts/setup.sh adds it";
  ScratchFolder folder("tiled");
  for (const fs::path& level : LevelsToCarry()) {
    const std::string name = level.stem().string();
    const fs::path ours = folder / (name + ".tmj");
    // The resaved map goes one folder down, so our own stays for comparison when something fails.
    // The tileset is then in the folder above it, and the import has to follow the map's reference
    // there.
    const fs::path theirs = folder / "saved" / (name + ".tmj");
    const fs::path back = folder / (name + ".json");
    ASSERT_EQ(Tool("tiled-export " + Quoted(level) + " " + Quoted(ours)).exitCode, 0);
    fs::create_directories(theirs.parent_path());
    const Ran tiled = TiledResaves(ours, theirs);
    ASSERT_EQ(tiled.exitCode, 0) << tiled.out;
    const Ran imported = Tool("tiled-import " + Quoted(theirs) + " " + Quoted(back));
    ASSERT_EQ(imported.exitCode, 0) << imported.out;
    EXPECT_TRUE(ReadLevel(back) == ReadLevel(level)) << level << " changed in Tiled";
  }
}

// A map as tiled-export writes it, changed as a designer or another editor might.
class TiledMapEdit : public ::testing::Test {
 public:
  // Also called by a test between its cases, to get a fresh map. The members are public because
  // the cases change the fixture through plain functions that take a reference to it.
  void SetUp() override {
    const fs::path level = fs::path(QUILLMOOR_TEST_DATA) / "tiled" / "world06_0001.json";
    ASSERT_EQ(Tool("tiled-export " + Quoted(level) + " " + Quoted(folder_ / "map.tmj")).exitCode,
              0);
    std::ifstream in(folder_ / "map.tmj");
    map_ = json::parse(in);
  }
  // Returns a reference into map_, so changes through it reach the file that Import writes. It
  // must not be kept while layers are added, since the array may move when it grows.
  json& Layer(const std::string& name) {
    for (json& layer : map_["layers"]) {
      if (layer["name"] == name) return layer;
    }
    throw std::runtime_error("no layer " + name);
  }
  // The gid of a tile type in the exported tileset.
  int GidOf(const std::string& tileType) {
    // Ids in the tileset count from 0 and the map's numbers from 1, because 0 marks an empty cell:
    // tile id 4 is written as 5 in a layer. The first property of each tile is its type.
    std::ifstream in(folder_ / "quillmoor_tiles.tsj");
    const json tileset = json::parse(in);
    for (const json& tile : tileset["tiles"]) {
      if (tile["properties"][0]["value"] == tileType) return tile["id"].get<int>() + 1;
    }
    throw std::runtime_error("no tile " + tileType);
  }
  json& Property(json& object, const std::string& name) {
    for (json& property : object["properties"]) {
      if (property["name"] == name) return property;
    }
    throw std::runtime_error("no property " + name);
  }
  // Imports the changed map: the exit code and what the tool said.
  Ran Import() {
    // The stream is a temporary and closes at the end of the statement, so the tool reads the
    // complete map.
    std::ofstream(folder_ / "edited.tmj") << map_.dump();
    return Tool("tiled-import " + Quoted(folder_ / "edited.tmj") + " " +
                Quoted(folder_ / "out.json"));
  }

  ScratchFolder folder_{"tiled"};
  json map_;
};

TEST_F(TiledMapEdit, MapsThatHoldNoLevelAreRefusedAndNothingIsWritten) {
  // Each case spoils one thing in an otherwise good map, so the message can only come from that
  // change.
  const struct {
    const char* name;
    std::function<void(TiledMapEdit&)> change;
    const char* says;
  } cases[] = {
      {"compressed tiles", [](TiledMapEdit& t) { t.Layer("tiles")["compression"] = "zlib"; },
       "its tiles are compressed (zlib); set the map's Tile Layer Format to CSV"},
      {"a layer of notes",
       [](TiledMapEdit& t) {
         t.map_["layers"].push_back(
             {{"name", "notes"}, {"type", "objectgroup"}, {"objects", json::array()}});
       },
       "layer \"notes\" (objectgroup) is none of a level's"},
      {"a misspelt property",
       [](TiledMapEdit& t) {
         t.Property(t.Layer("items")["objects"][0], "isHidden")["name"] = "ishidden";
       },
       "object 1 (Chest): the property ishidden is no field of a level's object"},
      {"a list that is no list",
       [](TiledMapEdit& t) {
         // A list of phrases is kept in the map as one text holding JSON. A bare _p1 is a legal
         // text there but no JSON list.
         t.Property(t.Layer("doors")["objects"][1], "phrases")["value"] = "_p1";
       },
       "phrases: should be a list of texts in JSON, like [\"first\", \"second\"]"},
      {"a property of the wrong type",
       [](TiledMapEdit& t) {
         t.Property(t.Layer("items")["objects"][0], "isHidden")["value"] = "yes";
       },
       "object 1 (Chest): isHidden: should be a boolean, found a text"},
      {"an infinite map", [](TiledMapEdit& t) { t.map_["infinite"] = true; },
       "a level is an orthogonal map of fixed size"},
      {"a tile from another tileset",
       [](TiledMapEdit& t) {
         // Numbers from 1000 on belong to the added tileset, so 1001 is its second tile and not
         // one of the game's.
         t.map_["tilesets"].push_back(
             {{"firstgid", 1000}, {"name", "other"}, {"tiles", json::array()}});
         t.Layer("decors")["data"][0] = 1001;
       },
       "its tile is none of the game's"},
      {"a background of two tiles",
       [](TiledMapEdit& t) {
         json& data = t.Layer("background")["data"];
         const int water = t.GidOf("Background_Water"), lava = t.GidOf("Background_Lava");
         // Even places get lava and odd ones water: the rectangle has no gaps, so the mix of tiles
         // is the one thing wrong with it.
         for (std::size_t i = 0; i < data.size(); ++i) data[i] = i % 2 ? water : lava;
       },
       "a level's background is one filled rectangle of one tile"},
      {"not JSON", [](TiledMapEdit& t) { t.map_ = "a text"; }, "not a Tiled map in JSON"},
  };
  for (const auto& c : cases) {
    // Exports and reads the map again, because the changes of the case before are still in map_,
    // and some replace whole parts of it.
    SetUp();
    // Removed before each import, so the check that no file exists speaks for this case alone.
    fs::remove(folder_ / "out.json");
    c.change(*this);
    const Ran ran = Import();
    EXPECT_EQ(ran.exitCode, 1) << c.name;
    EXPECT_THAT(ran.out, ::testing::HasSubstr(c.says)) << c.name;
    EXPECT_FALSE(fs::exists(folder_ / "out.json")) << c.name;
  }
}

TEST_F(TiledMapEdit, AnObjectStandsOnTheCellUnderItsMiddle) {
  json& chest = Layer("items")["objects"][0];  // a 32 x 32 rectangle on the cell (2, 1)
  // The middle was 16 units from the cell's left side and is now 56, which is 1.75 cells, so the
  // column goes from 2 to 3.
  chest["x"] = chest["x"].get<double>() + 40;  // dragged a little over one cell to the right
  // Heights grow downwards in Tiled. The middle moves from 16 to 6 units below the cell's top edge
  // and stays in row 1, although the rectangle's upper edge has left the cell.
  chest["y"] = chest["y"].get<double>() - 10;  // and a third of a cell up
  json point = {{"id", 99},
                {"name", "Coin"},
                {"type", ""},
                {"x", 16.0},
                {"y", 16.0},
                {"point", true},
                {"properties", json::array()}};
  // Added after the last use of chest, since a growing array may move its elements and leave that
  // reference dangling.
  Layer("items")["objects"].push_back(point);  // a point in the map's top-left tile
  ASSERT_EQ(Import().exitCode, 0);
  const LevelDefinition level = ReadLevel(folder_ / "out.json");
  // Asserted because the lines below index the fourth item: the level brings three and the point
  // is added at the end.
  ASSERT_EQ(level.items.size(), 4u);
  EXPECT_EQ(level.items[0].position, TilePlot(3, 1, "7"));
  EXPECT_EQ(level.items[3].position, TilePlot(-3, 2));  // the ground's top-left cell
  // The point is named Coin but has no objectID property. The name is therefore a label for the
  // designer, and the field falls back to its default.
  EXPECT_EQ(level.items[3].objectID, "Chest");          // what a property leaves out is the default
}

// A map names its tileset by a path: the import reads it only from the map's folder (or below),
// or as the game's own tileset wherever it lies, and never quotes what a file it refuses holds.
TEST_F(TiledMapEdit, ATilesetIsReadOnlyFromTheMapsFolderOrAsTheGamesOwn) {
  ScratchFolder outside("tiled-outside");
  const fs::path secret = outside.Write("secret.json", "rSECRET-TEXT\n");
  fs::create_symlink(secret, folder_ / "link.tsj");
  ASSERT_EQ(::mkfifo((folder_ / "pipe.tsj").c_str(), 0600), 0);
  std::ofstream(folder_ / "garbage.tsj") << "rSECRET-TEXT\n";
  std::string changed = Read(folder_ / "quillmoor_tiles.tsj");
  changed[changed.find("quillmoor_tiles")] = 'Q';
  std::ofstream(outside / "quillmoor_tiles.tsj") << changed;
  const struct {
    std::string source;
    const char* says;
  } cases[] = {
      {"/etc/passwd",
       "the tileset /etc/passwd lies outside the map's folder and is not the game's"},
      {fs::relative(secret, folder_.path()).string(), "lies outside the map's folder"},
      {"link.tsj", "lies outside the map's folder"},
      {fs::relative(outside / "quillmoor_tiles.tsj", folder_.path()).string(),
       "lies outside the map's folder"},
      {"pipe.tsj", "pipe.tsj cannot be read (not a regular file)"},
      {"garbage.tsj", "garbage.tsj: not a Tiled tileset: not valid JSON (at line 1, column "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    SetUp();
    fs::remove(folder_ / "out.json");
    map_["tilesets"][0]["source"] = c.source;
    const Ran ran = Import();
    EXPECT_EQ(ran.exitCode, 1);
    EXPECT_THAT(ran.out, ::testing::HasSubstr(c.says));
    EXPECT_THAT(ran.out, ::testing::Not(::testing::HasSubstr("SECRET")));
    EXPECT_THAT(ran.out, ::testing::Not(::testing::HasSubstr("root:")));
    EXPECT_FALSE(fs::exists(folder_ / "out.json"));
  }
  // A map saved into a folder below keeps naming the game's tileset beside the exported maps.
  SetUp();
  map_["tilesets"][0]["source"] = "../quillmoor_tiles.tsj";
  fs::create_directories(folder_ / "saved");
  std::ofstream(folder_ / "saved" / "map.tmj") << map_.dump();
  const Ran ran = Tool("tiled-import " + Quoted(folder_ / "saved" / "map.tmj") + " " +
                       Quoted(folder_ / "out.json"));
  EXPECT_EQ(ran.exitCode, 0) << ran.out;
}

// A level the game would refuse is not written: here its tiles spread over more cells than a
// level holds (a map of 2048 x 1024 tiles with ground in two far corners).
TEST_F(TiledMapEdit, ALevelTheGameWouldRefuseIsNotWritten) {
  constexpr std::size_t kCells = std::size_t{2048} * 1024;
  map_["width"] = 2048;
  map_["height"] = 1024;
  // The ground's layer alone: the other layers are left out.
  json ground = Layer("tiles");
  ground["width"] = 2048;
  ground["height"] = 1024;
  ground["data"] = json(std::vector<int>(kCells, 0));
  ground["data"][0] = ground["data"][kCells - 1] = GidOf("Ground_Grass");
  map_["layers"] = json::array({ground});
  const Ran ran = Import();
  EXPECT_EQ(ran.exitCode, 1);
  EXPECT_THAT(ran.out, ::testing::HasSubstr("the game would refuse the level ("));
  EXPECT_THAT(ran.out, ::testing::HasSubstr("); nothing is written"));
  EXPECT_FALSE(fs::exists(folder_ / "out.json"));
}

// The tools replace a file of the kind they write, never the file they read, and a file of
// another kind (another tileset beside the map among them) only with --force.
TEST_F(TiledMapEdit, AnExportOrImportOverwritesOnlyWhatItWritesUnlessForced) {
  const fs::path level = fs::path(QUILLMOOR_TEST_DATA) / "tiled" / "world06_0001.json";
  const fs::path map = folder_ / "map.tmj", tileset = folder_ / "quillmoor_tiles.tsj";
  const std::string mapText = Read(map);
  std::ofstream(folder_ / "notes.txt") << "my notes";
  fs::copy_file(level, folder_ / "level.json");
  const struct {
    std::string arguments;
    int exitCode;
    const char* says;
  } cases[] = {
      {"tiled-import " + Quoted(map) + " " + Quoted(map), 1, "is the file read"},
      {"tiled-import --force " + Quoted(map) + " " + Quoted(map), 1, "is the file read"},
      {"tiled-import " + Quoted(map) + " " + Quoted(folder_ / "notes.txt"), 1,
       "notes.txt is there and is not a level file; --force replaces it"},
      {"tiled-import " + Quoted(map) + " " + Quoted(tileset), 1, "is not a level file"},
      {"tiled-export " + Quoted(folder_ / "level.json") + " " + Quoted(folder_ / "level.json"), 1,
       "is the file read"},
      {"tiled-export " + Quoted(level) + " " + Quoted(folder_ / "notes.txt"), 1,
       "notes.txt is there and is not a Tiled map; --force replaces it"},
      {"tiled-export " + Quoted(level) + " " + Quoted(folder_ / "level.json"), 1,
       "is not a Tiled map"},
      {"tiled-import " + Quoted(map) + " " + Quoted(folder_ / "level.json"), 0, ""},
      {"tiled-export " + Quoted(level) + " " + Quoted(map), 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Ran ran = Tool(c.arguments);
    EXPECT_EQ(ran.exitCode, c.exitCode);
    EXPECT_THAT(ran.out, ::testing::HasSubstr(c.says));
  }
  EXPECT_EQ(Read(map), mapText);
  EXPECT_EQ(Read(folder_ / "notes.txt"), "my notes");
  EXPECT_TRUE(ReadLevel(folder_ / "level.json") == ReadLevel(level));

  // A tileset beside the output that is not the game's, as this export writes it: the export
  // writes nothing, unless forced.
  const std::string ours = Read(tileset);
  std::ofstream(tileset) << "{\"name\": \"my own tiles\"}";
  fs::remove(map);
  const Ran refused = Tool("tiled-export " + Quoted(level) + " " + Quoted(map));
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_THAT(refused.out, ::testing::HasSubstr("quillmoor_tiles.tsj is there and is not the "
                                                "game's tileset as this export writes it; "
                                                "--force replaces it"));
  EXPECT_FALSE(fs::exists(map));
  EXPECT_EQ(Read(tileset), "{\"name\": \"my own tiles\"}");
  ASSERT_EQ(Tool("tiled-export --force " + Quoted(level) + " " + Quoted(map)).exitCode, 0);
  EXPECT_EQ(Read(tileset), ours);
  EXPECT_EQ(Read(map), mapText);
}

// A designer's afternoon: level 1 of world00 in Tiled, a tree moved and a chest added with its
// properties, the map imported, checked with level-check, and played in the headless game.
TEST(TiledTools, ALevelEditedInTiledImportsPassesLevelCheckAndPlays) {
  ScratchFolder folder("tiled");
  const fs::path assets = folder / "assets";
  // The game and the import work on a copy, because the edited level is written over the one it
  // came from.
  fs::copy(QUILLMOOR_DEFAULT_ASSETS, assets, fs::copy_options::recursive);
  const fs::path level = assets / "Levels" / "world00_0001.json";
  const fs::path map = folder / "map" / "world00_0001.tmj";
  ASSERT_EQ(Tool("tiled-export " + Quoted(level) + " " + Quoted(map)).exitCode, 0);

  json edited;
  {
    // The inner block closes the file before the same path is written again further down.
    std::ifstream in(map);
    edited = json::parse(in);
  }
  std::int64_t left = 0, top = 0;
  for (const json& property : edited["properties"]) {
    if (property["name"] == "firstColumn") left = property["value"];
    if (property["name"] == "topRow") top = property["value"];
  }
  const std::int64_t width = edited["width"];
  // Turns a cell of the level into a place in the layer's flat list, which runs row by row from
  // the top. With left -3, top 2 and width 10, the cell (0, 1) is one row down and three across:
  // 10 + 3 = 13.
  auto at = [&](int x, int y) { return static_cast<std::size_t>((top - y) * width + (x - left)); };
  for (json& layer : edited["layers"]) {
    if (layer["name"] == "obstacles") {  // the tree at (8, 1) goes to (15, 1)
      json& data = layer["data"];
      // Makes sure a tree stands there; moving an empty cell would let the rest of the test run
      // without testing anything.
      ASSERT_NE(data[at(8, 1)], 0);
      data[at(15, 1)] = data[at(8, 1)];
      data[at(8, 1)] = 0;
    }
    if (layer["name"] == "items") {  // a chest on (12, 8), as one draws a rectangle in Tiled
      // Drawn by hand, so neither on the grid nor of full size: 3 + 14 = 17 across and 2 + 14.5 =
      // 16.5 down put the middle well inside the cell's 32 units. The rows count down from topRow,
      // hence top - 8.
      layer["objects"].push_back(
          {{"id", 500},
           {"name", "Chest"},
           {"type", "item"},
           {"x", (12 - left) * 32 + 3},
           {"y", (top - 8) * 32 + 2},
           {"width", 28},
           {"height", 29},
           {"properties",
            {{{"name", "objectID"}, {"type", "string"}, {"value", "Chest"}},
             {{"name", "isInteractible"}, {"type", "bool"}, {"value", true}},
             {{"name", "actionCode"}, {"type", "string"}, {"value", "key_designers_chest"}},
             {{"name", "contentID"}, {"type", "string"}, {"value", "key"}}}}});
    }
  }
  std::ofstream(map) << edited.dump();
  fs::path saved = map;
  if (HaveTiled()) {  // as Tiled saves it; without Tiled, as edited
    // Saved in the same folder as the exported map, where the tileset already is.
    saved = folder / "map" / "saved.tmj";
    ASSERT_EQ(TiledResaves(map, saved).exitCode, 0);
  }
  const Ran imported = Tool("tiled-import " + Quoted(saved) + " " + Quoted(level));
  ASSERT_EQ(imported.exitCode, 0) << imported.out;

  // The edited level is checked together with all the others of the copied folder, in one call.
  std::string files;
  for (const auto& entry : fs::directory_iterator(assets / "Levels")) {
    files += " " + Quoted(entry.path());
  }
  const Ran checked = Tool("level-check" + files);
  EXPECT_EQ(checked.exitCode, 0) << checked.out;

  // Three taps, each followed by a wait and a dump: the new chest, the cell the tree left and the
  // cell it moved to. The dumps are told apart by this order alone.
  const std::string script = folder
                                 .Write("play.jsonl",
                                        "{\"wait\": 0.5}\n{\"press\": \"Play\"}\n{\"wait\": 0.3}\n"
                                        "{\"tap\": [12, 8]}\n{\"wait\": 6}\n{\"dump\": true}\n"
                                        "{\"tap\": [8, 1]}\n{\"wait\": 6}\n{\"dump\": true}\n"
                                        "{\"tap\": [15, 1]}\n{\"wait\": 1}\n{\"dump\": true}\n")
                                 .string();
  // A data folder of its own, so the game neither reads nor changes a save from elsewhere.
  fs::create_directories(folder / "data");
  const Ran played =
      RunCommand(std::string(QUILLMOOR_GAME_BINARY) + " --headless --assets " + Quoted(assets) +
                 " --data-dir " + Quoted(folder / "data") + " --script " + Quoted(script));
  ASSERT_EQ(played.exitCode, 0) << played.out;
  std::vector<json> dumps;
  std::istringstream lines(played.out);
  for (std::string line; std::getline(lines, line);) {
    // The output mixes log lines with dumps; a line that starts with a brace is taken for a dump.
    if (!line.empty() && line[0] == '{') dumps.push_back(json::parse(line));
  }
  ASSERT_EQ(dumps.size(), 3u) << played.out;
  // The code given to the chest in the map ends up in the player's record, which shows that the
  // chest was imported with its properties and could be opened.
  EXPECT_THAT(dumps[0]["record"]["actionCodes"], ::testing::Contains("key_designers_chest"));
  EXPECT_EQ(dumps[1]["player"]["cell"], json::array({8, 1})) << "where the tree stood";
  EXPECT_THAT(dumps[2]["log"], ::testing::Contains("Obstacle/Empty : impossible to reach !"))
      << "where the tree stands now";
}

}  // namespace
}  // namespace quillmoor
