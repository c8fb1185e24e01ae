// Monsters and villagers on the real game, headless: a fight to the monster's death and what the
// record keeps of it, the player's death and return, and a villager's quest opened and completed.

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
using quillmoor::testing::RunProgram;

json At(int x, int y) {
  return {{"x", x}, {"y", y}};
}

// world00 over a copy of the game's assets, with two small grass levels the tests fill:
//
//   level 1 (12 x 5)               level 2 (8 x 5)
//   4 . . . . . . . . . . . .      4 . . . . . . . .
//   3 . D . . . . . . . . . .      3 . . . . . . . .
//   2 . . . . . . . . . . . .      2 . . B . . . . .
//   1 . A . . . . . . . . . .      1 . . . . . . . .
//   0 . . . . . . . . . . . .      0 . . . . . . . .
//
// A: where a new game arrives; D: the door to level 2; B: the door back, where a player coming
// from level 1 (or starting on level 2) arrives.
class CreaturesScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.KeepOnFailure();
    fs::copy(QUILLMOOR_DEFAULT_ASSETS, folder / "assets", fs::copy_options::recursive);
    for (const char* lang : {"en", "fr"}) AddTexts(lang);
  }

  void AddTexts(const std::string& lang) {
    const fs::path file = folder / "assets" / ("localization_" + lang + ".json");
    json texts = json::parse(std::ifstream(file));
    json items = json::array();
    for (const char* key : {"_door", "_villager", "_hello", "_wolves", "_thanks"}) {
      items.push_back({{"key", std::string("_creatures_test") + key},
                       {"value", lang + " " + std::string(key + 1)}});
    }
    texts["groups"].push_back({{"keyGroup", "creatures_test"}, {"items", items}});
    std::ofstream(file) << texts.dump(1);
  }

  static json Door(json position, const char* next, const char* from) {
    return {{"position", position},
            {"objectID", *next ? "Door" : ""},
            {"isInteractible", *next != 0},
            {"actionCode", ""},
            {"nextSceneID", next},
            {"fromSceneID", from},
            {"doorName", "_creatures_test_door"}};
  }

  void WriteLevel(const std::string& id, int width, const json& items, const json& doors,
                  const json& monsters, const json& npcs) {
    json tiles = json::array();
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < 5; ++y) tiles.push_back({{"x", x}, {"y", y}, {"type", "1"}});
    const json level = {{"tiles", tiles}, {"decors", json::array()}, {"obstacles", json::array()},
                        {"items", items}, {"doors", doors},          {"monsters", monsters},
                        {"npcs", npcs}};
    std::ofstream(folder / "assets/Levels" / (id + ".json")) << level.dump();
  }

  // Level 1 with these creatures and things, level 2 with these monsters.
  void WriteWorld(const json& monsters1, const json& npcs1, const json& items1,
                  const json& monsters2) {
    WriteLevel(
        "world00_0001", 12, items1,
        json::array({Door(At(1, 1), "", ""), Door(At(1, 3), "world00_0002", "world00_0002")}),
        monsters1, npcs1);
    WriteLevel("world00_0002", 8, json::array(),
               json::array({Door(At(2, 2), "world00_0001", "world00_0001")}), monsters2,
               json::array());
  }

  static json Monster(const char* id, json route, float life, float force, float speed) {
    return {{"characterID", id},        {"characterType", "Monsters"},
            {"pathToFollow", route},    {"life", life},
            {"attackForce", force},     {"attackSpeed", speed},
            {"attackID", "Blow_black"}, {"detectionDistance", 3},
            {"movementSpeed", 2},       {"actionCode", std::string("tooth_of_") + id}};
  }

  // Runs the headless game on these script lines; one JSON value per dump.
  std::vector<json> Play(const std::vector<std::string>& lines) {
    const fs::path script = folder / "script.jsonl";
    std::ofstream file(script);
    for (const auto& l : lines) file << l << "\n";
    file.close();
    const quillmoor::testing::ProgramRun run = RunProgram(
        std::string(QUILLMOOR_GAME_BINARY) + " --headless --script " + script.string() +
        " --assets " + (folder / "assets").string() + " --data-dir " + (folder / "data").string());
    std::ofstream(folder / "stderr.txt") << run.err;  // kept with the folder when a test fails
    std::vector<json> dumps;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) {
      if (!line.empty()) dumps.push_back(json::parse(line));
    }
    return dumps;
  }

  json SaveDump() {
    const std::string out = RunProgram(std::string(QUILLMOOR_TOOLS_BINARY) + " save-dump " +
                                       (folder / "data/QuillmoorPlayerData.dat").string())
                                .out;
    return out.empty() ? json() : json::parse(out);
  }

  // The script lines of `count` dumps, one every `step` seconds.
  static std::vector<std::string> Watch(int count, double step) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
      lines.push_back(R"({"wait": )" + std::to_string(step) + "}");
      lines.push_back(R"({"dump": true})");
    }
    return lines;
  }
  static std::vector<std::string> Then(std::vector<std::string> a,
                                       const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  static const json* Entity(const json& dump, const std::string& kind, const std::string& id) {
    for (const auto& e : dump["entities"]) {
      if (e["kind"] == kind && e["id"] == id) return &e;
    }
    return nullptr;
  }
  static bool Shows(const json& dump, const std::string& text) {
    return std::any_of(dump["texts"].begin(), dump["texts"].end(), [&](const json& t) {
      return t.get<std::string>().find(text) != std::string::npos;
    });
  }
  static bool Holds(const json& record, const std::string& code) {
    const auto& codes = record["actionCodes"];
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  }
  static json Killed(const json& record, const std::string& level) {
    for (const auto& entry : record["visitedLevels"]) {
      if (entry[0] == level) return entry[1]["killedMonsters"];
    }
    return json();
  }
  static float Life(const json& dump) { return dump["record"]["currentLife"].get<float>(); }

  quillmoor::testing::ScratchFolder folder{"creatures"};
};

