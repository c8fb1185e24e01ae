/*
 * Checks the JSON form of a PlayerData in both directions: RecordToJsonValue and RecordToJson
 * write it, RecordFromJson and RecordFromJsonText read it. The fixtures supply whole records whose
 * written form is compared through SameJson, key order included. Smaller cases parse a short text
 * through ReadOrFail and compare fields, or use WrittenFloat to look at the exact spelling of one
 * number. Refusals are checked by an empty result and, in nearly all cases, by the error text,
 * which has to name the place of the wrong value.
 */
#include "game/record_json.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Equal JSON values, with every number compared by value (a reader may give 100 or 100.0) and
// object keys compared in order. On a difference, names the path of the first one.
::testing::AssertionResult SameJson(const ordered_json& a, const ordered_json& b,
                                    const std::string& path = "$") {
  // Numbers have to come before the type check, because the library gives 100 and 100.0 different
  // types. Unequal numbers and unlike types leave the chain without a return and reach the failure
  // at the end, which prints both values. Since -0.0 equals 0.0 here, a lost sign goes unnoticed;
  // FloatsAreWrittenAsTheShortestDecimal looks at that.
  if (a.is_number() && b.is_number()) {
    if (a.get<double>() == b.get<double>()) return ::testing::AssertionSuccess();
  } else if (a.type() != b.type()) {
  } else if (a.is_object()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << path << ": key counts differ";
    // One loop condition serves both iterators because the sizes were found equal just before. The
    // walk goes by position, so {"a":1,"b":2} against {"b":2,"a":1} fails at its first key.
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
      if (x.key() != y.key()) {
        return ::testing::AssertionFailure() << path << ": key " << x.key() << " vs " << y.key();
      }
      // The path grows with each step down, so a difference deep inside is reported as, for
      // example, $.quests[1].status.
      if (auto inner = SameJson(x.value(), y.value(), path + "." + x.key()); !inner) return inner;
    }
    return ::testing::AssertionSuccess();
  } else if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << path << ": lengths differ";
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (auto inner = SameJson(a[i], b[i], path + "[" + std::to_string(i) + "]"); !inner) {
        return inner;
      }
    }
    return ::testing::AssertionSuccess();
  } else if (a == b) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << path << ": " << a.dump() << " vs " << b.dump();
}

// Parses into ordered_json so that the key order of the file survives for SameJson. A missing file
// is noted first, then parsing the empty text throws, which also ends the test as failed.
ordered_json Fixture(const std::string& name) {
  std::ifstream in(std::string(QUILLMOOR_TEST_DATA) + "/nrbf/" + name);
  EXPECT_TRUE(in) << "missing fixture " << name;
  std::stringstream text;
  text << in.rdbuf();
  return ordered_json::parse(text.str());
}

// For texts that must be accepted. A refusal fails the test with the reader's error but still
// returns a default record, so the caller's later comparisons run too. Malformed JSON throws from
// the parse instead.
PlayerData ReadOrFail(const std::string& text) {
  std::string error;
  auto record = RecordFromJson(json::parse(text), error);
  EXPECT_TRUE(record.has_value()) << error;
  return record.value_or(PlayerData{});
}

// Pins every default value and the order of the keys at once: a changed default or a moved field
// shows up here against the stored file.
TEST(RecordJson, NewRecordIsTheDefaultFixture) {
  EXPECT_TRUE(SameJson(RecordToJsonValue(PlayerData{}), Fixture("default.json")));
}

TEST(RecordJson, FixturesRoundTrip) {
  for (const char* name : {"default.json", "rich.json", "random-1.json"}) {
    SCOPED_TRACE(name);
    const ordered_json original = Fixture(name);
    std::string error;
    // Converting to plain json sorts the keys by name, so the reader gets them in another order
    // than the file may have. The order found in the output below therefore comes from the writer
    // itself.
    auto record = RecordFromJson(json(original), error);
    ASSERT_TRUE(record.has_value()) << error;
    EXPECT_TRUE(SameJson(RecordToJsonValue(*record), original));
    EXPECT_TRUE(SameJson(ordered_json::parse(RecordToJson(*record)), original));
  }
}

// A round trip cannot notice two fields that are swapped both in reading and in writing, so this
// test looks at single fields by name.
TEST(RecordJson, RichFixtureLandsInTheRightFields) {
  std::string error;
  auto record = RecordFromJson(json(Fixture("rich.json")), error);
  ASSERT_TRUE(record.has_value()) << error;
  EXPECT_EQ(record->musicVolume, 62.5f);
  EXPECT_EQ(record->currentLife, 2.5f);
  EXPECT_EQ(record->maxLife, 5);
  EXPECT_EQ(record->currentPotions, 3);
  EXPECT_EQ(record->achievements.breaks, 23);
  EXPECT_EQ(record->achievements.levels, 9);
  ASSERT_EQ(record->visitedLevels.size(), 5u);
  // The last entry is checked by position as well as by key, because the order of visited levels
  // is part of the record.
  EXPECT_EQ(std::prev(record->visitedLevels.end())->first, "forêt_0003");
  EXPECT_EQ(record->visitedLevels["world00_0002"].killedMonsters.size(), 3u);
  EXPECT_EQ(record->collectibles["collectible_🦉"], 12);
  ASSERT_EQ(record->quests.size(), 3u);
  EXPECT_TRUE(record->quests[0].status);
  EXPECT_EQ(record->quests[1].questSentence, "Find the key \"under\" the stone,\nthen come back.");
  EXPECT_EQ(record->quests[1].levelFrom, -1);
  EXPECT_EQ(record->quests[2].npcID, "npc_日本");
  EXPECT_EQ(record->quests[2].levelFrom, -12);
  EXPECT_TRUE(record->unlockedCharacters[9]);
}

