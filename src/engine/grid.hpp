#pragma once

#include <cstdint>

#include "base/math.hpp"
#include "engine/component.hpp"

namespace quillmoor::platform {

// A grid cell: column x, row y (rows grow upward), and z. The grid is flat: z is carried along
// for the caller's own use (a marker, for instance) and never changes where a cell lies.
struct Cell {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A box of cells: `min` is its lower-left cell, `size` its width and height in cells.
struct CellBounds {
  Cell min;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const CellBounds&, const CellBounds&) = default;
};

// The most cells a table as large as a level's box may hold (the path map, the background):
// about 1450 x 1450, far beyond what a level shows on a phone, and few enough for such a table
// to fit in a phone's memory.
inline constexpr std::int64_t kMaxGridCells = std::int64_t{1} << 21;

// True when a box of `width` by `height` cells holds at most kMaxGridCells; an empty box holds
// none. Safe for any sizes: the product is never formed when it could overflow.
constexpr bool WithinCellCap(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) return true;
  return width <= kMaxGridCells && height <= kMaxGridCells / width;
}

// A square grid laid over the world at its object's position. A cell measures `cellSize` in the
// grid object's own units, so in the world it is `cellSize` times the object's scale. Tile layers
// (Tilemap) and the objects placed on cells are the grid object's children.
class Grid : public ComponentOf<Grid> {
 public:
  Vec2 cellSize{1.0f, 1.0f};  // grid-object units per cell, before the object's scale

  Vec2 WorldCellSize() const;                // world units per cell, scale included
  Vec3 CellToWorld(Cell cell) const;         // the cell's lower-left corner; z is the grid's
  Vec3 GetCellCenterWorld(Cell cell) const;  // the middle of the cell; z is the grid's
  Cell WorldToCell(Vec3 world) const;        // the cell holding the point (z of the result is 0)
};

}  // namespace quillmoor::platform