TEST_F(CreaturesScriptTest, ANewGameFightsAWolfToItsDeathAndTheLevelRemembersIt) {
  // A wolf standing guard at (9, 1): it sees a player three cells off and comes at it.
  WriteWorld(json::array({Monster("Wolf", json::array({At(9, 1)}), 2, 0.5f, 1.5f)}), json::array(),
             json::array(), json::array());
  constexpr std::size_t kMeeting = 110;  // dumps 0.05 s apart: long enough for two blows
  constexpr std::size_t kFight = 30;     // 0.1 s apart
  const auto meeting =
      Then({R"({"wait": 0.5})", R"({"press": "Play"})", R"({"wait": 0.3})", R"({"dump": true})",
            R"({"tap": [6, 1]})"},
           Watch(kMeeting, 0.05));  // the walk, the wolf's sighting, chase and first blows
  const auto fight = Then({R"({"tap": [7, 1]})"}, Watch(kFight, 0.1));  // the player strikes back
  const std::vector<std::string> after = {
      R"({"tap": [1, 3]})", R"({"wait": 5})", R"({"dump": true})",  // through the door
      R"({"tap": [2, 2]})", R"({"wait": 5})", R"({"dump": true})",  // and back
  };
  const auto dumps = Play(Then(Then(meeting, fight), after));
  ASSERT_EQ(dumps.size(), 1 + kMeeting + kFight + 2);

  const json& start = dumps[0];
  const json* wolf = Entity(start, "monster", "Wolf_9x1");
  ASSERT_NE(wolf, nullptr) << start["entities"];
  EXPECT_EQ((*wolf)["state"], "patrol");
  EXPECT_EQ((*wolf)["speech"], "");
  EXPECT_EQ((*wolf)["life"], 2);

  // While the player walks up, the wolf sees it, says What, glides to the cell beside it and
  // strikes 0.5 s after it got there, then every 1.5 s, half a heart a blow.
  double seen = -1, inReach = -1;
  std::vector<double> blows;
  float life = Life(start);
  for (std::size_t i = 1; i <= kMeeting; ++i) {
    const json& d = dumps[i];
    wolf = Entity(d, "monster", "Wolf_9x1");
    ASSERT_NE(wolf, nullptr) << "t=" << d["time"];
    const double t = d["time"].get<double>();
    if (seen < 0 && (*wolf)["state"] != "patrol") {
      seen = t;
      EXPECT_EQ((*wolf)["speech"], "What");
      EXPECT_EQ((*wolf)["state"], "chase");
    }
    if (inReach < 0 && (*wolf)["state"] == "attack") {
      inReach = t;
      EXPECT_EQ((*wolf)["cell"], json::parse("[7, 1]"));  // beside the player at (6, 1)
    }
    if (Life(d) < life) {
      EXPECT_FLOAT_EQ(life - Life(d), 0.5f) << "t=" << t;
      blows.push_back(t);
      life = Life(d);
    }
  }
  ASSERT_GT(seen, 0);
  ASSERT_GT(inReach, seen);
  ASSERT_GE(blows.size(), 2u);
  // Dumps every 0.05 s place each moment within one such step.
  EXPECT_NEAR(blows[0] - inReach, 0.5, 0.051);
  for (std::size_t i = 1; i < blows.size(); ++i) EXPECT_NEAR(blows[i] - blows[i - 1], 1.5, 0.051);
  EXPECT_EQ(dumps[kMeeting]["player"]["cell"], json::parse("[6, 1]"));

  // Red Riding Hood strikes with force 1: two blows for the wolf's 2 life, then it is gone, its
  // tooth is the player's and level 1 lists it as killed.
  const std::size_t lastFight = kMeeting + kFight;
  const json& end = dumps[lastFight];
  EXPECT_EQ(Entity(end, "monster", "Wolf_9x1"), nullptr) << end["entities"];
  EXPECT_TRUE(Holds(end["record"], "tooth_of_Wolf")) << end["record"]["actionCodes"];
  EXPECT_EQ(Killed(end["record"], "world00_0001"), json::parse(R"(["Wolf_9x1"])"));
  EXPECT_EQ(end["record"]["achievements"]["kills"], 1);
  EXPECT_GT(Life(end), 0);
  bool hurt = false;
  for (std::size_t i = kMeeting + 1; i <= lastFight; ++i) {
    if (const json* w = Entity(dumps[i], "monster", "Wolf_9x1")) hurt |= (*w)["state"] == "hurt";
  }
  EXPECT_TRUE(hurt);

  // Through the door the record is saved with the kill; back on level 1 there is no wolf.
  EXPECT_EQ(dumps[lastFight + 1]["record"]["currentLevel"], 2);
  const json saved = SaveDump();
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(Killed(saved, "world00_0001"), json::parse(R"(["Wolf_9x1"])"));
  EXPECT_TRUE(Holds(saved, "tooth_of_Wolf"));
  const json& back = dumps[lastFight + 2];
  EXPECT_EQ(back["record"]["currentLevel"], 1);
  EXPECT_EQ(back["player"]["cell"], json::parse("[1, 3]"));
  for (const auto& e : back["entities"]) EXPECT_NE(e["kind"], "monster") << e;
}

