#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace quillmoor {

// One grid cell of a level file, with the number of the tile drawn on it. Tile-type numbers come
// in four blocks, one per tile layer: 1-22 ground, 101-187 obstacles, 201-220 decoration and
// 301-304 background. The class also owns the fixed tables that link numbers to tile names.
class TilePlot {
 public:
  std::int32_t x = 0;  // column
  std::int32_t y = 0;  // row
  std::string type;    // tile-type number in decimal; empty for no tile

  // The class-wide tables, empty until first used, then filled once.
  static inline std::map<std::int32_t, std::string> tileTypes;         // number -> name
  static inline std::map<std::string, std::int32_t> reverseTileTypes;  // name -> number
  static inline std::map<std::string, bool>
      obstacleFlat;  // obstacle name -> low enough to fly over

  TilePlot() = default;                                          // cell 0,0 with no tile
  TilePlot(std::int32_t xx, std::int32_t yy);                    // a cell with no tile
  TilePlot(std::int32_t xx, std::int32_t yy, std::string name);  // `type` holds `name` as it is
  // A cell whose `type` is the number of the tile named `name` (the flag changes nothing).
  TilePlot(std::int32_t xx, std::int32_t yy, const std::string& name, bool isTile);

  static void SetAllTileTypesDictionary();  // fills the three tables if they are empty
  // The name of the tile this cell's `type` numbers; none when `type` is empty, is not a
  // decimal number, or numbers no tile.
  std::optional<std::string> GetTileType() const;
  const std::string* TileTypeName() const;    // the same without a copy; null for none
  void SetTileType(const std::string& name);  // `type` = the number of that name
  static bool IsObstacleFlat(const std::string& obstacle_type);  // projectiles fly over it
  // The number a tile-type text stands for; none unless it is a whole decimal number.
  static std::optional<std::int32_t> ParseType(const std::string& type);

  bool operator==(const TilePlot&) const = default;
};

// A cell with two more texts; level files do not hold it.
class ItemPlot : public TilePlot {
 public:
  std::string p1;
  std::string p2;

  ItemPlot() = default;
  // x, y and a tile-type text stored as it is, then the two texts.
  ItemPlot(std::int32_t xx, std::int32_t yy, std::string name, std::string p1_ = {},
           std::string p2_ = {});
};

}  // namespace quillmoor