TEST(RecordJson, TextFormIsOneCompactLine) {
  PlayerData record;
  record.actionCodes = {"line\nbreak", "tab\there"};
  const std::string text = RecordToJson(record);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // A search from the end limited to position 0 is a "starts with" test: it finds the prefix at
  // the very start or not at all. The line breaks and tabs inside the codes have to come out as
  // escapes for the text to stay on one line.
  EXPECT_EQ(text.rfind("{\"achievements\":{\"collectionItems\":0,", 0), 0u) << text;
  EXPECT_TRUE(SameJson(ordered_json::parse(text), RecordToJsonValue(record)));
}

// The byte FF occurs in no UTF-8 text, and the JSON library's dump throws on such bytes unless
// told otherwise. The expected bytes EF BF BD are the replacement character U+FFFD.
TEST(RecordJson, TextThatIsNotUtf8IsReplacedNotThrown) {
  PlayerData record;
  record.currentWorld = "bad\xFF";
  std::string text;
  ASSERT_NO_THROW(text = RecordToJson(record));
  EXPECT_NE(text.find("\"currentWorld\":\"bad\xEF\xBF\xBD\""), std::string::npos) << text;
}

// The written text of one float, read back from the record's JSON line.
std::string WrittenFloat(float value) {
  PlayerData record;
  record.musicVolume = value;
  const std::string text = RecordToJson(record);
  const std::string key = "\"musicVolume\":";
  // The value is cut out as raw text, from behind the key up to the next comma, since parsing it
  // would lose the spelling. This holds as long as another key follows musicVolume and the value
  // has no comma in it.
  const auto start = text.find(key) + key.size();
  return text.substr(start, text.find(',', start) - start);
}

TEST(RecordJson, FloatsAreWrittenAsTheShortestDecimal) {
  // Whole numbers lose their decimal point, with two limits: 1e20 lies beyond the range of a
  // 64-bit integer and keeps its exponent, and negative zero stays "-0.0" because the integer 0
  // has no sign.
  const std::vector<std::pair<float, std::string>> cases = {
      {100.0f, "100"},
      {62.5f, "62.5"},
      {2.5f, "2.5"},
      {0.1f, "0.1"},
      {-3.0f, "-3"},
      {0.0f, "0"},
      {-0.0f, "-0.0"},
      {123456792.0f, "123456792"},
      {1e10f, "10000000000"},  // whole numbers are written as integers
      {1e20f, "1e+20"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(WrittenFloat(value), text);
    // ...and it reads back to the same 32-bit value.
    PlayerData back = ReadOrFail("{\"musicVolume\":" + text + "}");
    // Compared as bits because -0.0f == 0.0f holds, so a plain comparison would accept a lost
    // sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.musicVolume), std::bit_cast<std::uint32_t>(value))
        << text;
  }
}

// JSON has no number for these; the save file's dump spells them as texts, which read back.
TEST(RecordJson, FloatWithoutAJsonNumberIsWrittenAsItsNameAndReadBack) {
  const std::vector<std::pair<float, std::string>> cases = {
      {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
      {std::numeric_limits<float>::infinity(), "\"Infinity\""},
      {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(WrittenFloat(value), text);
    // NaN is unequal even to itself, so here too only the bits can show that the value came back.
    PlayerData back = ReadOrFail("{\"musicVolume\":" + text + "}");
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.musicVolume), std::bit_cast<std::uint32_t>(value))
        << text;
  }
  std::string error;
  // The names are matched with their exact case: "nan" is refused although "NaN" is read.
  EXPECT_FALSE(RecordFromJson(json::parse(R"({"musicVolume": "nan"})"), error).has_value());
}

TEST(RecordJson, MissingKeysKeepTheirDefaultsAndUnknownKeysAreIgnored) {
  EXPECT_EQ(ReadOrFail("{}"), PlayerData{});

  PlayerData expected;
  expected.currentLevel = 7;
  expected.achievements.kills = 4;
  // The text gives this quest only its questID; the other texts are then empty, the world is
  // "world00" and levelFrom is -1, not 0.
  expected.quests.emplace_back("quest_x", "", "", "", "world00", -1);
  const PlayerData read = ReadOrFail(
      R"({"currentLevel": 7, "achievements": {"kills": 4}, "quests": [{"questID": "quest_x"}],
          "someNewKey": [1, 2], "visitedLevels": []})");
  EXPECT_EQ(read, expected);
}

