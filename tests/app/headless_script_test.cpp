/*
 * Drives the game program as a separate process with small scripts of JSON commands, and checks
 * its exit code, its error text and the JSON states it prints. A test's lines go into a script
 * file, the game plays them without a window, and its output comes back as parsed dumps in the
 * order of the dump lines. Runs within one test share a scratch folder and its data directory, so
 * what one run saves is there for the next, and their order can matter. The test of stop signals
 * starts the process by itself, since it must act while the game still runs.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/image.hpp"
#include "support/run_program.hpp"
#include "support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Adds the parsed output to the plain result of the process, so a test can look at the exit code,
// the error text and the dumps together.
struct RunResult : quillmoor::testing::ProgramRun {
  std::vector<json> dumps;  // one per dump line
};

// Runs the game binary headless on a script and collects what it printed.
class HeadlessScriptTest : public ::testing::Test {
 protected:
  // Writes the lines as the script, runs the game to its end and parses what it printed. The
  // script file is replaced at each call, while the data directory stays. `extra` comes last on
  // the command line, so a second --script given there follows the fixture's own.
  RunResult Run(const std::vector<std::string>& lines, const std::string& extra = "") {
    const fs::path script = folder / "script.jsonl";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game is started on it.
    std::ofstream(script) << [&] {
      std::string text;
      for (const auto& l : lines) text += l + "\n";
      return text;
    }();
    const std::string command = std::string(QUILLMOOR_GAME_BINARY) + " --headless --script " +
                                script.string() + " --data-dir " + (folder / "data").string() +
                                " " + extra;
    // The first initializer fills the base part with the exit code and the texts, the second
    // starts the list of dumps empty.
    RunResult result{quillmoor::testing::RunProgram(command), {}};
    std::istringstream out(result.out);
    for (std::string line; std::getline(out, line);) {
      // Output that is not JSON makes the parse throw, which fails the test; blank lines are
      // passed over.
      if (!line.empty()) result.dumps.push_back(json::parse(line));
    }
    return result;
  }

  quillmoor::testing::ScratchFolder folder{"script"};
};

// Compares JSON values with numbers compared by value, so 100 and 100.0 are equal.
bool SameJson(const json& a, const json& b) {
  // This must come before the type check: the library gives whole numbers and floating ones
  // different types, so 100 and 100.0 would be refused there. Whole numbers beyond 2^53 may lose
  // their last digits in the conversion and compare equal.
  if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    // With equal sizes, finding each key of `a` in `b` is enough: `b` has no room for a key that
    // `a` lacks.
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      // The key is looked for first because `at` throws on a missing one.
      if (!b.contains(it.key()) || !SameJson(it.value(), b.at(it.key()))) return false;
    }
    return true;
  }
  // Arrays match place by place, so the same elements in another order count as different.
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!SameJson(a[i], b[i])) return false;
    }
    return true;
  }
  // Strings, booleans and nulls are left here, and the library's own comparison serves for them.
  return a == b;
}

// The dump names the piece of music that plays: the village's tune from the main menu into the
// first level, then each level's kind of place.
TEST_F(HeadlessScriptTest, TheDumpNamesThePieceOfMusicThatPlays) {
  // The levels are visited in this order within a single run, so each piece must also take over
  // from the one before it.
  const struct {
    int level;
    const char* piece;
  } cases[] = {{1, "music_village"},
               {2, "music_wild"},
               {5, "music_castle"},
               {10, "music_village"},
               {12, "music_castle"}};
  std::vector<std::string> lines = {R"({"wait": 1})", R"({"dump": true})", R"({"press": "Play"})"};
  for (const auto& c : cases) {
    // The level number goes into the record before the scene is loaded, because the scene opens
    // the level the record names. For level 5 the line reads {"record": {"currentLevel": 5}}.
    lines.push_back(R"({"record": {"currentLevel": )" + std::to_string(c.level) + "}}");
    lines.push_back(R"({"scene": "Level"})");
    lines.push_back(R"({"wait": 0.5})");
    lines.push_back(R"({"dump": true})");
  }
  const auto result = Run(lines);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // One dump comes from the main menu and one from each case, 6 for the 5 cases; hence the shift
  // by one in the loop below.
  ASSERT_EQ(result.dumps.size(), std::size(cases) + 1);
  EXPECT_EQ(result.dumps[0]["scene"], "MainMenu");
  EXPECT_EQ(result.dumps[0]["music"], "music_village");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const json& dump = result.dumps[i + 1];
    EXPECT_EQ(dump["record"]["currentLevel"], cases[i].level);
    EXPECT_EQ(dump["music"], cases[i].piece) << "level " << cases[i].level;
  }
}

// Nothing has been saved in the data directory yet, so the record must equal the stored default
// one, and no player exists outside a level.
TEST_F(HeadlessScriptTest, StartsToTheMainMenuWithADefaultRecord) {
  const auto result = Run({R"({"wait": 1})", R"({"dump": true})"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ASSERT_EQ(result.dumps.size(), 1u);
  const json& dump = result.dumps[0];
  EXPECT_EQ(dump["scene"], "MainMenu");
  EXPECT_TRUE(dump["player"].is_null());
  EXPECT_GE(dump["time"].get<double>(), 1.0);
  std::ifstream expected(std::string(QUILLMOOR_TEST_DATA) + "/nrbf/default.json");
  ASSERT_TRUE(expected);
  EXPECT_TRUE(SameJson(dump["record"], json::parse(expected))) << dump["record"].dump();
  EXPECT_NE(std::find(dump["texts"].begin(), dump["texts"].end(), "Play"), dump["texts"].end());
  EXPECT_NE(std::find(dump["log"].begin(), dump["log"].end(), "localisation is loaded"),
            dump["log"].end());
}

// The first dump takes the lines logged during the start. The second can then be empty only if
// those are not repeated and entering the level logs nothing.
TEST_F(HeadlessScriptTest, PressPlayReachesTheLevelAndTheLogIsGivenOnce) {
  const auto result = Run({R"({"wait": 0.5})", R"({"dump": true})", R"({"press": "Play"})",
                           R"({"wait": 0.1})", R"({"dump": true})"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ASSERT_EQ(result.dumps.size(), 2u);
  EXPECT_EQ(result.dumps[1]["scene"], "Level");
  EXPECT_TRUE(result.dumps[1]["log"].empty());  // only the lines since the previous dump
}

TEST_F(HeadlessScriptTest, RecordCommandReplacesTheRecordKeepingDefaults) {
  const auto result =
      Run({R"({"wait": 0.2})", R"({"record": {"currentMoney": 7, "currentWorld": "world01"}})",
           R"({"dump": true})"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const json& record = result.dumps.at(0)["record"];
  EXPECT_EQ(record["currentMoney"], 7);
  EXPECT_EQ(record["currentWorld"], "world01");
  // The command named neither this field nor the next, so both must hold their default values
  // instead of being absent or zero.
  EXPECT_EQ(record["currentLevel"], 1);
  EXPECT_EQ(record["maxAmmo"], 20);
}

// The point tapped follows from the window size: 960 * 0.50 = 480 and 540 * 0.65 = 351. Another
// size, or another place for the button, needs new numbers here.
TEST_F(HeadlessScriptTest, TapOnScreenClicksTheButtonUnderIt) {
  // 960x540: the play button stands at 50 % across, 65 % down.
  const auto result = Run({R"({"wait": 0.3})", R"({"tap_screen": [480, 351]})", R"({"wait": 0.1})",
                           R"({"dump": true})"},
                          "--size 960x540");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.dumps.at(0)["scene"], "Level");
}

// An expect line lets the run go on where the game stands as it says, and ends it with its own
// exit code, naming what differs, where it does not.
TEST_F(HeadlessScriptTest, AnExpectLineEndsTheRunWhereTheGameIsNotAsItSays) {
  // A first run reads the true state, and a second one with the same wait is held to it. This
  // relies on a script giving the same game time and record each time it is played.
  const auto start = Run({R"({"wait": 0.5})", R"({"dump": true})"});
  ASSERT_EQ(start.dumps.size(), 1u);
  const json& at = start.dumps[0];
  const json same = {{"expect",
                      {{"time", at["time"]},
                       {"scene", at["scene"]},
                       {"player", nullptr},
                       {"record", at["record"]}}}};
  const auto met = Run({R"({"wait": 0.5})", same.dump(), R"({"dump": true})"});
  EXPECT_EQ(met.exitCode, 0) << met.err;
  EXPECT_EQ(met.dumps.size(), 1u);
  // One changed field makes the whole record differ, and the scene is wrong as well, so the
  // message must name both. Time and player are left out of that expect line and so are not
  // reported.
  json richer = at["record"];
  richer["currentMoney"] = 5;
  const auto missed =
      Run({R"({"wait": 0.5})", json{{"expect", {{"scene", "Level"}, {"record", richer}}}}.dump(),
           R"({"dump": true})"});
  // Code 3 sets an unmet expectation apart from a line that cannot be carried out, which ends with
  // 2.
  EXPECT_EQ(missed.exitCode, 3);
  EXPECT_NE(missed.err.find("script line 2: the game is not as expected (record, scene)"),
            std::string::npos)
      << missed.err;
  EXPECT_TRUE(missed.dumps.empty());
}

// A report's raw input: a press and a release, each reaching the game with the next frame, click
// the button they fall on, from a mouse as from a finger.
TEST_F(HeadlessScriptTest, RawMouseAndTouchLinesClickTheButtonTheyFallOn) {
  // This run only finds out where the button stands, so the test does not depend on the menu's
  // layout.
  const auto menu = Run({R"({"wait": 0.5})", R"({"dump": true})"});
  ASSERT_EQ(menu.dumps.size(), 1u);
  std::string at;
  for (const json& entry : menu.dumps[0]["layout"]) {
    if (entry["name"] != "Music") continue;
    const json& box = entry["box"];
    // A box is [x, y, width, height], and the centre is the corner plus half the size: [100, 50,
    // 40, 20] gives "120.000000, 60.000000", ready to be put into a script line.
    at = std::to_string(box[0].get<float>() + box[2].get<float>() / 2) + ", " +
         std::to_string(box[1].get<float>() + box[3].get<float>() / 2);
  }
  // Stays empty when no layout entry is named Music; the lines built below would then not be valid
  // JSON.
  ASSERT_FALSE(at.empty());
  // The mouse click must switch the music off and the touch must switch it on again. A click
  // counted twice would leave the switch where it was, and the first dump would show it. Frames
  // follow each press and each release, so that the game receives both.
  const auto result =
      Run({R"({"wait": 0.5})", R"({"mouse": ["down", )" + at + "]}", R"({"frames": [16667, 3000]})",
           R"({"mouse": ["up", )" + at + "]}", R"({"frames": [16667]})", R"({"dump": true})",
           R"({"touch": ["down", 7, )" + at + "]}", R"({"frames": [40000]})",
           R"({"touch": ["up", 7, )" + at + "]}", R"({"frames": [5000]})", R"({"dump": true})"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ASSERT_EQ(result.dumps.size(), 2u);
  EXPECT_FALSE(result.dumps[0]["record"]["isMusicOn"].get<bool>());
  EXPECT_TRUE(result.dumps[1]["record"]["isMusicOn"].get<bool>());
}

// No time passes between the two screenshots, so they show the same moment. The check on the size
// keeps two missing or empty files from passing as equal.
TEST_F(HeadlessScriptTest, ScreenshotsRepeatByteForByte) {
  const std::string a = (folder / "a.png").string();
  const std::string b = (folder / "b.png").string();
  const auto result = Run({R"({"wait": 0.3})", R"({"screenshot": ")" + a + R"("})",
                           R"({"screenshot": ")" + b + R"("})"},
                          "--size 640x360");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  const std::string bytesA(std::istreambuf_iterator<char>(fa), {});
  const std::string bytesB(std::istreambuf_iterator<char>(fb), {});
  EXPECT_GT(bytesA.size(), 100u);
  EXPECT_EQ(bytesA, bytesB);
}

// Frames that draw nothing play the same game: the same dumps after a walk into the level, and
// a screenshot taken without drawing the frames before it shows the same picture.
TEST_F(HeadlessScriptTest, AScriptThatStopsDrawingPlaysTheSameGame) {
  // The draw line comes first, so it holds for the whole run, and the rest of the script is the
  // same for both values. Only the name of the picture differs, which keeps the second run from
  // overwriting the first one's.
  const auto play = [this](bool drawing, const std::string& png) {
    return Run({std::string(R"({"draw": )") + (drawing ? "true" : "false") + "}",
                R"({"note": "into the level and a few steps"})", R"({"wait": 0.5})",
                R"({"press": "Play"})", R"({"wait": 0.5})", R"({"tap": [3, 2]})", R"({"wait": 3})",
                R"({"dump": true})", R"({"screenshot": ")" + (folder / png).string() + R"("})"},
               "--size 640x360");
  };
  const auto drawn = play(true, "drawn.png");
  const auto undrawn = play(false, "undrawn.png");
  ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
  ASSERT_EQ(undrawn.exitCode, 0) << undrawn.err;
  ASSERT_EQ(drawn.dumps.size(), 1u);
  // Without this, two games in which the hero never moved would also be equal and prove nothing
  // about the walk.
  EXPECT_EQ(drawn.dumps[0]["player"]["cell"], json::parse("[3, 2]")) << "it walked";
  EXPECT_EQ(drawn.dumps, undrawn.dumps);
  std::ifstream fa(folder / "drawn.png", std::ios::binary);
  std::ifstream fb(folder / "undrawn.png", std::ios::binary);
  const std::string bytesA(std::istreambuf_iterator<char>(fa), {});
  const std::string bytesB(std::istreambuf_iterator<char>(fb), {});
  EXPECT_GT(bytesA.size(), 100u);
  EXPECT_EQ(bytesA, bytesB);
}

TEST_F(HeadlessScriptTest, ANewGameShowsLevelOneWithThePlayerAtItsStartingDoor) {
  const std::string shot = (folder / "level.png").string();
  const auto result =
      // The screenshot once the opening's banner over the level has gone.
      Run({R"({"wait": 0.5})", R"({"dump": true})", R"({"press": "Play"})", R"({"wait": 0.2})",
           R"({"dump": true})", R"({"wait": 4})", R"({"screenshot": ")" + shot + R"("})"},
          "--size 640x360");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The second dump is the one made in the level. The dump in the menu before it has already taken
  // the start's log lines, so any line left here would come from opening the level.
  const json& dump = result.dumps.at(1);
  EXPECT_EQ(dump["scene"], "Level");
  EXPECT_EQ(dump["player"]["cell"], json::array({5, 4}));
  // An entry of visitedLevels is a pair of the level's name and what was done there, so the second
  // index picks the name.
  EXPECT_EQ(dump["record"]["visitedLevels"][0][0], "world00_0001");
  EXPECT_TRUE(dump["log"].empty()) << dump["log"].dump();
  // The island of level 1 in its sea, and the hero's red cape on it.
  const auto image = quillmoor::platform::Image::LoadPng(shot);
  ASSERT_NE(image, nullptr);
  // Pixels are four bytes each; the test gets the first three as red, green and blue, and the
  // fourth is skipped.
  auto count = [&](auto&& test) {
    int n = 0;
    for (std::size_t i = 0; i < image->pixels().size(); i += 4) {
      const auto* p = &image->pixels()[i];
      if (test(p[0], p[1], p[2])) ++n;
    }
    return n;
  };
  const int pixels = image->width() * image->height();
  // The three colour ranges do not overlap, so a pixel counts for one of them at most. At 640x360
  // there are 230400 pixels: the sea must cover more than 11520, the grass more than 57600, and
  // the cape more than 20 single pixels.
  const int sea = count([](int r, int g, int b) { return b > 150 && r < 100 && g < 160; });
  const int grass = count([](int r, int g, int b) { return g > 140 && r < 130 && b < 90; });
  const int cape = count([](int r, int g, int b) { return r > 180 && g < 60 && b < 60; });
  // At this size the camera has zoomed in on the hero: less sea shows than at 1280x720.
  EXPECT_GT(sea, pixels / 20);
  EXPECT_GT(grass, pixels / 4);
  EXPECT_GT(cape, 20);
}

// A whole-numbered cell is accepted even where no map can reach, as [-3, 40], and the run goes on.
// What ends it with code 2 is a tap where there is no grid, or a tap between cells.
TEST_F(HeadlessScriptTest, TapTouchesACellOfTheLevelOnly) {
  const auto onLevel = Run({R"({"wait": 0.3})", R"({"press": "Play"})", R"({"wait": 0.1})",
                            R"({"tap": [6, 4]})", R"({"tap": [-3, 40]})", R"({"dump": true})"});
  EXPECT_EQ(onLevel.exitCode, 0) << onLevel.err;
  EXPECT_EQ(onLevel.dumps.size(), 1u);
  const struct {
    std::vector<std::string> lines;
    const char* says;
  } refused[] = {
      {{R"({"wait": 0.3})", R"({"tap": [1, 1]})"}, "tap needs a level grid"},
      {{R"({"wait": 0.3})", R"({"press": "Play"})", R"({"wait": 0.1})", R"({"tap": [1.5, 1]})"},
       "tap needs the whole numbers of a cell"},
  };
  for (const auto& c : refused) {
    const auto result = Run(c.lines);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
  }
}

TEST_F(HeadlessScriptTest, ATappedCellIsWhereThePlayerStandsAfterTheWalk) {
  const auto result =
      Run({R"({"wait": 0.3})", R"({"press": "Play"})", R"({"wait": 0.2})", R"({"dump": true})",
           R"({"tap": [16, 7]})", R"({"wait": 4})", R"({"dump": true})", R"({"tap": [8, 4]})",
           R"({"wait": 0.5})", R"({"dump": true})"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ASSERT_EQ(result.dumps.size(), 3u);
  EXPECT_EQ(result.dumps[0]["player"]["cell"], json::parse("[5, 4]"));
  EXPECT_EQ(result.dumps[1]["player"]["cell"], json::parse("[16, 7]"));
  // The pond cannot be walked into: the player says so and stays.
  EXPECT_EQ(result.dumps[2]["player"]["cell"], json::parse("[16, 7]"));
  // This dump holds only the lines logged since the one before it, so the message belongs to the
  // tap on [8, 4] and not to the walk.
  const auto& log = result.dumps[2]["log"];
  EXPECT_NE(std::find(log.begin(), log.end(), "Obstacle/Empty : impossible to reach !"), log.end());
}

TEST_F(HeadlessScriptTest, BadLinesStopTheRunWithTheirLineNumber) {
  // nested(2) gives [[]]. With 32 such levels inside the command's own braces the line is 33 deep,
  // the smallest depth that is refused; 100000 levels must end in the same message instead of a
  // crash.
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  const std::string deepLine = R"({"record": )" + nested(100000) + "}";
  const std::string pastCap = R"({"note": )" + nested(32) + "}";  // the command's own is one more
  // Several values stand just past a limit: 86400000001 microseconds is one more than a day,
  // 4294967296 is one more than 32 bits hold, and 16385 and 86401 are one over the bounds in their
  // messages. Each row gives a part of the message, which is searched for anywhere in the error
  // text.
  const struct {
    std::string line;
    const char* says;
  } cases[] = {
      {R"({"wait": )", "script line 2"},
      {R"({"jump": 3})", "unknown command jump"},
      {R"([1, 2])", "script line 2"},
      {R"({"wait": -1})", "wait needs seconds"},
      {R"({"press": "Nothing"})", "no button named Nothing"},
      {R"({"scene": "Elsewhere"})", "scene needs the name"},
      {R"({"tap_screen": [1]})", "tap_screen needs [X, Y]"},
      {R"({"draw": 0})", "draw needs true or false"},
      {R"({"note": 3})", "note needs a text"},
      // The lines a player's report replays with.
      {R"({"frames": 16667})", "frames needs a list of microseconds"},
      {R"({"frames": [16667, -1]})", "frames needs whole microseconds from 0 to a day"},
      {R"({"frames": [0.5]})", "frames needs whole microseconds from 0 to a day"},
      {R"({"frames": [86400000001]})", "frames needs whole microseconds from 0 to a day"},
      {R"({"touch": ["down", 1, 10]})", "touch needs [PHASE, FINGER, X, Y]"},
      {R"({"touch": ["press", 1, 10, 10]})", "touch needs a phase: down, move, up or cancel"},
      {R"({"touch": ["down", 1e12, 10, 10]})", "touch needs [PHASE, FINGER, X, Y]"},
      {R"({"touch": ["down", 4294967296, 10, 10]})", "touch needs a finger number"},
      {R"({"mouse": ["cancel", 10, 10]})", "mouse needs a phase: down, move or up"},
      {R"({"mouse": [10, 10]})", "mouse needs [PHASE, X, Y]"},
      {R"({"screen": [0, 720]})", "screen needs [W, H], whole pixels from 1 to 16384"},
      {R"({"screen": [640.5, 360]})", "screen needs [W, H], whole pixels from 1 to 16384"},
      {R"({"screen": [16385, 360]})", "screen needs [W, H], whole pixels from 1 to 16384"},
      {R"({"seed": -1})", "seed needs a whole number"},
      {R"({"seed": "7"})", "seed needs a whole number"},
      {R"({"lang": 7})", "lang needs a language code"},
      {R"({"settings": {"textSpeed": "slow"}})", "settings: "},
      {R"({"settings": "fast"})", "settings needs an object"},
      {R"({"expect": 3})", "expect needs an object"},
      {R"({"expect": {"weather": "fine"}})", "expect knows time, scene, player and record"},
      // Past the bounds: a wait beyond a day (or too long for the clock), lines nested deeper
      // than a command or a record goes.
      {R"({"wait": 86401})", "wait takes at most 86400 seconds"},
      {R"({"wait": 1e12})", "wait takes at most 86400 seconds"},
      {R"({"wait": 1e300})", "wait takes at most 86400 seconds"},
      {deepLine, "script line 2: not a JSON command (nested more than 32 levels deep)"},
      {pastCap, "script line 2: not a JSON command (nested more than 32 levels deep)"},
  };
  for (const auto& c : cases) {
    // The deepest line is over 200000 characters long, so only its start is shown in a failure.
    const std::string shown = c.line.substr(0, 60);
    // A good line stands before the bad one so that the number reported must be 2, and the dump
    // after it would betray a run that went on.
    const auto result = Run({R"({"wait": 0.1})", c.line, R"({"dump": true})"});
    EXPECT_EQ(result.exitCode, 2) << shown;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << shown << "\n" << result.err;
    EXPECT_NE(result.err.find("script line 2: "), std::string::npos) << shown;
    EXPECT_TRUE(result.dumps.empty()) << shown;  // nothing after the bad line runs
  }
}

// A tap or a press in the same step as a scene load (a press on Play, a scene line) waits for
// the new scene to start, and then touches what it names there.
TEST_F(HeadlessScriptTest, ATapOrPressRightAfterASceneLoadReachesTheNewScene) {
  // No wait stands between the load and the next command. Were the command carried out at once, it
  // would meet the main menu, where a tap on a cell is an error.
  for (const char* load : {R"({"press": "Play"})", R"({"scene": "Level"})"}) {
    SCOPED_TRACE(load);
    const auto walked = Run(
        {R"({"wait": 0.3})", load, R"({"tap": [16, 7]})", R"({"wait": 4})", R"({"dump": true})"});
    ASSERT_EQ(walked.exitCode, 0) << walked.err;
    ASSERT_EQ(walked.dumps.size(), 1u);
    EXPECT_EQ(walked.dumps[0]["player"]["cell"], json::parse("[16, 7]"));
    const auto opened = Run({R"({"wait": 0.3})", load, R"({"press": "Map"})", R"({"dump": true})"});
    ASSERT_EQ(opened.exitCode, 0) << opened.err;
    EXPECT_EQ(opened.dumps.at(0)["windows"], json::parse(R"(["Map"])"));
  }
}

TEST_F(HeadlessScriptTest, FoldersThatCannotServeAreRefusedWithOneLine) {
  fs::create_directories(folder / "empty");
  fs::create_directories(folder / "scripts");
  const struct {
    std::string arguments;
    const char* says;
  } cases[] = {
      {"--assets " + (folder / "missing").string(), "no such folder"},
      {"--assets " + (folder / "empty").string(), "holds no game data"},
      {"--script " + (folder / "scripts").string(), "is a folder, not a script"},
      {"--script " + (folder / "none.jsonl").string(), "no such file"},
  };
  for (const auto& c : cases) {
    // The case's arguments follow those that Run gives, so for the script cases the later --script
    // is the one that must count.
    const auto result = Run({R"({"dump": true})"}, c.arguments);
    EXPECT_EQ(result.exitCode, 2) << c.arguments;
    // Searching backwards from position 0 can match only at the very start, so this asks that the
    // text begins with the program's name.
    EXPECT_EQ(result.err.rfind("quillmoor: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_TRUE(result.dumps.empty()) << c.arguments;
  }
}

// Starts the game on a script that waits the longest a wait may (a day: minutes of frames), then
// sends it a stop signal once it runs.
TEST_F(HeadlessScriptTest, AStopSignalEndsTheRunAtTheNextFrameWithAFailingCode) {
  using namespace std::chrono_literals;
  // Run returns only when the game has ended, so here the process is forked directly, which gives
  // the number the signal is sent to.
  for (const int sig : {SIGINT, SIGTERM}) {
    const fs::path script = folder / "forever.jsonl";
    std::ofstream(script) << R"({"wait": 86400})"
                          << "\n"
                          << R"({"dump": true})"
                          << "\n";
    const fs::path errFile = folder / "stderr.txt";
    // The run before's words must not pass for this one's: its signal would come too early.
    fs::remove(errFile);
    const std::string data = (folder / "data").string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // In the child, the error output goes to the file that the parent keeps reading, and the
      // standard output is thrown away. Both must be set before execl, as the new program inherits
      // them.
      const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int out = open("/dev/null", O_WRONLY);
      dup2(err, 2);
      dup2(out, 1);
      // The path is given twice, first as the file to run and then as the program's own name. The
      // closing null needs its cast because execl takes a variable list of arguments.
      execl(QUILLMOOR_GAME_BINARY, QUILLMOOR_GAME_BINARY, "--headless", "--script", script.c_str(),
            "--data-dir", data.c_str(), static_cast<char*>(nullptr));
      // Reached only if the game could not be started. _exit leaves at once, without running the
      // test program's own exit handlers in this copy of it.
      _exit(127);
    }
    // Opens the file anew at each call, as the child goes on writing to it.
    auto said = [&] {
      std::ifstream in(errFile);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Running the script once the main menu has been reached.
    for (int i = 0; i < 200 && said().find("localisation is loaded") == std::string::npos; ++i) {
      // At most 200 rounds of 50 ms, so 10 s. If the words never come, the signal is sent all the
      // same and the checks below decide.
      std::this_thread::sleep_for(50ms);
    }
    // Gives the game time to go from the words in its log to the first script line, which the
    // message checked at the end must name.
    std::this_thread::sleep_for(200ms);
    ASSERT_EQ(kill(pid, sig), 0);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 200 && done == 0; ++i) {
      // With WNOHANG the call returns 0 while the child still runs and its number once it has
      // ended, so a game that ignores the signal cannot hang the test.
      done = waitpid(pid, &status, WNOHANG);
      if (done == 0) std::this_thread::sleep_for(50ms);
    }
    if (done == 0) {
      // The child is killed and then waited for, so that neither a day-long run nor a zombie
      // process is left when the next signal is tried.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "still running 10 s after signal " << sig;
      continue;
    }
    ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of stopping";
    // The shell's way of telling a stop by signal: 128 + 2 = 130 for SIGINT and 128 + 15 = 143 for
    // SIGTERM. The game must return it by itself, having ended in order.
    EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
    EXPECT_NE(said().find(std::string("script line 1: stopped by ") +
                          (sig == SIGINT ? "SIGINT" : "SIGTERM")),
              std::string::npos)
        << said();
  }
}

}  // namespace

namespace {

// Matches a whole text, not a part of one: "Play" is not found in "Play again".
bool HasText(const json& dump, const std::string& text) {
  return std::find(dump["texts"].begin(), dump["texts"].end(), text) != dump["texts"].end();
}

TEST_F(HeadlessScriptTest, TheMusicSwitchPressedTwiceShowsInTheRecord) {
  const auto result = Run({R"({"wait": 0.5})", R"({"press": "Music"})", R"({"dump": true})",
                           R"({"press": "Music"})", R"({"dump": true})"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ASSERT_EQ(result.dumps.size(), 2u);
  EXPECT_EQ(result.dumps[0]["record"]["isMusicOn"], false);
  EXPECT_EQ(result.dumps[1]["record"]["isMusicOn"], true);
  EXPECT_EQ(result.dumps[1]["scene"], "MainMenu");
}

TEST_F(HeadlessScriptTest, ResetThenConfirmStartsANewGameInTheLevel) {
  const auto result =
      Run({R"({"wait": 0.3})", R"({"record": {"currentMoney": 9, "currentWorld": "world02"}})",
           R"({"press": "Reset"})", R"({"dump": true})", R"({"press": "Confirm"})",
           R"({"wait": 0.1})", R"({"dump": true})"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ASSERT_EQ(result.dumps.size(), 2u);
  EXPECT_EQ(result.dumps[0]["scene"], "MainMenu");  // asked, not done yet
  EXPECT_EQ(result.dumps[0]["record"]["currentMoney"], 9);
  EXPECT_TRUE(HasText(result.dumps[0], "Start a new game? Your current journey will be lost."));
  EXPECT_EQ(result.dumps[1]["scene"], "Level");
  // A new game's record, in which the level just entered is the one level visited.
  std::ifstream expected(std::string(QUILLMOOR_TEST_DATA) + "/nrbf/default.json");
  // The expected record is built from the default one, so the money of 9 and the world02 set above
  // must both be gone after the confirmation.
  json fresh = json::parse(expected);
  fresh["visitedLevels"] = json::parse(
      R"([["world00_0001", {"openDoors": [], "killedMonsters": [], "interactedObjects": []}]])");
  fresh["achievements"]["levels"] = 1;
  EXPECT_TRUE(SameJson(result.dumps[1]["record"], fresh)) << result.dumps[1]["record"].dump();
}

// The game's assets with the first level replaced by `level`; the rest are the shipped ones.
fs::path AssetsWithFirstLevel(const quillmoor::testing::ScratchFolder& folder,
                              const std::string& level) {
  // Links to the shipped files stand in for copies. Levels is made as a real folder because a link
  // to it would send the changed level into the source tree.
  const fs::path shipped = fs::path(QUILLMOOR_SOURCE_DIR) / "assets";
  fs::path assets = folder / "assets";
  fs::create_directories(assets / "Levels");
  for (const auto& entry : fs::directory_iterator(shipped)) {
    // Levels already exists in the new folder, and making a link of that name would throw.
    if (entry.path().filename() != "Levels") {
      fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    }
  }
  for (const auto& entry : fs::directory_iterator(shipped / "Levels")) {
    // Left out so that the write below makes a new file; through a link it would overwrite the
    // shipped level.
    if (entry.path().filename() != "world00_0001.json") {
      fs::create_symlink(entry.path(), assets / "Levels" / entry.path().filename());
    }
  }
  folder.Write("assets/Levels/world00_0001.json", level);
  return assets;
}

// The refusal of a broken level quotes the bytes it stopped at, here a byte that is no UTF-8.
TEST_F(HeadlessScriptTest, ALogLineThatIsNotUtf8IsDumpedWithReplacementCharacters) {
  // The text breaks off inside a string, right after a byte that cannot occur in UTF-8, so the
  // level is refused and the message about it carries that byte into the log.
  const fs::path assets = AssetsWithFirstLevel(folder, "{\"doors\": [{\"nextSceneID\": \"\xff");
  const auto result = Run({R"({"wait": 0.3})", R"({"press": "Play"})", R"({"wait": 0.3})",
                           R"({"dump": true})", R"({"dump": true})"},
                          "--assets " + assets.string());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Both dumps were parsed by Run, which would have thrown on bytes that are not UTF-8, and the
  // second shows that the game went on after the first.
  ASSERT_EQ(result.dumps.size(), 2u);
  const json& log = result.dumps[0]["log"];
  EXPECT_NE(std::find_if(log.begin(), log.end(),
                         [](const json& line) {
                           // EF BF BD is the replacement character U+FFFD in UTF-8. It must follow
                           // the quote directly, in the place of the byte FF.
                           return line.get<std::string>().find("\"\xEF\xBF\xBD") !=
                                  std::string::npos;
                         }),
            log.end())
      << log.dump();
}

TEST_F(HeadlessScriptTest, TheMenuSpeaksTheLanguageAskedFor) {
  const auto result = Run({R"({"wait": 0.3})", R"({"dump": true})"}, "--lang fr");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const json& dump = result.dumps.at(0);
  for (const char* text :
       {"Jouer", "Nouvelle partie", "Musique", "Effets sonores", "Se connecter"}) {
    EXPECT_TRUE(HasText(dump, text)) << text << " in " << dump["texts"].dump();
  }
}

TEST_F(HeadlessScriptTest, TheSettingsChosenAreThereAtTheNextStart) {
  const auto first =
      Run({R"({"wait": 0.3})", R"({"press": "TextSpeed"})", R"({"press": "Language"})",
           R"({"press": "Language"})", R"({"press": "Defeat"})", R"({"press": "Vibration"})",
           R"({"dump": true})"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // Each setting is off its starting value after the presses, and "shown" tells the language the
  // texts are really in.
  const json expected = {{"textSpeed", "fast"},
                         {"language", "fr"},
                         {"defeat", "gentle"},
                         {"vibration", false},
                         {"shown", "fr"}};
  EXPECT_EQ(first.dumps.at(0)["settings"], expected);
  EXPECT_TRUE(HasText(first.dumps.at(0), "Jouer")) << first.dumps.at(0)["texts"].dump();
  // Asks for English on purpose: the language chosen in the first run must win over the command
  // line, which decided in the test above where nothing had been chosen.
  const auto second = Run({R"({"wait": 0.3})", R"({"dump": true})"}, "--lang en");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.dumps.at(0)["settings"], expected);
  EXPECT_TRUE(HasText(second.dumps.at(0), "Jouer")) << second.dumps.at(0)["texts"].dump();
  // French sets a no-break space before the colon, and the whole text is compared, so a plain
  // space would not match.
  EXPECT_TRUE(HasText(second.dumps.at(0), "Texte\u00a0: rapide"));
  EXPECT_TRUE(HasText(second.dumps.at(0), "Défaite\u00a0: douce"));
  EXPECT_TRUE(HasText(second.dumps.at(0), "Vibreur\u00a0: non"));
}

}  // namespace
