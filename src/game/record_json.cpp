#include "game/record_json.hpp"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/compat/float_text.hpp"

namespace quillmoor {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// --- Writing ----------------------------------------------------------------------------------

// The shortest decimal that reads back to `value`. A whole number is written as an integer (100,
// not 100.0), so the JSON compares equal to files written by other tools; any other value goes
// through the double nearest its shortest float decimal, which the JSON writer prints as such.
ordered_json FloatValue(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  constexpr float kExactInDouble = 9007199254740992.0f;  // 2^53
  if (value == std::trunc(value) && std::fabs(value) < kExactInDouble &&
      !(value == 0.0f && std::signbit(value))) {
    return static_cast<std::int64_t>(value);
  }
  return platform::compat::ShortestDecimal(value);
}

ordered_json Texts(const std::vector<std::string>& texts) {
  ordered_json array = ordered_json::array();
  for (const std::string& text : texts) array.push_back(text);
  return array;
}

ordered_json ToJson(const Achievements& a) {
  ordered_json o = ordered_json::object();
  o["collectionItems"] = a.collectionItems;
  o["coins"] = a.coins;
  o["breaks"] = a.breaks;
  o["levels"] = a.levels;
  o["kills"] = a.kills;
  o["discussions"] = a.discussions;
  return o;
}

ordered_json ToJson(const LevelMemory& memory) {
  ordered_json o = ordered_json::object();
  o["openDoors"] = Texts(memory.openDoors);
  o["killedMonsters"] = Texts(memory.killedMonsters);
  o["interactedObjects"] = Texts(memory.interactedObjects);
  return o;
}

ordered_json ToJson(const Quest& quest) {
  ordered_json o = ordered_json::object();
  o["questID"] = quest.questID;
  o["npcID"] = quest.npcID;
  o["npcName"] = quest.npcName;
  o["questSentence"] = quest.questSentence;
  o["status"] = quest.status;
  o["worldFrom"] = quest.worldFrom;
  o["levelFrom"] = quest.levelFrom;
  return o;
}

ordered_json ToJson(std::int32_t number) {
  return number;
}

template <class V>
ordered_json Pairs(const OrderedMap<std::string, V>& map) {
  ordered_json array = ordered_json::array();
  for (const auto& [key, value] : map) array.push_back(ordered_json::array({key, ToJson(value)}));
  return array;
}

// --- Reading ----------------------------------------------------------------------------------

// Reads JSON values into record fields, one overload per field type. Each returns false, with
// `error` set, at the first value of the wrong type; `path` names the value for the message.
class RecordReader {
 public:
  std::string error;

  bool Read(const json& v, const std::string& path, PlayerData& out);

 private:
  bool Fail(const json& v, const std::string& path, std::string_view expected);

  // obj[key] into `out` when the key is present; a missing key leaves the default.
  template <class T>
  bool Member(const json& obj, const std::string& path, const char* key, T& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return true;
    return Read(*it, path.empty() ? key : path + "." + key, out);
  }

  bool Read(const json& v, const std::string& path, bool& out);
  bool Read(const json& v, const std::string& path, std::int32_t& out);
  bool Read(const json& v, const std::string& path, float& out);
  bool Read(const json& v, const std::string& path, std::string& out);
  bool Read(const json& v, const std::string& path, std::array<bool, 10>& out);
  bool Read(const json& v, const std::string& path, Achievements& out);
  bool Read(const json& v, const std::string& path, LevelMemory& out);
  bool Read(const json& v, const std::string& path, Quest& out);
  template <class T>
  bool Read(const json& v, const std::string& path, std::vector<T>& out);
  template <class V>
  bool Read(const json& v, const std::string& path, OrderedMap<std::string, V>& out);
};

bool RecordReader::Fail(const json& v, const std::string& path, std::string_view expected) {
  std::string found = v.is_number() ? v.dump() : std::string("a ") + v.type_name();
  error = "player record: \"" + path + "\" should be " + std::string(expected) + ", found " + found;
  return false;
}

bool RecordReader::Read(const json& v, const std::string& path, bool& out) {
  if (!v.is_boolean()) return Fail(v, path, "a boolean");
  out = v.get<bool>();
  return true;
}

bool RecordReader::Read(const json& v, const std::string& path, std::int32_t& out) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= kMax
                    : v.is_number_integer()
                        ? v.get<std::int64_t>() >= kMin && v.get<std::int64_t>() <= kMax
                        : false;
  if (!fits) return Fail(v, path, "a 32-bit integer");
  out = static_cast<std::int32_t>(v.get<std::int64_t>());
  return true;
}

