/*
 * Converts between cells and world points, asking the grid object for its world position and scale
 * on each call, so both directions follow that object when it moves or is rescaled.
 */
#include "engine/grid.hpp"

#include <cmath>
#include <limits>

#include "engine/object.hpp"

namespace quillmoor::platform {
namespace {

// Floors to a cell index; points beyond the reach of 32-bit cells stay on the outermost cell.
std::int32_t CellIndex(float offset, float size) {
  if (!(size != 0.0f)) return 0;
  // Plain truncation would put an offset of -0.5 with size 1 in cell 0; floor gives -1.
  const double index = std::floor(static_cast<double>(offset) / static_cast<double>(size));
  // The negated test also catches NaN, which fails every ordered comparison and must not reach the
  // integer cast below.
  if (!(index >= std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  if (index >= std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(index);
}

}  // namespace

Vec2 Grid::WorldCellSize() const {
  const Vec2 scale = object().WorldScale();
  return {cellSize.x * scale.x, cellSize.y * scale.y};
}

Vec3 Grid::CellToWorld(Cell cell) const {
  const Vec3 origin = object().WorldPosition();
  const Vec2 size = WorldCellSize();
  return {origin.x + static_cast<float>(cell.x) * size.x,
          origin.y + static_cast<float>(cell.y) * size.y, origin.z};
}

Vec3 Grid::GetCellCenterWorld(Cell cell) const {
  const Vec3 corner = CellToWorld(cell);
  const Vec2 size = WorldCellSize();
  return {corner.x + size.x * 0.5f, corner.y + size.y * 0.5f, corner.z};
}

Cell Grid::WorldToCell(Vec3 world) const {
  const Vec3 origin = object().WorldPosition();
  const Vec2 size = WorldCellSize();
  // With origin x 2 and cell width 0.5, world x 3.2 gives 1.2 / 0.5 = 2.4, so column 2, whose
  // corner CellToWorld puts at 3.
  return {CellIndex(world.x - origin.x, size.x), CellIndex(world.y - origin.y, size.y), 0};
}

}  // namespace quillmoor::platform
