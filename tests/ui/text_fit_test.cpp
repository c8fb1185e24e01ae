// What the game shows, read from the scripted run's dump as the screen draws it: every window
// opened with real content (the journey's quests, every companion and item, the map of a world
// travelled, the miller's words, the menu's messages, the death panel, the ending), on the four
// screens the tests use and in both languages. A text whose lines need more room than its box
// spills over its neighbours or is cut, and two texts drawn over each other read as neither; two
// buttons that share a point of the screen leave a tap there to chance; a text that runs under a
// button is hidden by it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/run_program.hpp"
#include "support/scratch_folder.hpp"

namespace {

using nlohmann::json;

constexpr float kSlack = 1.0f;  // pixels: a text's size and a box's are rounded differently

// Every companion unlocked, every item and treasure held, every quest the journey gives still
// open, and the whole world visited, the player standing in level 10.
const char* const kRecord = R"({"record": {"currentWorld": "world00", "currentLevel": 10,
  "visitedLevels": [["world00_0001", {}], ["world00_0002", {}], ["world00_0003", {}],
    ["world00_0004", {}], ["world00_0005", {}], ["world00_0006", {}], ["world00_0007", {}],
    ["world00_0008", {}], ["world00_0009", {}], ["world00_0010", {}], ["world00_0011", {}],
    ["world00_0012", {}]],
  "unlockedCharacters": [true, true, true, true, true, true, true, true, true, true],
  "actionCodes": ["key", "wolf_tooth", "flour_sack", "honey_cake", "horseshoe", "miner_lamp",
    "lantern"],
  "ammo": [["projectile_arrow1", 12]],
  "collectibles": [["collectible_acorn", 3], ["collectible_feather", 2], ["collectible_gem", 1]],
  "currentMoney": 1234,
  "quests": [
    {"questID": "quest_wolf_tooth", "npcID": "Miller", "npcName": "_miller",
     "questSentence": "_miller_wolf", "levelFrom": 1},
    {"questID": "quest_lantern", "npcID": "Miller", "npcName": "_miller",
     "questSentence": "_miller_lantern", "levelFrom": 1},
    {"questID": "quest_flour_sack", "npcID": "Grandmother", "npcName": "_grandmother",
     "questSentence": "_grandmother_flour", "levelFrom": 3},
    {"questID": "quest_lake", "npcID": "Fisherwoman", "npcName": "_fisherwoman",
     "questSentence": "_fisherwoman_lantern", "levelFrom": 7},
    {"questID": "quest_moor", "npcID": "Elder", "npcName": "_elder",
     "questSentence": "_elder_welcome", "levelFrom": 10}]}})";

struct Box {
  float x = 0, y = 0, w = 0, h = 0;
};

Box BoxOf(const json& v) {
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
}

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << b.w << "x" << b.h << " at " << b.x << ", " << b.y;
}

// How far two rectangles share the screen on each axis; both above the slack is an overlap.
bool Overlap(const Box& a, const Box& b) {
  const float across = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float down = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return across > kSlack && down > kSlack;
}