bool RecordReader::Read(const json& v, const std::string& path, float& out) {
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    if (text == "NaN") out = std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity") out = std::numeric_limits<float>::infinity();
    if (text == "-Infinity") out = -std::numeric_limits<float>::infinity();
    if (text == "NaN" || text == "Infinity" || text == "-Infinity") return true;
  }
  if (!v.is_number()) return Fail(v, path, "a number");
  double number = v.get<double>();
  // Decimals just past the largest float still round to it; farther ones have no float.
  constexpr double kLargest = std::numeric_limits<float>::max();
  constexpr double kRoundsToLargest = 3.4028235677973366e38;  // 2^128 - 2^103
  if (std::fabs(number) >= kRoundsToLargest) return Fail(v, path, "a 32-bit float");
  if (std::fabs(number) > kLargest) number = std::copysign(kLargest, number);
  out = static_cast<float>(number);
  return true;
}

bool RecordReader::Read(const json& v, const std::string& path, std::string& out) {
  if (!v.is_string()) return Fail(v, path, "a text");
  out = v.get<std::string>();
  return true;
}

bool RecordReader::Read(const json& v, const std::string& path, std::array<bool, 10>& out) {
  if (!v.is_array() || v.size() != out.size()) return Fail(v, path, "an array of 10 booleans");
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (!Read(v[i], path + "[" + std::to_string(i) + "]", out[i])) return false;
  }
  return true;
}

bool RecordReader::Read(const json& v, const std::string& path, Achievements& out) {
  if (!v.is_object()) return Fail(v, path, "an object");
  return Member(v, path, "collectionItems", out.collectionItems) &&
         Member(v, path, "coins", out.coins) && Member(v, path, "breaks", out.breaks) &&
         Member(v, path, "levels", out.levels) && Member(v, path, "kills", out.kills) &&
         Member(v, path, "discussions", out.discussions);
}

bool RecordReader::Read(const json& v, const std::string& path, LevelMemory& out) {
  if (!v.is_object()) return Fail(v, path, "an object");
  return Member(v, path, "openDoors", out.openDoors) &&
         Member(v, path, "killedMonsters", out.killedMonsters) &&
         Member(v, path, "interactedObjects", out.interactedObjects);
}

bool RecordReader::Read(const json& v, const std::string& path, Quest& out) {
  if (!v.is_object()) return Fail(v, path, "an object");
  return Member(v, path, "questID", out.questID) && Member(v, path, "npcID", out.npcID) &&
         Member(v, path, "npcName", out.npcName) &&
         Member(v, path, "questSentence", out.questSentence) &&
         Member(v, path, "status", out.status) && Member(v, path, "worldFrom", out.worldFrom) &&
         Member(v, path, "levelFrom", out.levelFrom);
}

template <class T>
bool RecordReader::Read(const json& v, const std::string& path, std::vector<T>& out) {
  if (!v.is_array()) return Fail(v, path, "an array");
  out.clear();
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    T element{};
    if (!Read(v[i], path + "[" + std::to_string(i) + "]", element)) return false;
    out.push_back(std::move(element));
  }
  return true;
}

// A map is an array of [key, value] pairs; a key given twice is an error, not a silent merge.
template <class V>
bool RecordReader::Read(const json& v, const std::string& path, OrderedMap<std::string, V>& out) {
  if (!v.is_array()) return Fail(v, path, "an array of [key, value] pairs");
  out = OrderedMap<std::string, V>();
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::string at = path + "[" + std::to_string(i) + "]";
    const json& pair = v[i];
    if (!pair.is_array() || pair.size() != 2) return Fail(pair, at, "a [key, value] pair");
    std::string key;
    if (!Read(pair[0], at + "[0]", key)) return false;
    V value{};
    if (!Read(pair[1], path + "[\"" + key + "\"]", value)) return false;
    if (!out.insert(key, std::move(value))) {
      error = "player record: \"" + at + "\" repeats the key \"" + key + "\"";
      return false;
    }
  }
  return true;
}

