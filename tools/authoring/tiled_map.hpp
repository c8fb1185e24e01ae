#pragma once

#include <optional>
#include <string>
#include <vector>

#include "level/level_definition.hpp"

namespace quillmoor::tools::tiled {

// A level as a Tiled map, and back.
//
// The map has one tile layer per tile list of the level ("background", "tiles", "decors",
// "obstacles", drawn in that order) and one object layer per list of things ("items", "doors",
// "monsters", "npcs"). A cell is one tile of the map; the map's properties "firstColumn" and
// "topRow" give the level cell of its top-left tile (Tiled counts rows downward, levels upward).
// Tiles come from the tileset "quillmoor_tiles.tsj", made from the game's own tile pictures,
// each tile carrying its tile type's name as the property "tileType".
//
// Every field of a thing's level record is a custom property of its object, under the field's
// name: texts, numbers, booleans, powers as their numbers, and lists of texts as JSON text
// (["key_a", "key_b"]). Where a thing stands is the object's place: the cell under the middle of
// a rectangle (or under a point); a monster's or a villager's route is a polyline through the
// middles of its cells. The background is one rectangle of one tile; a level whose background
// names no tile keeps its two corners as the map properties "backgroundMin" and "backgroundMax".

constexpr const char* kTilesetFile = "quillmoor_tiles.tsj";
constexpr const char* kTilesetPicture = "quillmoor_tiles.png";

// Writes the map, and beside it the tileset and its picture. False, with every reason, when the
// level cannot be drawn as a map (a tile type that names no tile, a level too large).
bool ExportLevel(const LevelDefinition& level, const std::string& mapFile,
                 std::vector<std::string>& problems);

// Reads a map back into a level; none, with every reason, when the map is not one of a level.
std::optional<LevelDefinition> ImportMap(const std::string& mapFile,
                                         std::vector<std::string>& problems);

}  // namespace quillmoor::tools::tiled
