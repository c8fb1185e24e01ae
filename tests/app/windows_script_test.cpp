// The windows over a level, driven through the game binary as a script drives it: every step is
// checked through the dump.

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

// Ten characters' slots: the first two unlocked. Items: a key (with a picture), the code of an
// open quest and that of a complete one (both with pictures), and a flag with none.
const char* const kRecord = R"({"record": {"currentWorld": "world00", "currentLevel": 1,
  "visitedLevels": [["world00_0001", {}], ["world00_0002", {}]],
  "currentCharacter": 0,
  "unlockedCharacters": [true, true, false, false, false, false, false, false, false, false],
  "actionCodes": ["key", "coin", "potion", "door_open_flag"],
  "ammo": [["projectile_arrow1", 12]],
  "collectibles": [["collectible_acorn", 2], ["collectible_gem", 1]],
  "quests": [
    {"questID": "coin", "npcID": "Miller", "npcName": "character03_hunter_name",
     "questSentence": "collectible_acorn_desc", "status": false, "levelFrom": 4},
    {"questID": "potion", "npcID": "Wolf", "npcName": "character06_Beast_name",
     "questSentence": "collectible_gem_desc", "status": true, "levelFrom": 2}]}})";

class WindowsScriptTest : public ::testing::Test {
 protected:
  std::vector<json> Run(const std::vector<std::string>& lines, const std::string& extra = "") {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    std::ofstream(folder / "script.jsonl") << text;
    const auto run = quillmoor::testing::RunProgram(
        std::string(QUILLMOOR_GAME_BINARY) + " --headless --script " +
        (folder / "script.jsonl").string() + " --data-dir " + (folder / "data").string() + " " +
        extra);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<json> dumps;
    for (const std::string& line : run.Lines()) {
      if (!line.empty()) dumps.push_back(json::parse(line));
    }
    return dumps;
  }
  static bool Has(const json& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  quillmoor::testing::ScratchFolder folder{"windows-script"};
};

TEST_F(WindowsScriptTest, EachWindowShowsTheRecordAndTheChosenCharacterBecomesThePlayer) {
  const std::string dump = R"({"dump": true})";
  const auto dumps = Run({R"({"wait": 1})",
                          json::parse(kRecord).dump(),
                          R"({"press": "Play"})",
                          R"({"wait": 1})",
                          dump,  // 0: the level, no window
                          R"({"press": "Inventory"})",
                          dump,  // 1
                          R"({"press": "Collectibles"})",
                          dump,  // 2
                          R"({"press": "CollectiblesClose"})",
                          dump,  // 3
                          R"({"press": "CloseInventory"})",
                          R"({"press": "Quests"})",
                          dump,  // 4
                          R"({"press": "QuestsClose"})",
                          R"({"press": "Inventory"})",
                          R"({"press": "Slot2"})",
                          R"({"press": "SelectCharacter"})",
                          R"({"wait": 0.1})",
                          dump,  // 5
                          R"({"press": "Map"})",
                          dump,  // 6
                          R"({"press": "MapClose"})",
                          dump});  // 7
  ASSERT_EQ(dumps.size(), 8u);

  EXPECT_EQ(dumps[0]["scene"], "Level");
  EXPECT_EQ(dumps[0]["windows"], json::array());
  EXPECT_EQ(dumps[0]["portrait"], "Player_RedRidingHood_11");

  // The inventory: the complete quest's code and the flag without a picture are left out.
  EXPECT_EQ(dumps[1]["windows"], json::array({"Inventory"}));
  EXPECT_EQ(dumps[1]["lists"]["ItemsList"], json::array({"key", "coin"}));
  EXPECT_EQ(dumps[1]["lists"]["AmmoList"], json::array({"projectile_arrow1"}));
  EXPECT_EQ(dumps[1]["lists"]["TreasuresList"],
            json::array({"collectible_acorn", "collectible_gem"}));
  for (const char* text : {"x12", "x2", "x1", "Little Red Riding Hood"}) {
    EXPECT_TRUE(Has(dumps[1]["texts"], text)) << text;
  }
  EXPECT_FALSE(Has(dumps[1]["texts"], "world00 / 1")) << "the information panel is hidden";

  // The collectibles, with their counts and descriptions, then back to the unchanged inventory.
  EXPECT_EQ(dumps[2]["windows"], json::array({"Collectibles"}));
  EXPECT_EQ(dumps[2]["lists"]["CollectiblesList"],
            json::array({"collectible_acorn", "collectible_gem"}));
  const json& texts = dumps[2]["texts"];
  const auto at = [&texts](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) - texts.begin();
  };
  ASSERT_TRUE(Has(texts, "2") && Has(texts, "1"));
  EXPECT_EQ(at("2") + 1, at("A golden acorn that the squirrels of the garden hid long ago."));
  EXPECT_EQ(at("1") + 1, at("A blue gem that shines like the sky on a clear day."));
  EXPECT_EQ(dumps[3]["windows"], json::array({"Inventory"}));
  EXPECT_EQ(dumps[3]["lists"], dumps[1]["lists"]);