bool RecordReader::Read(const json& v, const std::string& path, PlayerData& out) {
  if (!v.is_object()) {
    error = std::string("player record: should be a JSON object, found a ") + v.type_name();
    return false;
  }
  return Member(v, path, "achievements", out.achievements) &&
         Member(v, path, "isMusicOn", out.isMusicOn) &&
         Member(v, path, "isEffectsOn", out.isEffectsOn) &&
         Member(v, path, "musicVolume", out.musicVolume) &&
         Member(v, path, "currentLevel", out.currentLevel) &&
         Member(v, path, "currentWorld", out.currentWorld) &&
         Member(v, path, "previousSceneID", out.previousSceneID) &&
         Member(v, path, "visitedLevels", out.visitedLevels) &&
         Member(v, path, "maxLife", out.maxLife) &&
         Member(v, path, "currentLife", out.currentLife) &&
         Member(v, path, "currentPotions", out.currentPotions) &&
         Member(v, path, "currentMoney", out.currentMoney) &&
         Member(v, path, "unlockedCharacters", out.unlockedCharacters) &&
         Member(v, path, "currentCharacter", out.currentCharacter) &&
         Member(v, path, "actionCodes", out.actionCodes) &&
         Member(v, path, "collectibles", out.collectibles) && Member(v, path, "ammo", out.ammo) &&
         Member(v, path, "maxAmmo", out.maxAmmo) && Member(v, path, "quests", out.quests);
}

}  // namespace

nlohmann::ordered_json RecordToJsonValue(const PlayerData& record) {
  ordered_json o = ordered_json::object();
  o["achievements"] = ToJson(record.achievements);
  o["isMusicOn"] = record.isMusicOn;
  o["isEffectsOn"] = record.isEffectsOn;
  o["musicVolume"] = FloatValue(record.musicVolume);
  o["currentLevel"] = record.currentLevel;
  o["currentWorld"] = record.currentWorld;
  o["previousSceneID"] = record.previousSceneID;
  o["visitedLevels"] = Pairs(record.visitedLevels);
  o["maxLife"] = record.maxLife;
  o["currentLife"] = FloatValue(record.currentLife);
  o["currentPotions"] = record.currentPotions;
  o["currentMoney"] = record.currentMoney;
  o["unlockedCharacters"] = record.unlockedCharacters;
  o["currentCharacter"] = record.currentCharacter;
  o["actionCodes"] = Texts(record.actionCodes);
  o["collectibles"] = Pairs(record.collectibles);
  o["ammo"] = Pairs(record.ammo);
  o["maxAmmo"] = record.maxAmmo;
  o["quests"] = ordered_json::array();
  for (const Quest& quest : record.quests) o["quests"].push_back(ToJson(quest));
  return o;
}

std::string RecordToJson(const PlayerData& record) {
  // Texts that are not valid UTF-8 are written with U+FFFD rather than failing the whole record.
  return RecordToJsonValue(record).dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace {

// A value without a container inside it goes on one line.
bool IsFlat(const ordered_json& value) {
  for (const auto& child : value) {
    if (child.is_structured()) return false;
  }
  return true;
}

std::string Scalar(const ordered_json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

void EmitDump(const ordered_json& value, int depth, std::string& out) {
  if (!value.is_structured()) {
    out += Scalar(value);
    return;
  }
  const bool object = value.is_object();
  out += object ? '{' : '[';
  const bool flat = IsFlat(value);
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!first) out += flat ? ", " : ",";
    first = false;
    if (!flat) out += "\n" + std::string(static_cast<std::size_t>(2 * (depth + 1)), ' ');
    if (object) out += Scalar(it.key()) + ": ";
    EmitDump(*it, depth + 1, out);
  }
  if (!flat && !value.empty()) out += "\n" + std::string(static_cast<std::size_t>(2 * depth), ' ');
  out += object ? '}' : ']';
}

}  // namespace

std::string RecordToDumpText(const PlayerData& record) {
  std::string out;
  EmitDump(RecordToJsonValue(record), 0, out);
  out += '\n';
  return out;
}

std::optional<PlayerData> RecordFromJsonText(const std::string& text, std::string& error) {
  json value;
  try {
    value = json::parse(text);
  } catch (const json::exception& e) {
    error = std::string("not JSON: ") + e.what();
    return std::nullopt;
  }
  return RecordFromJson(value, error);
}

std::optional<PlayerData> RecordFromJson(const nlohmann::json& value, std::string& error) {
  try {
    RecordReader reader;
    PlayerData record;
    if (!reader.Read(value, "", record)) {
      error = reader.error;
      return std::nullopt;
    }
    error.clear();
    return record;
  } catch (const std::exception& e) {
    error = std::string("player record: ") + e.what();
    return std::nullopt;
  }
}

}  // namespace quillmoor