bool Inside(const Box& inner, const Box& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.w <= outer.x + outer.w + kSlack &&
         inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// Where a text's lines are drawn: across the box as it is aligned, down it centred.
Box Drawn(const json& text) {
  const Box box = BoxOf(text["box"]);
  const float w = text["needs"][0].get<float>(), h = text["needs"][1].get<float>();
  float x = box.x;
  if (text["align"] == "center") x += (box.w - w) / 2;
  if (text["align"] == "right") x += box.w - w;
  return {x, box.y + (box.h - h) / 2, w, h};
}

Box Intersection(const Box& a, const Box& b) {
  const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  return {x, y, std::max(0.0f, std::min(a.x + a.w, b.x + b.w) - x),
          std::max(0.0f, std::min(a.y + a.h, b.y + b.h) - y)};
}

// The part of an entry the screen shows: its box, cut to the list it scrolls in.
Box Seen(const json& entry) {
  return BoxOf(entry.contains("clip") ? entry["clip"] : entry["box"]);
}

std::string Describe(const json& entry) {
  return entry["name"].get<std::string>() + " \"" + entry["text"].get<std::string>() + "\"";
}

struct Screen {
  const char* name;
  int width, height;
};

void PrintTo(const Screen& screen, std::ostream* out) {
  *out << screen.name;
}

// Lines of a script, then a dump of what they show: `shown` names it for the messages (none:
// no dump), and `window` is the window that must be open then (none: no window).
struct Step {
  std::string shown;
  std::string window;
  std::vector<std::string> lines;
};

class TextFitTest : public ::testing::TestWithParam<Screen> {
 protected:
  // Runs the steps on the screen in that language; returns the dumps with their steps' names.
  std::vector<std::pair<std::string, json>> Run(const std::vector<Step>& steps,
                                                const std::string& language) {
    std::string script = "{\"wait\": 1}\n{\"draw\": false}\n" + json::parse(kRecord).dump() + "\n";
    for (const Step& step : steps) {
      for (const auto& line : step.lines) script += line + "\n";
      if (!step.shown.empty()) script += "{\"dump\": true}\n";
    }
    std::ofstream(folder / "script.jsonl") << script;
    std::filesystem::remove_all(folder / "data");  // each language starts with the default settings
    const Screen& screen = GetParam();
    const auto run = quillmoor::testing::RunProgram(
        std::string(QUILLMOOR_GAME_BINARY) + " --headless --script " +
        (folder / "script.jsonl").string() + " --data-dir " + (folder / "data").string() +
        " --lang " + language + " --size " + std::to_string(screen.width) + "x" +
        std::to_string(screen.height));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<json> dumps;
    for (const std::string& line : run.Lines()) {
      if (!line.empty()) dumps.push_back(json::parse(line));
    }
    std::vector<std::pair<std::string, json>> named;
    for (const Step& step : steps) {
      if (step.shown.empty()) continue;
      const std::string what = step.shown + " in " + language;
      if (named.size() == dumps.size()) {
        ADD_FAILURE() << what << ": not dumped";
        break;
      }
      const json& dump = dumps[named.size()];
      const json none = json::array();
      EXPECT_EQ(dump["windows"], step.window.empty() ? none : json::array({step.window})) << what;
      named.emplace_back(what, dump);
    }
    return named;
  }

  // One line for each fault, naming the step and the language it was seen in.
  void ExpectFitting(const std::string& what, const json& dump) {
    const json& layout = dump["layout"];
    ASSERT_FALSE(layout.empty()) << what;
    // A veil that swallows the taps around a question covers the whole screen: what is drawn
    // before it lies under it, out of reach, and it is itself no button to aim at.
    std::size_t first = 0;
    for (std::size_t i = 0; i < layout.size(); ++i) {
      const Box box = BoxOf(layout[i]["box"]);
      if (layout[i]["kind"] == "button" && box.x <= kSlack && box.y <= kSlack &&
          box.w >= static_cast<float>(GetParam().width) - kSlack &&
          box.h >= static_cast<float>(GetParam().height) - kSlack) {
        first = i + 1;
      }
    }
    std::vector<json> buttons, texts;
    for (std::size_t i = first; i < layout.size(); ++i) {
      (layout[i]["kind"] == "text" ? texts : buttons).push_back(layout[i]);
    }
    for (const json& text : texts) {
      const Box box = BoxOf(text["box"]);
      const float w = text["needs"][0].get<float>(), h = text["needs"][1].get<float>();
      if (w > box.w + kSlack || h > box.h + kSlack) {
        ADD_FAILURE() << what << ": " << Describe(text) << " needs " << w << "x" << h
                      << " in a box " << box;
      }
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        if (Overlap(Seen(buttons[i]), Seen(buttons[j]))) {
          ADD_FAILURE() << what << ": " << Describe(buttons[i]) << " " << Seen(buttons[i])
                        << " overlaps " << Describe(buttons[j]) << " " << Seen(buttons[j]);
        }
      }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        const Box a = Intersection(Drawn(texts[i]), Seen(texts[i]));
        const Box b = Intersection(Drawn(texts[j]), Seen(texts[j]));
        if (Overlap(a, b)) {
          ADD_FAILURE() << what << ": " << Describe(texts[i]) << " drawn " << a << " and "
                        << Describe(texts[j]) << " drawn " << b << " run over each other";
        }
      }
    }
    // A button's own caption lies inside it; any other text it touches is partly under it.
    for (const json& text : texts) {
      const Box lines = Intersection(Drawn(text), Seen(text));
      for (const json& button : buttons) {
        const Box seen = Seen(button);
        if (Overlap(lines, seen) && !Inside(lines, seen)) {
          ADD_FAILURE() << what << ": " << Describe(text) << " drawn " << lines << " runs under "
                        << Describe(button) << " " << seen;
        }
      }
    }
  }

  quillmoor::testing::ScratchFolder folder{"text-fit"};
};

