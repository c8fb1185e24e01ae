// The shipped language files hold every key the game can ask for, so the player never reads
// "NF : " followed by a key.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/characters.hpp"
#include "localization/localization_manager.hpp"
#include "localization/text_keys.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Keys = std::set<std::string>;

std::string TextAt(const json& record, const char* field) {
  const auto found = record.find(field);
  return found != record.end() && found->is_string() ? found->get<std::string>() : "";
}

void AddTexts(const json& record, const char* field, Keys& keys) {
  const auto found = record.find(field);
  if (found == record.end() || !found->is_array()) return;
  for (const json& text : *found) {
    if (text.is_string() && !text.get<std::string>().empty()) keys.insert(text.get<std::string>());
  }
}

// A code given to the player names a collectible's texts when it holds "collectible".
void AddCollectible(const std::string& code, Keys& keys) {
  if (code.find("collectible") == std::string::npos) return;
  keys.insert(code + "_name");
  keys.insert(code + "_desc");
}

const json& ListAt(const json& level, const char* field) {
  static const json kNone = json::array();
  const auto found = level.find(field);
  return found != level.end() && found->is_array() ? *found : kNone;
}

// The keys a level file shows: door and character names and phrases, and the texts of the
// collectibles its objects, doors, monsters and characters give. Empty texts show nothing.
Keys LevelKeys(const json& level) {
  Keys keys;
  for (const json& door : ListAt(level, "doors")) {
    if (!TextAt(door, "doorName").empty()) keys.insert(TextAt(door, "doorName"));
    AddTexts(door, "phrases", keys);
    AddCollectible(TextAt(door, "actionCode"), keys);
  }
  for (const char* list : {"items", "monsters"}) {
    for (const json& thing : ListAt(level, list)) AddCollectible(TextAt(thing, "actionCode"), keys);
  }
  for (const json& npc : ListAt(level, "npcs")) {
    if (!TextAt(npc, "npcName").empty()) keys.insert(TextAt(npc, "npcName"));
    AddTexts(npc, "phrases", keys);
    Keys codes;
    AddTexts(npc, "actionCodes", codes);
    for (const std::string& code : codes) {
      // Quest codes open or complete a quest; they give nothing.
      if (code.find("NOT") == std::string::npos && code.find("COMPLETE") == std::string::npos) {
        AddCollectible(code, keys);
      }
    }
  }
  return keys;
}

json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// Every key the code, the character table and the shipped levels name.
Keys KeysTheGameUses() {
  Keys keys(TextKeys::All().begin(), TextKeys::All().end());
  for (const CharacterInfo& row : Characters::List()) {
    keys.insert(row.localeKey + "_name");
    keys.insert(row.localeKey + "_desc");
  }
  const fs::path levels = fs::path(QUILLMOOR_DEFAULT_ASSETS) / "Levels";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(levels, ec)) {
    if (entry.path().extension() != ".json") continue;
    const json level = ReadJson(entry.path());
    EXPECT_TRUE(level.is_object()) << entry.path() << " is not a level file";
    if (level.is_object()) keys.merge(LevelKeys(level));
  }
  return keys;
}

TEST(LanguageFilesTest, TheKeyCollectorFindsEveryShownTextOfALevel) {
  const json level = ReadJson(fs::path(QUILLMOOR_TEST_DATA) / "levels" / "texts_fixture.json");
  ASSERT_TRUE(level.is_object());
  EXPECT_EQ(LevelKeys(level), (Keys{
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
  platform::Log::Clear();
  table.LoadLocalizedText(GetParam());
  ASSERT_TRUE(table.GetIsReady());
  EXPECT_THAT(platform::Log::Lines(), ::testing::ElementsAre(::testing::StartsWith("Data loaded")));
  for (const std::string& key : KeysTheGameUses()) {
    const std::string text = table.GetLocalizedValue(key);
    EXPECT_NE(text, table.missingTextString + key) << GetParam() << " lacks " << key;
    EXPECT_FALSE(text.empty()) << GetParam() << " has no text for " << key;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedFileTest,
                         ::testing::Values("localization_en.json", "localization_fr.json"),
                         [](const auto& info) {
                           const std::string file = info.param;  // localization_XX.json
                           return file.substr(file.find('_') + 1, 2);
                         });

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

}  // namespace
}  // namespace quillmoor
