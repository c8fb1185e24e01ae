#include "game/record_json.hpp"

#include "game/record_fields.hpp"
#include "serialization/json_mapper.hpp"

namespace quillmoor {

namespace json = platform::json;

// A map is an array of [key, value] pairs in the map's order; a key given twice is a fault, not
// a silent merge.
template <class V>
struct json::Codec<OrderedMap<std::string, V>> {
  using Map = OrderedMap<std::string, V>;
  static void Read(Reader& reader, const Json& value, const Path& at, Map& out) {
    if (!value.is_array()) return reader.WrongType(at, "an array of [key, value] pairs", value);
    out = Map();
    for (std::size_t i = 0; i < value.size(); ++i) {
      const Path pairAt = at.Index(i);
      const Json& pair = value[i];
      if (!pair.is_array() || pair.size() != 2) {
        reader.WrongType(pairAt, "a [key, value] pair", pair);
        continue;
      }
      if (!pair[0].is_string()) {
        reader.WrongType(pairAt.Index(0), "a text", pair[0]);
        continue;
      }
      const std::string& key = pair[0].get_ref<const std::string&>();
      V entry{};
      ReadValue(reader, pair[1], at.MapKey(key), entry);
      if (!out.insert(key, std::move(entry))) {
        reader.Invalid(pairAt, "repeats the key \"" + key + "\"");
      }
    }
  }
  static OrderedJson Write(const Map& map) {
    OrderedJson array = OrderedJson::array();
    for (const auto& [key, value] : map) {
      array.push_back(OrderedJson::array({key, WriteValue(value)}));
    }
    return array;
  }
};

namespace {

// The record's faults in the words its messages have always used: the key path in quotes.
std::string FaultText(const json::Fault& fault) {
  using Kind = json::Fault::Kind;
  const std::string where = fault.path.empty() ? "" : "\"" + fault.path + "\" ";
  switch (fault.kind) {
    case Kind::NotJson:
      return "not JSON: " + fault.found;
    case Kind::WrongType:
      return "player record: " + where + "should be " + fault.expected + ", found " + fault.found;
    case Kind::Invalid:
      return "player record: " + where + fault.found;
    default:
      return "player record: " + fault.Text();
  }
}

// Floats that are not finite are written as their names, and read back. A record nests five
// levels deep (a level's memory in the list of visited levels).
constexpr json::Limits kLimits{.maxDepth = 16, .floatNames = true};

}  // namespace

nlohmann::ordered_json RecordToJsonValue(const PlayerData& record) {
  return json::WriteValue(record);
}

std::string RecordToJson(const PlayerData& record) {
  return json::WriteCompact(record);
}

std::string RecordToDumpText(const PlayerData& record) {
  return json::WritePretty(record);
}

std::optional<PlayerData> RecordFromJsonText(const std::string& text, std::string& error) {
  std::vector<json::Fault> faults;
  auto record = json::ReadText<PlayerData>(text, faults, kLimits);
  error = json::Summary(faults, &FaultText);
  return record;
}

std::optional<PlayerData> RecordFromJson(const nlohmann::json& value, std::string& error) {
  std::vector<json::Fault> faults;
  auto record = json::Read<PlayerData>(value, faults, kLimits);
  error = json::Summary(faults, &FaultText);
  return record;
}

}  // namespace quillmoor