TEST_F(CreaturesScriptTest, HanselShootsAnOgreFromAfarWhileHisArrowsLast) {
  // An ogre of life 4 standing far out of its sight; Hansel (force 2) has two arrows.
  WriteWorld(json::array({Monster("Ogre", json::array({At(10, 1)}), 4, 1, 2)}), json::array(),
             json::array(), json::array());
  const auto dumps = Play(Then(
      {R"({"wait": 0.5})",
       // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one command over three lines
       R"({"record": {"currentCharacter": 1, "unlockedCharacters": [true, true, false, false, false, )"
       R"(false, false, false, false, false], )"
       R"("ammo": [["projectile_arrow1", 2]]}})",
       R"({"press": "Play"})", R"({"wait": 0.3})", R"({"dump": true})", R"({"tap": [10, 1]})"},
      Watch(30, 0.1)));
  ASSERT_EQ(dumps.size(), 31u);
  const auto arrows = [](const json& d) { return d["record"]["ammo"][0][1].get<int>(); };
  EXPECT_EQ(arrows(dumps[0]), 2);
  bool flying = false;
  for (std::size_t i = 1; i < dumps.size(); ++i) {
    EXPECT_EQ(dumps[i]["player"]["cell"], json::parse("[1, 1]")) << "he shoots from where he is";
    flying |= Entity(dumps[i], "projectile", "projectile_arrow1") != nullptr;
  }
  EXPECT_TRUE(flying);
  // One arrow at the tap and one a second later: 4 - 2 - 2, and the quiver is empty.
  const json& end = dumps.back();
  EXPECT_EQ(Entity(end, "monster", "Ogre_10x1"), nullptr) << end["entities"];
  EXPECT_EQ(arrows(end), 0);
  EXPECT_EQ(Killed(end["record"], "world00_0001"), json::parse(R"(["Ogre_10x1"])"));
  EXPECT_TRUE(Holds(end["record"], "tooth_of_Ogre"));
}

