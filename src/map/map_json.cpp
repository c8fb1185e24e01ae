// The world map file's JSON form, on the game's JSON mapper. The only file of the map code that
// sees the JSON library, which is slow to compile.

#include "map/map_whole_world.hpp"
#include "serialization/json_mapper.hpp"

namespace quillmoor {

namespace json = platform::json;
using platform::Field;

template <>
struct platform::Fields<MapLevel> {
  static constexpr auto list = std::tuple(Field("worldName", &MapLevel::worldName),
                                          Field("levelNumber", &MapLevel::levelNumber),
                                          Field("groundType", &MapLevel::groundType),
                                          Field("x", &MapLevel::x), Field("y", &MapLevel::y));
};

template <>
struct platform::Fields<MapWorld> {
  static constexpr auto list =
      std::tuple(Field("levels", &MapWorld::levels), Field("worldName", &MapWorld::worldName));
};

template <>
struct platform::Fields<MapWholeWorld> {
  static constexpr auto list = std::tuple(Field("worlds", &MapWholeWorld::worlds));
};

std::optional<MapWholeWorld> MapWholeWorld::Parse(const std::string& text,
                                                  const std::string& source, std::string& fault) {
  // A map of every world is a few hundred kilobytes at most; it nests four levels deep.
  constexpr json::Limits kLimits{.maxBytes = kMaxFileBytes, .maxDepth = 8};
  std::vector<json::Fault> faults;
  auto map = json::ReadText<MapWholeWorld>(text, faults, kLimits);
  if (!map) {
    fault = source + ": " + json::Summary(faults);
    return std::nullopt;
  }
  map->AssignWorldName();
  for (MapWorld& world : map->worlds) world.source = source;
  return map;
}

std::string MapWholeWorld::ToJson() const {
  return json::WriteCompact(*this);
}

}  // namespace quillmoor
