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

// Writes the map, and beside it the tileset and its picture. False, with every reason and
// nothing written, when the level cannot be drawn as a map (a tile type that names no tile, a
// level too large), or when a tileset or picture of other content is there already and
// `replaceTileset` is not given.
bool ExportLevel(const LevelDefinition& level, const std::string& mapFile,
                 std::vector<std::string>& problems, bool replaceTileset = false);

// Reads a map back into a level; none, with every reason, when the map is not one of a level.
// A tileset the map names is read only from the map's folder (or below it) or the game's own
// tiles, and no reason quotes what a file holds.
std::optional<LevelDefinition> ImportMap(const std::string& mapFile,
                                         std::vector<std::string>& problems);

// Whether `text` is a Tiled map in JSON (of any level or none): it says it is one ("type": "map")
// and reads as one.
bool IsTiledMap(const std::string& text);

}  // namespace quillmoor::tools::tiled