TEST_F(CreaturesScriptTest, KilledOnLevelTwoThePlayerGreysAndComesBackAtLevelOneWithFullLife) {
  // An ogre two cells from where a game on level 2 starts: one blow of 3 takes all three hearts.
  WriteWorld(json::array(), json::array(), json::array(),
             json::array({Monster("Ogre", json::array({At(5, 2)}), 5, 3, 2)}));
  const auto dumps = Play(Then({R"({"wait": 0.5})", R"({"record": {"currentLevel": 2}})",
                                R"({"press": "Play"})", R"({"wait": 0.1})", R"({"dump": true})"},
                               Watch(40, 0.1)));
  ASSERT_EQ(dumps.size(), 41u);
  EXPECT_EQ(dumps[0]["record"]["currentLevel"], 2);
  EXPECT_EQ(dumps[0]["player"]["flat"], false);

  std::size_t death = 0;
  for (std::size_t i = 1; i < dumps.size() && !death; ++i) {
    if (Life(dumps[i]) <= 0) death = i;
  }
  ASSERT_GT(death, 0u) << "the ogre never struck";
  const json& dead = dumps[death];
  EXPECT_EQ(dead["player"]["flat"], true);
  const auto tint = dead["player"]["tint"].get<std::vector<float>>();
  ASSERT_EQ(tint.size(), 3u);
  EXPECT_GT(tint[0], 0);
  EXPECT_FLOAT_EQ(tint[0], tint[1]);  // grey: the three the same, short of white
  EXPECT_FLOAT_EQ(tint[1], tint[2]);
  EXPECT_LT(tint[0], 1);
  EXPECT_TRUE(Shows(dead, "You fainted")) << dead["texts"];

  // Dead for 2 s: the ogre's next blows change nothing and the player sinks; then level 1 of
  // the same world, with full life, at the door a new game arrives by.
  const double diedAt = dead["time"].get<double>();
  std::size_t back = 0;
  for (std::size_t i = death + 1; i < dumps.size() && !back; ++i) {
    if (dumps[i]["record"]["currentLevel"] == 1) {
      back = i;
      break;
    }
    EXPECT_FLOAT_EQ(Life(dumps[i]), Life(dead)) << "t=" << dumps[i]["time"];
    EXPECT_LT(dumps[i]["player"]["position"][1].get<double>(),
              dumps[i - 1]["player"]["position"][1].get<double>());
  }
  ASSERT_GT(back, 0u) << "the player never came back";
  const json& again = dumps[back];
  EXPECT_NEAR(again["time"].get<double>() - diedAt, 2.0, 0.11);
  EXPECT_EQ(again["scene"], "Level");
  EXPECT_EQ(again["record"]["currentWorld"], "world00");
  EXPECT_EQ(again["record"]["currentLife"], again["record"]["maxLife"]);
  EXPECT_EQ(again["player"]["flat"], false);
  EXPECT_EQ(again["player"]["cell"], json::parse("[1, 1]"));
  EXPECT_FALSE(Shows(again, "You fainted"));
}