std::string Press(const std::string& name) {
  return R"({"press": ")" + name + R"("})";
}

// A new record of half a heart on level 2, walked up to its wolf, until the death panel shows.
std::vector<std::string> Beaten() {
  return {R"({"record": {"currentLevel": 2, "currentLife": 0.5}})", R"({"scene": "Level"})",
          R"({"wait": 1})", R"({"tap": [12, 5]})", R"({"wait": 3.5})"};
}

std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_P(TextFitTest, EveryTextFitsItsBoxAndNoButtonsOverlap) {
  const std::vector<Step> steps = {
      {"main menu", "", {}},
      {"the question before a new game", "", {Press("Reset")}},
      {"", "", {Press("Cancel")}},
      {"online services unavailable", "", {Press("SignIn"), R"({"wait": 0.2})"}},
      {"level", "", {Press("Play"), R"({"wait": 1.5})"}},
      {"pause menu", "", {Press("Pause")}},
      {"", "", {Press("Resume")}},
      {"bag, first companion", "Inventory", {Press("Inventory")}},
      {"bag, second companion", "Inventory", {Press("Slot2")}},
      {"bag, third companion", "Inventory", {Press("Slot3")}},
      {"bag, fourth companion", "Inventory", {Press("Slot4")}},
      {"collectibles", "Collectibles", {Press("Collectibles")}},
      {"", "", {Press("CollectiblesClose"), Press("CloseInventory")}},
      {"quests", "Quests", {Press("Quests")}},
      {"", "", {Press("QuestsClose")}},
      {"world map", "Map", {Press("Map")}},
      // A new game's first arrival: the game's name, the level's and the goal over the level.
      {"the opening",
       "",
       {Press("MapClose"), R"({"record": {"currentLevel": 1}})", R"({"scene": "Level"})",
        R"({"wait": 1})"}},
      // The first monster's level, once its name has gone: its tip.
      {"a level's tip",
       "",
       {R"({"record": {"visitedLevels": [["world00_0001", {}]], "currentLevel": 2}})",
        R"({"scene": "Level"})", R"({"wait": 2.5})"}},
      // The garden's chest, opened: the line over the level says what it gave.
      {"a gift's line",
       "",
       {R"({"record": {"visitedLevels": [["world00_0001", {}]], "currentLevel": 1}})",
        R"({"scene": "Level"})", R"({"wait": 2.5})", R"({"tap": [5, 5]})", R"({"wait": 1})"}},
      // Back at the first level with a new record: the miller, walked to and talked with.
      {"",
       "",
       {R"({"record": {"currentLevel": 1}})", R"({"scene": "Level"})", R"({"wait": 1})",
        R"({"tap": [12, 8]})", R"({"wait": 8})"}},
      {"the miller's first words", "Dialog", {Press("Dialog")}},
      {"the miller's next words", "Dialog", {Press("Dialog"), Press("Dialog")}},
      // Half a heart on level 2, walking up to its wolf: the death panel, classic then gentle.
      {"the death panel", "Death", Beaten()},
      {"the death panel, gentle", "Death",
       Then({R"({"wait": 3})", Press("Pause"), Press("Defeat"), Press("Resume")}, Beaten())},
      // A long journey's figures at the end.
      {"the ending",
       "",
       {R"({"wait": 3})", R"({"record": {"achievements": {"kills": 12345, "coins": 67890}}})",
        R"({"scene": "Ending"})", R"({"wait": 0.5})"}},
  };
  // The steps show what they are named after: the texts of the arrival's banner and tip.
  const auto draws = [](const json& dump, const std::string& name) {
    return std::any_of(dump["layout"].begin(), dump["layout"].end(),
                       [&name](const json& entry) { return entry["name"] == name; });
  };
  for (const char* language : {"en", "fr"}) {
    for (const auto& [what, dump] : Run(steps, language)) {
      ExpectFitting(what, dump);
      for (const auto& [step, name] :
           {std::pair{"the opening", "ArrivalGoal"}, std::pair{"a level's tip", "ArrivalTipText"},
            std::pair{"world map", "MapLevelName"}, std::pair{"a gift's line", "GiftText"}}) {
        if (what.rfind(step, 0) == 0) {
          EXPECT_TRUE(draws(dump, name)) << what;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFitTest,
                         ::testing::Values(Screen{"PhoneUpright", 390, 844},
                                           Screen{"PhoneSideways", 844, 390},
                                           Screen{"Laptop", 1280, 720},
                                           Screen{"LargePhoneSideways", 2400, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
