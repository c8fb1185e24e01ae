#include <gtest/gtest.h>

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

// The text of `key` in the shipped language file of `language`; empty when it has none.
std::string ShippedText(const std::string& language, const std::string& key) {
  std::ifstream in(fs::path(QUILLMOOR_DEFAULT_ASSETS) / ("localization_" + language + ".json"));
  const json file = json::parse(in);
  for (const auto& group : file["groups"]) {
    for (const auto& item : group["items"]) {
      if (item["key"] == key) return item["value"];
    }
  }
  return {};
}

// The texts the dump's layout draws under the element names that begin with `prefix`, in order.
std::vector<std::string> Drawn(const json& dump, const std::string& prefix) {
  std::vector<std::string> texts;
  for (const auto& entry : dump["layout"]) {
    if (entry["kind"] == "text" && entry["name"].get<std::string>().rfind(prefix, 0) == 0) {
      texts.push_back(entry["text"]);
    }
  }
  return texts;
}

std::vector<json> RunScript(const fs::path& script, const fs::path& data,
                            const std::string& language) {
  fs::create_directories(data);
  const std::string command = std::string(QUILLMOOR_GAME_BINARY) + " --headless --lang " +
                              language + " --script " + script.string() + " --data-dir " +
                              data.string();
  const auto run = quillmoor::testing::RunProgram(command);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<json> dumps;
  std::istringstream out(run.out);
  for (std::string line; std::getline(out, line);) {
    if (!line.empty()) dumps.push_back(json::parse(line));
  }
  return dumps;
}

// Every level of the shipped world00, opened in the real game in each language, shows no text
// whose key the language file lacks (the game shows such a key as "NF : " and the key), and
// names itself over the level as the player arrives.
TEST(World00Texts, NoLevelShowsAMissingTextInEitherLanguage) {
  quillmoor::testing::ScratchFolder folder("world00-texts");
  int levels = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(QUILLMOOR_DEFAULT_ASSETS) / "Levels")) {
    if (entry.path().filename().string().rfind("world00_", 0) == 0) ++levels;
  }
  ASSERT_GT(levels, 0);
  std::ofstream script(folder / "script.jsonl");
  script << R"({"wait": 0.5})"
         << "\n";
  for (int level = 1; level <= levels; ++level) {
    // A journey under way: the game's own name is for a new game's first arrival.
    script << R"({"record": {"visitedLevels": [["world00_0001", {}]], "currentLevel": )" << level
           << "}}\n"
           << (level == 1 ? R"({"press": "Play"})" : R"({"scene": "Level"})") << "\n"
           << R"({"wait": 0.2})"
           << "\n"
           << R"({"dump": true})"
           << "\n";
  }
  script.close();
  for (const char* language : {"en", "fr"}) {
    int dumps = 0;
    for (const json& dump : RunScript(folder / "script.jsonl", folder / language, language)) {
      ++dumps;
      EXPECT_EQ(dump["record"]["currentLevel"], dumps) << language;
      for (const auto& text : dump["texts"]) {
        EXPECT_EQ(text.get<std::string>().find("NF : "), std::string::npos)
            << language << ", level " << dumps << ": " << text;
      }
      const std::string number = std::to_string(dumps);
      const std::string id = "world00_" + std::string(4 - number.size(), '0') + number;
      const std::string name = ShippedText(language, id);
      EXPECT_FALSE(name.empty()) << language << " names no level " << id;
      EXPECT_EQ(Drawn(dump, "Arrival"), std::vector<std::string>{name}) << language << ", " << id;
    }
    EXPECT_EQ(dumps, levels) << language;
  }
}

// A new game's first arrival shows the game's name, the level's and a line of the goal; an
// arrival later in the journey the level's name alone. Each goes after a while, and where the
// level has a tip (the first monster's, in level 2), the tip follows the name.
TEST(World00Texts, ArrivalsNameTheLevelThenGiveItsTip) {
  quillmoor::testing::ScratchFolder folder("world00-arrivals");
  folder.Write("script.jsonl",
               "{\"wait\": 0.5}\n{\"press\": \"Play\"}\n{\"wait\": 1}\n{\"dump\": true}\n"
               "{\"wait\": 3.5}\n{\"dump\": true}\n"
               "{\"scene\": \"Level\"}\n{\"wait\": 1}\n{\"dump\": true}\n"
               "{\"record\": {\"visitedLevels\": [[\"world00_0001\", {}]], "
               "\"currentLevel\": 2}}\n{\"scene\": \"Level\"}\n{\"wait\": 1}\n"
               "{\"dump\": true}\n{\"wait\": 1.5}\n{\"dump\": true}\n"
               "{\"wait\": 5}\n{\"dump\": true}\n");
  for (const std::string language : {"en", "fr"}) {
    SCOPED_TRACE(language);
    const std::string garden = ShippedText(language, "world00_0001");
    const std::string field = ShippedText(language, "world00_0002");
    const std::string tip = ShippedText(language, "world00_0002_tip");
    ASSERT_FALSE(tip.empty()) << "the first monster's level has a tip";
    const std::vector<json> dumps =
        RunScript(folder / "script.jsonl", folder / ("data-" + language), language);
    ASSERT_EQ(dumps.size(), 6u);
    const std::vector<std::string> opening = {ShippedText(language, "_game_title"), garden,
                                              ShippedText(language, "_opening_goal")};
    EXPECT_EQ(Drawn(dumps[0], "Arrival"), opening) << "a new game's first arrival";
    EXPECT_TRUE(Drawn(dumps[1], "Arrival").empty()) << "gone after a few seconds";
    EXPECT_EQ(Drawn(dumps[2], "Arrival"), std::vector<std::string>{garden}) << "the same again";
    EXPECT_EQ(Drawn(dumps[3], "Arrival"), std::vector<std::string>{field}) << "the next level";
    EXPECT_EQ(Drawn(dumps[4], "Arrival"), std::vector<std::string>{tip}) << "then its tip";
    EXPECT_TRUE(Drawn(dumps[5], "Arrival").empty()) << "and nothing more";
  }
}

}  // namespace