// With gentle defeats the player beaten on level 2 comes back on level 2, at full life, where
// they came into it: at the door from level 1 when they came by it, else where a game started
// there stands. Nothing is saved for it: the journey's file still counts no defeat (the door
// wrote it), and a game that passed no door has no files at all.
TEST_F(CreaturesScriptTest, WithGentleDefeatsABeatenPlayerComesBackWhereTheyCameIntoTheLevel) {
  // Level 2 has two doors: C, listed first, is where a game started there stands; B is the
  // door from level 1. The ogre stands where it strikes a player at either.
  const json doorC = Door(At(6, 4), "world00_0001", "world00_0003");
  const json doorB = Door(At(2, 2), "world00_0001", "world00_0001");
  const struct {
    const char* how;
    std::vector<std::string> arrive;
    const char* cell;  // where the player stands on coming back
    bool saved;        // a door was passed, so the save and the journey's files exist
  } cases[] = {
      {"by the door from level 1", {R"({"press": "Play"})", R"({"tap": [1, 3]})"}, "[2, 2]", true},
      {"by no door",
       {R"({"record": {"currentLevel": 2}})", R"({"press": "Play"})"},
       "[6, 4]",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    fs::remove_all(folder / "data");
    WriteWorld(json::array(), json::array(), json::array(), json::array());
    WriteLevel("world00_0002", 8, json::array(), json::array({doorC, doorB}),
               json::array({Monster("Ogre", json::array({At(4, 3)}), 5, 3, 2)}), json::array());
    std::vector<std::string> lines = {R"({"wait": 0.5})", R"({"press": "Defeat"})"};
    lines.insert(lines.end(), c.arrive.begin(), c.arrive.end());
    const auto dumps = Play(Then(lines, Watch(90, 0.1)));
    ASSERT_EQ(dumps.size(), 90u);
    EXPECT_EQ(dumps[0]["settings"]["defeat"], "gentle");

    std::size_t death = 0;
    for (std::size_t i = 0; i < dumps.size() && !death; ++i) {
      if (Life(dumps[i]) <= 0) death = i;
    }
    ASSERT_GT(death, 0u) << "the ogre never struck";
    EXPECT_EQ(dumps[death]["record"]["currentLevel"], 2);
    EXPECT_TRUE(Shows(dumps[death], "Back at the door you came in by")) << dumps[death]["texts"];
    std::size_t back = 0;
    for (std::size_t i = death + 1; i < dumps.size() && !back; ++i) {
      if (Life(dumps[i]) > 0) back = i;
    }
    ASSERT_GT(back, 0u) << "the player never came back";
    const json& again = dumps[back];
    EXPECT_EQ(again["scene"], "Level");
    EXPECT_EQ(again["record"]["currentLevel"], 2);
    EXPECT_EQ(again["record"]["currentLife"], again["record"]["maxLife"]);
    EXPECT_EQ(again["player"]["flat"], false);
    EXPECT_EQ(again["player"]["cell"], json::parse(c.cell));
    EXPECT_EQ(again["journey"]["defeats"], 1);

    EXPECT_EQ(fs::exists(folder / "data/QuillmoorPlayerData.dat"), c.saved);
    EXPECT_EQ(fs::exists(folder / "data/QuillmoorJourney.json"), c.saved);
    if (c.saved) {
      EXPECT_EQ(SaveDump()["currentLevel"], 2);
      const json journey = json::parse(std::ifstream(folder / "data/QuillmoorJourney.json"));
      EXPECT_EQ(journey["defeats"], 0);
    }
  }
}

// The dump's "entities": one entry for each thing on the level, found by its kind and ID.
TEST_F(CreaturesScriptTest, TheDumpListsEveryThingOnTheLevel) {
  const json chest = {{"position", At(3, 3)},
                      {"objectID", "Chest"},
                      {"isInteractible", true},
                      {"actionCode", "wolf_tooth"},
                      {"contentID", ""}};
  const json miller = {{"characterID", "Miller"},
                       {"characterType", "Characters"},
                       {"pathToFollow", json::array({At(6, 3)})},
                       {"npcName", "_creatures_test_villager"},
                       {"phrases", {"_creatures_test_hello"}}};
  json fairy = miller;
  fairy["characterID"] = "Fairy";
  fairy["characterType"] = "Folk";
  fairy["pathToFollow"] = json::array({At(8, 3)});
  fairy["isHidden"] = true;
  WriteWorld(json::array({Monster("Wolf", json::array({At(9, 1)}), 2, 0.5f, 1.5f)}),
             json::array({miller, fairy}), json::array({chest}), json::array());
  const auto dumps =
      Play({R"({"wait": 0.5})", R"({"press": "Play"})", R"({"wait": 0.3})", R"({"dump": true})",
            R"({"tap": [3, 3]})", R"({"wait": 4})", R"({"dump": true})"});
  ASSERT_EQ(dumps.size(), 2u);
  const json& start = dumps[0];
  EXPECT_EQ(start["entities"].size(), 6u) << start["entities"];
  const struct {
    const char* kind;
    const char* id;
    const char* cell;
    bool shown;
  } cases[] = {
      {"object", "Chest_3_3", "[3, 3]", true},
      {"door", "__x_", "[1, 1]", true},  // the arrival door: no picture, no way out
      {"door", "Door_world00_0002_x_world00_0002", "[1, 3]", true},
      {"monster", "Wolf_9x1", "[9, 1]", true},
      {"character", "Miller_6_3", "[6, 3]", true},
      {"character", "Fairy_8_3", "[8, 3]", false},  // hidden without special vision
  };
  for (const auto& c : cases) {
    const json* e = Entity(start, c.kind, c.id);
    ASSERT_NE(e, nullptr) << c.kind << " " << c.id << " in " << start["entities"];
    EXPECT_EQ((*e)["cell"], json::parse(c.cell)) << c.id;
    EXPECT_EQ((*e)["shown"], c.shown) << c.id;
    EXPECT_EQ((*e)["drawn"], true) << c.id << ": no cell is crowded";
    EXPECT_EQ((*e)["position"].size(), 3u) << c.id;
  }
  const json& wolf = *Entity(start, "monster", "Wolf_9x1");
  EXPECT_EQ(wolf["life"], 2);
  EXPECT_EQ(wolf["state"], "patrol");
  EXPECT_EQ(Entity(start, "character", "Miller_6_3")->at("speech"), "Question");
  EXPECT_EQ(Entity(start, "character", "Fairy_8_3")->at("speech"), "")
      << "not started while hidden";
  // The chest shows its first picture closed, a later one once opened.
  EXPECT_EQ(Entity(start, "object", "Chest_3_3")->at("frame"), 0);
  const json* opened = Entity(dumps[1], "object", "Chest_3_3");
  ASSERT_NE(opened, nullptr) << dumps[1]["entities"];
  EXPECT_GT(opened->at("frame").get<int>(), 0);
}

TEST_F(CreaturesScriptTest, AVillagerOpensAQuestAndCompletesItOnceTheCodeIsHeld) {
  // The miller at (6, 1) asks for wolves' teeth; a chest at (3, 3) holds one. His last phrase
  // wants the tooth and completes the quest.
  const json miller = {
      {"characterID", "Miller"},
      {"characterType", "Characters"},
      {"pathToFollow", json::array({At(6, 1)})},
      {"npcName", "_creatures_test_villager"},
      {"phrases", {"_creatures_test_hello", "_creatures_test_wolves", "_creatures_test_thanks"}},
      {"requirements", {"", "", "wolf_tooth"}},
      {"actionCodes", {"NOTquest_teeth", "", "COMPLETEquest_teeth"}}};
  const json chest = {{"position", At(3, 3)},
                      {"objectID", "Chest"},
                      {"isInteractible", true},
                      {"actionCode", "wolf_tooth"},
                      {"contentID", ""}};
  WriteWorld(json::array(), json::array({miller}), json::array({chest}), json::array());
  // A phrase is typed letter by letter within a second or two; a press on the box, once it is
  // all there, closes it, and the villager goes on with his next phrase.
  const std::vector<std::string> talk = {R"({"tap": [6, 1]})", R"({"wait": 4})",
                                         R"({"dump": true})"};
  const std::vector<std::string> nextPhrase = {R"({"press": "Dialog"})", R"({"wait": 2})",
                                               R"({"dump": true})"};
  const std::vector<std::string> lastClose = {R"({"press": "Dialog"})", R"({"wait": 0.3})",
                                              R"({"dump": true})"};
  std::vector<std::string> script = {R"({"wait": 0.5})", R"({"press": "Play"})", R"({"wait": 0.3})",
                                     R"({"dump": true})"};
  for (const auto& part : {talk, nextPhrase, lastClose}) script = Then(script, part);
  script = Then(script, {R"({"tap": [3, 3]})", R"({"wait": 5})", R"({"dump": true})"});
  for (const auto& part : {talk, nextPhrase, nextPhrase, lastClose}) script = Then(script, part);
  const auto dumps = Play(script);
  ASSERT_EQ(dumps.size(), 9u);

  const json* villager = Entity(dumps[0], "character", "Miller_6_1");
  ASSERT_NE(villager, nullptr) << dumps[0]["entities"];
  EXPECT_EQ((*villager)["speech"], "Question");

  // First talk: the greeting opens the quest with it, then the second phrase; the third wants
  // a tooth the player lacks, so it is skipped with its code and the talk ends.
  EXPECT_TRUE(Shows(dumps[1], "en hello")) << dumps[1]["texts"];
  EXPECT_TRUE(Shows(dumps[1], "en villager"));
  EXPECT_EQ(Entity(dumps[1], "character", "Miller_6_1")->at("speech"), "");
  const json& quests = dumps[1]["record"]["quests"];
  ASSERT_EQ(quests.size(), 1u) << quests;
  EXPECT_EQ(quests[0]["questID"], "quest_teeth");
  EXPECT_EQ(quests[0]["status"], false);
  EXPECT_TRUE(Shows(dumps[2], "en wolves")) << dumps[2]["texts"];
  EXPECT_FALSE(Shows(dumps[3], "en thanks")) << dumps[3]["texts"];
  EXPECT_FALSE(Shows(dumps[3], "en wolves"));
  EXPECT_EQ(dumps[3]["record"]["quests"][0]["status"], false);

  // With the tooth from the chest, a second talk goes through all three and completes the
  // quest, which is not opened a second time.
  EXPECT_TRUE(Holds(dumps[4]["record"], "wolf_tooth")) << dumps[4]["record"]["actionCodes"];
  EXPECT_TRUE(Shows(dumps[5], "en hello")) << dumps[5]["texts"];
  EXPECT_TRUE(Shows(dumps[6], "en wolves")) << dumps[6]["texts"];
  EXPECT_TRUE(Shows(dumps[7], "en thanks")) << dumps[7]["texts"];
  EXPECT_FALSE(Shows(dumps[8], "en thanks")) << dumps[8]["texts"];
  const json& done = dumps[8]["record"]["quests"];
  ASSERT_EQ(done.size(), 1u) << done;
  EXPECT_EQ(done[0]["status"], true);
  EXPECT_EQ(done[0]["questSentence"], "_creatures_test_hello");
  EXPECT_EQ(dumps[8]["record"]["achievements"]["discussions"], 2);
}

}  // namespace
