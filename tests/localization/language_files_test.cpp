// The shipped language files hold every key the game can ask for, so the player never reads
// "NF : " followed by a key.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "base/log.hpp"
#include "engine/engine.hpp"
#include "level/level_definition.hpp"
#include "level/level_texts.hpp"
#include "localization/localization_manager.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Keys = std::set<std::string>;

// The keys a level file shows, or none with a failure when it is no level.
Keys LevelKeys(const fs::path& file) {
  // A file that cannot be opened reads as empty text, so it reaches the level parser like any
  // other bad content.
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> faults;
  const auto level = LevelDefinition::FromJson(text, faults);
  // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void. The
  // test is marked as failed and goes on with no keys from this file.
  EXPECT_TRUE(level) << file << " is not a level file";
  return level ? ShownTextKeys(*level) : Keys{};
}

// Broken JSON gives a discarded value here instead of an exception. Calling value() on it later
// throws, since it is no object, so a broken file still fails the test that reads it.
json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// Every key the code, the character table and the shipped levels name.
Keys KeysTheGameUses() {
  std::vector<std::string> faults;
  Keys keys = GameTextKeys((fs::path(QUILLMOOR_DEFAULT_ASSETS) / "Levels").string(), faults);
  EXPECT_THAT(faults, ::testing::IsEmpty()) << "every shipped level file is a level";
  return keys;
}

// Guards the collector that the shipped file tests rely on: a kind of text it overlooked would be
// a key that no test asks the language files for. Door and dialog texts appear under their own
// keys, while a collectible gives a _name and a _desc key. The result is a set, so order and
// repeats do not count.
TEST(LanguageFilesTest, TheKeyCollectorFindsEveryShownTextOfALevel) {
  EXPECT_EQ(LevelKeys(fs::path(QUILLMOOR_TEST_DATA) / "levels" / "texts_fixture.json"),
            (Keys{
                "_door_old_gate",
                "_door_locked",
                "_door_find_key",
                "collectible_door_gem_name",
                "collectible_door_gem_desc",
                "collectible_feather_name",
                "collectible_feather_desc",
                "collectible_wolf_fang_name",
                "collectible_wolf_fang_desc",
                "_npc_grandma",
                "_grandma_hello",
                "_grandma_thanks",
                "collectible_cake_name",
                "collectible_cake_desc",
            }));
}

class ShippedFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedFileTest, LoadsCleanlyWithEveryKeyTheGameUses) {
  platform::Engine engine;
  auto& table = engine.CreateObject("Texts").AddComponent<LocalizationManager>();
  // Cleared after the component is made, so that only lines from the load itself are counted
  // below.
  platform::Log::Clear();
  table.LoadLocalizedText(GetParam());
  ASSERT_TRUE(table.GetIsReady());
  // ElementsAre with one matcher demands exactly one line, so any warning beside the success
  // message fails the test.
  EXPECT_THAT(platform::Log::Lines(), ::testing::ElementsAre(::testing::StartsWith("Data loaded")));
  for (const std::string& key : KeysTheGameUses()) {
    const std::string text = table.GetLocalizedValue(key);
    // A key that is not found comes back as missingTextString followed by the key, so getting
    // exactly that text means the key is missing.
    EXPECT_NE(text, table.missingTextString + key) << GetParam() << " lacks " << key;
    EXPECT_FALSE(text.empty()) << GetParam() << " has no text for " << key;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedFileTest,
                         ::testing::Values("localization_en.json", "localization_fr.json"),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the file
                           // name cannot serve as it is. In localization_en.json the underscore is
                           // at index 12, and two characters from index 13 give "en".
                           const std::string file = info.param;  // localization_XX.json
                           return file.substr(file.find('_') + 1, 2);
                         });

// Unlike the test above, this also catches keys that the game does not use but only one file
// holds. The groups the keys stand in are not compared.
TEST(LanguageFilesTest, BothFilesHoldTheSameKeys) {
  auto keysOf = [](const char* file) {
    Keys keys;
    const json document = ReadJson(fs::path(QUILLMOOR_DEFAULT_ASSETS) / file);
    for (const json& group : document.value("groups", json::array())) {
      for (const json& item : group.value("items", json::array())) {
        keys.insert(item.value("key", ""));
      }
    }
    return keys;
  };
  EXPECT_EQ(keysOf("localization_en.json"), keysOf("localization_fr.json"));
}

// French sets a space before "?", "!", ":" and ";", but one that never breaks the line: a
// plain space lets the mark wrap alone onto the dialog box's next line.
TEST(LanguageFilesTest, FrenchMarksNeverFollowAPlainSpace) {
  const json document = ReadJson(fs::path(QUILLMOOR_DEFAULT_ASSETS) / "localization_fr.json");
  for (const json& group : document.value("groups", json::array())) {
    for (const json& item : group.value("items", json::array())) {
      const std::string text = item.value("value", "");
      // The search is for an ordinary space byte before the mark. The no-break spaces are encoded
      // in UTF-8 without that byte, so they pass. mark[1] is the punctuation mark alone.
      for (const char* mark : {" ?", " !", " :", " ;"}) {
        EXPECT_EQ(text.find(mark), std::string::npos)
            << item.value("key", "") << ": \"" << text << "\" has a plain space before " << mark[1];
      }
    }
  }
}

}  // namespace
}  // namespace quillmoor
