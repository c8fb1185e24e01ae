#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "game/player_data.hpp"

namespace quillmoor {

// The player record as JSON, for tools and tests: members in declaration order, lists as arrays,
// maps as arrays of [key, value] pairs in the map's order, floats as the shortest decimal that
// reads back to the same 32-bit value (100, 62.5), texts as UTF-8. A float that is not finite
// has no JSON number and is written as the text "NaN", "Infinity" or "-Infinity", which reads
// back as that float.

// The record as one line of compact JSON text.
std::string RecordToJson(const PlayerData& record);
// The record as the save file's dump prints it: a container holding no container on one line,
// any other one child per line indented by two spaces, and a final newline.
std::string RecordToDumpText(const PlayerData& record);
// The record as a JSON value, keys in declaration order.
nlohmann::ordered_json RecordToJsonValue(const PlayerData& record);
// A record built from defaults and filled from `value`: a missing key keeps its default, an
// unknown key is ignored. A value of the wrong type or range gives nullopt, and `error` names
// the key and what was wrong; so does a value nested more than 16 levels deep. Never throws.
std::optional<PlayerData> RecordFromJson(const nlohmann::json& value, std::string& error);
// The same from JSON text; text that is not JSON gives nullopt with the parser's message.
std::optional<PlayerData> RecordFromJsonText(const std::string& text, std::string& error);

}  // namespace quillmoor
