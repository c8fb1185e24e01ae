/*
 * Counts the world00 level files and writes one script that visits levels 1 up to that count and
 * dumps each one. The headless game then runs the script once per language, and every dumped text
 * is searched for the missing-key mark. Both runs read the same script, but each has its own data
 * folder, so no save passes from one language to the next.
 */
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

// Every level of the shipped world00, opened in the real game in each language, shows no text
// whose key the language file lacks: the game shows such a key as "NF : " and the key.
TEST(World00Texts, NoLevelShowsAMissingTextInEitherLanguage) {
  quillmoor::testing::ScratchFolder folder("world00-texts");
  int levels = 0;
  // The count also serves as the highest level number below, so the files must be numbered from 1
  // without gaps.
  for (const auto& entry : fs::directory_iterator(fs::path(QUILLMOOR_DEFAULT_ASSETS) / "Levels")) {
    if (entry.path().filename().string().rfind("world00_", 0) == 0) ++levels;
  }
  ASSERT_GT(levels, 0);
  std::ofstream script(folder / "script.jsonl");
  script << R"({"wait": 0.5})"
         << "\n";
  for (int level = 1; level <= levels; ++level) {
    script << R"({"record": {"currentLevel": )" << level << "}}\n"
           << (level == 1 ? R"({"press": "Play"})" : R"({"scene": "Level"})") << "\n"
           << R"({"wait": 0.2})"
           << "\n"
           << R"({"dump": true})"
           << "\n";
  }
  // Closing flushes the script to disk before the game, a separate process, reads it.
  script.close();
  for (const char* language : {"en", "fr"}) {
    fs::create_directories(folder / language);
    const std::string command = std::string(QUILLMOOR_GAME_BINARY) + " --headless --lang " +
                                language + " --script " + (folder / "script.jsonl").string() +
                                " --data-dir " + (folder / language).string();
    std::istringstream out(quillmoor::testing::RunProgram(command).out);
    int dumps = 0;
    for (std::string line; std::getline(out, line);) {
      if (line.empty()) continue;
      const json dump = json::parse(line);
      ++dumps;
      // Dump n must come from level n.
      EXPECT_EQ(dump["record"]["currentLevel"], dumps) << language;
      for (const auto& text : dump["texts"]) {
        EXPECT_EQ(text.get<std::string>().find("NF : "), std::string::npos)
            << language << ", level " << dumps << ": " << text;
      }
    }
    // Without this, a run that printed nothing would pass.
    EXPECT_EQ(dumps, levels) << language;
  }
}

}  // namespace