TEST(RecordJson, ListsReplaceTheirDefaults) {
  const PlayerData read = ReadOrFail(
      R"({"unlockedCharacters": [false, true, false, false, false, false, false, false, false, true],
          "visitedLevels": [["w_0002", {"openDoors": ["d"]}], ["w_0001", {}]]})");
  EXPECT_FALSE(read.unlockedCharacters[0]);
  EXPECT_TRUE(read.unlockedCharacters[1]);
  ASSERT_EQ(read.visitedLevels.size(), 2u);
  // Maps are written as lists of [key, value] pairs, and their order is kept: w_0002 stays first
  // although it sorts after w_0001.
  EXPECT_EQ(read.visitedLevels.begin()->first, "w_0002");
  EXPECT_EQ(read.visitedLevels.begin()->second.openDoors, (std::vector<std::string>{"d"}));
}

TEST(RecordJson, WrongValuesAreRefusedNamingTheKey) {
  // The number cases sit just outside their ranges: 2147483648 is one above the largest 32-bit
  // integer, -2147483649 one below the smallest, and 1e39 is past the largest float of about
  // 3.4e38. For nested values the expected name is the whole path, with list positions and map
  // keys.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"([])", "should be a JSON object"},
      {R"({"currentLevel": "7"})", "\"currentLevel\""},
      {R"({"currentLevel": 2.5})", "\"currentLevel\""},
      {R"({"currentLevel": 2147483648})", "\"currentLevel\""},
      {R"({"currentMoney": -2147483649})", "\"currentMoney\""},
      {R"({"isMusicOn": 1})", "\"isMusicOn\""},
      {R"({"musicVolume": "loud"})", "\"musicVolume\""},
      {R"({"currentLife": 1e39})", "\"currentLife\""},
      {R"({"currentWorld": null})", "\"currentWorld\""},
      {R"({"achievements": {"coins": true}})", "\"achievements.coins\""},
      {R"({"achievements": []})", "\"achievements\""},
      {R"({"unlockedCharacters": [true]})", "\"unlockedCharacters\""},
      {R"({"unlockedCharacters": [1,0,0,0,0,0,0,0,0,0]})", "\"unlockedCharacters[0]\""},
      {R"({"actionCodes": "key_red"})", "\"actionCodes\""},
      {R"({"actionCodes": ["a", 3]})", "\"actionCodes[1]\""},
      {R"({"visitedLevels": {"w_0001": {}}})", "\"visitedLevels\""},
      {R"({"visitedLevels": [["w_0001"]]})", "\"visitedLevels[0]\""},
      {R"({"visitedLevels": [[1, {}]]})", "\"visitedLevels[0][0]\""},
      {R"({"visitedLevels": [["w_0001", {"openDoors": [1]}]]})",
       "\"visitedLevels[\"w_0001\"].openDoors[0]\""},
      {R"({"collectibles": [["a", 1], ["a", 2]]})", "repeats the key \"a\""},
      {R"({"ammo": [["projectile_arrow1", "x"]]})", "\"ammo[\"projectile_arrow1\"]\""},
      {R"({"quests": [{"levelFrom": "x"}]})", "\"quests[0].levelFrom\""},
      {R"({"quests": [{}, {"status": "done"}]})", "\"quests[1].status\""},
  };
  for (const auto& [text, named] : cases) {
    std::string error;
    std::optional<PlayerData> record;
    ASSERT_NO_THROW(record = RecordFromJson(json::parse(text), error)) << text;
    EXPECT_FALSE(record.has_value()) << text;
    EXPECT_NE(error.find(named), std::string::npos) << text << "\n  gave: " << error;
  }
}

// A record nests five levels deep; a text nested past its cap is refused before it is walked,
// even under a key the record ignores.
TEST(RecordJson, TextNestedPastItsCapIsRefused) {
  // The object around the brackets counts as a level too: 15 brackets make 16 levels and pass, 16
  // make 17 and are refused. The depth of 100000 has to end in the same message, not in an
  // exhausted stack.
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  for (const int depth : {16, 100000}) {
    std::string error;
    EXPECT_FALSE(RecordFromJsonText(R"({"unknown": )" + nested(depth) + "}", error)) << depth;
    EXPECT_EQ(error, "player record: nested more than 16 levels deep") << depth;
  }
  std::string error;
  EXPECT_TRUE(RecordFromJsonText(R"({"unknown": )" + nested(15) + "}", error)) << error;
}

TEST(RecordJson, FloatJustPastTheLargestRoundsToIt) {
  // Decimals between the largest float and the next power of two still name a float.
  const PlayerData read = ReadOrFail(R"({"currentLife": 3.40282356e38})");
  EXPECT_EQ(read.currentLife, std::numeric_limits<float>::max());
}

}  // namespace
}  // namespace quillmoor
