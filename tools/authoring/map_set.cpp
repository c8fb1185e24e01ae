// map-set: places one level on the world map and writes the map file back.

#include <iostream>
#include <optional>

#include "base/decimal.hpp"
#include "base/files.hpp"
#include "level/tile_plot.hpp"
#include "map/map_whole_world.hpp"
#include "tool_registry.hpp"

namespace quillmoor::tools {
namespace {

constexpr const char* kUsage = "map-set WORLD LEVEL GROUND X Y [--assets DIR]";

// A ground tile type: one of the first block of tile numbers.
bool IsGroundType(const std::string& name) {
  TilePlot::SetAllTileTypesDictionary();
  const auto found = TilePlot::reverseTileTypes.find(name);
  return found != TilePlot::reverseTileTypes.end() && found->second >= 1 && found->second < 100;
}

int MapSet(const std::vector<std::string>& args) {
  std::vector<std::string> values;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--assets" && i + 1 < args.size()) {
      platform::Files::SetAssetsFolder(args[++i]);
    } else {
      values.push_back(args[i]);
    }
  }
  const auto level = values.size() == 5 ? platform::Decimal(values[1]) : std::nullopt;
  const auto x = values.size() == 5 ? platform::Decimal(values[3]) : std::nullopt;
  const auto y = values.size() == 5 ? platform::Decimal(values[4]) : std::nullopt;
  if (!level || !x || !y || values[0].empty()) {
    std::cerr << "usage: quillmoor-tools " << kUsage << "\n";
    return 2;
  }
  if (!MapLevel::WithinBounds(*x, *y)) {
    std::cerr << "map-set: X and Y lie between -" << MapLevel::kMaxPosition << " and "
              << MapLevel::kMaxPosition << "\n";
    return 2;
  }
  // The map file marks a level with no place by -999 there: a level put at -999 would read
  // back as one the map cannot show, and the world's bounds would leave it out.
  if (*x == MapLevel::kUnset || *y == MapLevel::kUnset) {
    std::cerr << "map-set: " << MapLevel::kUnset
              << " marks a level with no place on the map; choose another X or Y\n";
    return 2;
  }
  const std::string& ground = values[2];
  if (!IsGroundType(ground)) {
    std::cerr << "map-set: " << ground
              << " is not a ground tile type (Ground_Grass, Ground_Rock, ...)\n";
    return 2;
  }
  std::string fault;
  auto map = MapWholeWorld::LoadChecked(fault);
  if (!map) {
    // Writing now would replace every level of the file with this one.
    std::cerr << "map-set: " << fault << "; nothing is written\n";
    return 1;
  }
  map->Set(values[0], *level, ground, *x, *y);
  // The game reads the file with the world map's reader: a file it would refuse (larger than a
  // map file may be) is not written, so the map stays as it was.
  if (std::string why; !MapWholeWorld::Parse(map->ToJson(), MapWholeWorld::Path(), why)) {
    std::cerr << "map-set: the game would not read the new map (" << why
              << "); nothing is written\n";
    return 1;
  }
  if (!map->Save()) {
    std::cerr << "map-set: cannot write " << MapWholeWorld::Path() << "\n";
    return 1;
  }
  std::cout << MapWholeWorld::Path() << ": " << values[0] << " level " << *level << " at " << *x
            << ", " << *y << " (" << ground << ")\n";
  return 0;
}

}  // namespace

ToolEntry MapSetTool() {
  return {"map-set", kUsage,
          "places a level on the world map (line X, place Y within the line, the ground tile "
          "type drawn for it) and writes Map/worlds.json of the assets folder",
          MapSet};
}

}  // namespace quillmoor::tools