  // The quests: only the open one, titled with the level it was given in.
  EXPECT_EQ(dumps[4]["windows"], json::array({"Quests"}));
  EXPECT_EQ(dumps[4]["lists"]["QuestList"], json::array({"coin"}));
  EXPECT_TRUE(Has(dumps[4]["texts"], "Hansel the Hunter [Level : 4]"));
  EXPECT_FALSE(Has(dumps[4]["texts"], "Nobody has asked you for anything yet."));

  // The second character chosen and confirmed: the record, the player and the panel follow.
  EXPECT_EQ(dumps[5]["windows"], json::array());
  EXPECT_EQ(dumps[5]["record"]["currentCharacter"], 1);
  EXPECT_EQ(dumps[5]["portrait"], "Player_Hansel_11");
  EXPECT_EQ(dumps[5]["player"]["sprite"].get<std::string>().rfind("Player_Hansel_", 0), 0u)
      << dumps[5]["player"];
  EXPECT_TRUE(Has(dumps[5]["texts"], "Hansel the Hunter"));

  // The map: levels 1 and 2 visited, 1 marked as the current one; the others stay empty.
  EXPECT_EQ(dumps[6]["windows"], json::array({"Map"}));
  const json& map = dumps[6]["map"];
  EXPECT_EQ(map["current"], "world00_0001");
  std::vector<std::string> shown;
  for (const json& line : map["lines"]) {
    for (const json& cell : line) {
      if (cell.get<std::string>().rfind("Cell", 0) != 0) shown.push_back(cell);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"world00_0001", "world00_0002"}));
  EXPECT_EQ(dumps[7]["windows"], json::array());
  EXPECT_TRUE(Has(dumps[7]["texts"], "world00 / 1"));
}

// A quest's title in French keeps the colon with its word: a no-break space stands before it.
TEST_F(WindowsScriptTest, InFrenchAQuestsTitleHasANoBreakSpaceBeforeItsColon) {
  const auto dumps = Run({R"({"wait": 1})", json::parse(kRecord).dump(), R"({"press": "Play"})",
                          R"({"wait": 1})", R"({"press": "Quests"})", R"({"dump": true})"},
                         "--lang fr");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(Has(dumps[0]["texts"], "Hansel le chasseur [Niveau\u00A0: 4]")) << dumps[0]["texts"];
}

TEST_F(WindowsScriptTest, WithoutAnOpenQuestTheQuestsWindowShowsOnlyItsNotice) {
  const auto dumps = Run({R"({"wait": 1})", R"({"press": "Play"})", R"({"wait": 1})",
                          R"({"press": "Quests"})", R"({"dump": true})"},
                         "--lang fr");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["lists"]["QuestList"], json::array());
  EXPECT_TRUE(Has(dumps[0]["texts"], "Personne ne vous a encore rien demandé."));
}

// The garden's chest, opened in a new game: a line over the level says what it gave, beside
// its picture, and the Bag holds the key until the garden gate takes it.
TEST_F(WindowsScriptTest, AChestSaysWhatItGaveAndTheBagHoldsTheKeyUntilTheGateTakesIt) {
  const auto drawn = [](const json& dump, const std::string& name) {
    for (const auto& entry : dump["layout"]) {
      if (entry["name"] == name) return entry["text"].get<std::string>();
    }
    return std::string("(not drawn)");
  };
  for (const auto& [language, said] : {std::pair{"en", "Garden key"}, {"fr", "Clé du jardin"}}) {
    SCOPED_TRACE(language);
    fs::remove_all(folder / "data");
    const auto dumps = Run(
        {R"({"wait": 0.5})", R"({"press": "Play"})", R"({"wait": 0.5})", R"({"tap": [5, 5]})",
         R"({"wait": 1.5})", R"({"dump": true})", R"({"press": "Inventory"})", R"({"dump": true})",
         R"({"press": "CloseInventory"})", R"({"wait": 2})", R"({"dump": true})",
         R"({"tap": [20, 4]})", R"({"wait": 8})", R"({"press": "Inventory"})", R"({"dump": true})"},
        std::string("--lang ") + language);
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(drawn(dumps[0], "GiftText"), said);
    EXPECT_EQ(dumps[1]["windows"], json::array({"Inventory"}));
    EXPECT_EQ(dumps[1]["lists"]["ItemsList"], json::array({"key_garden_gate"}));
    EXPECT_EQ(drawn(dumps[1], "GiftText"), "(not drawn)") << "the Bag stands over the level";
    EXPECT_EQ(drawn(dumps[2], "GiftText"), "(not drawn)") << "gone after a while";
    EXPECT_EQ(dumps[3]["record"]["currentLevel"], 2);
    EXPECT_EQ(dumps[3]["lists"]["ItemsList"], json::array()) << "the gate kept its key";
  }
}

}  // namespace
