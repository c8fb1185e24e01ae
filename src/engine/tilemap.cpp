#include "engine/tilemap.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/compat/bit_cast.hpp"
#include "base/log.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/renderer.hpp"

namespace quillmoor::platform {
namespace {

constexpr std::size_t kMaxDistinctTiles = std::numeric_limits<std::uint16_t>::max();

// The box of cells from (minX, minY) to (maxX, maxY), its size capped to what 32 bits hold.
CellBounds Box(std::int64_t minX, std::int64_t minY, std::int64_t maxX, std::int64_t maxY) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  return {{static_cast<std::int32_t>(minX), static_cast<std::int32_t>(minY), 0},
          static_cast<std::int32_t>(std::min(maxX - minX + 1, kMax)),
          static_cast<std::int32_t>(std::min(maxY - minY + 1, kMax))};
}

// Where the screen edges of the cells lie along one axis, rounded to whole pixels. Neighbours
// share an edge, so a row of tiles has no gap and no overlap whatever the zoom.
struct Edges {
  float origin;         // world position of edge 0
  float cellSize;       // world units per cell
  float cameraCentre;   // world position at the middle of the screen
  float screenCentre;   // pixels
  float pixelsPerUnit;  // negative along y, which goes down on screen
  float operator()(std::int64_t i) const {
    const float world = origin + static_cast<float>(i) * cellSize;
    return std::round(screenCentre + (world - cameraCentre) * pixelsPerUnit);
  }
};

// Revisions are unique across every layer ever made: a new layer that happens to take the
// address of an old one never passes for it in the engine's cache.
std::uint64_t NextRevision() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace

std::uint64_t Tilemap::Key(Cell cell) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell.x)) << 32) |
         static_cast<std::uint32_t>(cell.y);
}

const Grid* Tilemap::grid() const {
  const Object* parent = object().parent();
  return parent ? parent->GetComponent<Grid>() : nullptr;
}

std::uint16_t Tilemap::PaletteIndex(const std::shared_ptr<const Tile>& tile) {
  // Layers use a few tens of distinct tiles, and a batch repeats the same ones: look from the
  // most recently added.
  for (std::size_t i = palette_.size(); i-- > 0;) {
    if (palette_[i] == tile) return static_cast<std::uint16_t>(i);
  }
  palette_.push_back(tile);
  return static_cast<std::uint16_t>(palette_.size() - 1);
}

void Tilemap::SetTile(Cell cell, const std::shared_ptr<const Tile>& tile) {
  tilesRevision_ = NextRevision();
  const std::uint64_t key = Key(cell);
  if (!tile) {
    if (cells_.erase(key) > 0) boundsStale_ = true;
    return;
  }
  if (palette_.size() >= kMaxDistinctTiles &&
      std::find(palette_.begin(), palette_.end(), tile) == palette_.end()) {
    Log::Error("Tile layer " + object().name() + ": more than 65535 distinct tiles; " + tile->name +
               " is not set");
    return;
  }
  cells_[key] = PaletteIndex(tile);
  if (boundsStale_) return;
  if (cells_.size() == 1) {
    bounds_ = {{cell.x, cell.y, 0}, 1, 1};
    return;
  }
  bounds_ = Box(std::min(bounds_.min.x, cell.x), std::min(bounds_.min.y, cell.y),
                std::max<std::int64_t>(std::int64_t{bounds_.min.x} + bounds_.width - 1, cell.x),
                std::max<std::int64_t>(std::int64_t{bounds_.min.y} + bounds_.height - 1, cell.y));
}

void Tilemap::SetTiles(std::span<const Cell> cells,
                       std::span<const std::shared_ptr<const Tile>> tiles) {
  const std::size_t count = std::min(cells.size(), tiles.size());
  cells_.reserve(cells_.size() + count);
  for (std::size_t i = 0; i < count; ++i) SetTile(cells[i], tiles[i]);
}

void Tilemap::ClearAllTiles() {
  tilesRevision_ = NextRevision();
  cells_.clear();
  palette_.clear();
  bounds_ = {};
  boundsStale_ = false;
}

std::uint64_t Tilemap::revision() const {
  // The same tiles land elsewhere when the grid moves or scales.
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  mix(tilesRevision_);
  mix(static_cast<std::uint64_t>(drawLayer));
  mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(orderInLayer)));
  if (const Grid* g = grid()) {
    const Vec3 origin = g->CellToWorld({0, 0, 0});
    const Vec2 size = g->WorldCellSize();
    for (const float f : {origin.x, origin.y, size.x, size.y})
      mix(compat::BitCast<std::uint32_t>(f));
  }
  return h;
}

bool Tilemap::HasTile(Cell cell) const {
  return cells_.contains(Key(cell));
}

const Tile* Tilemap::GetTile(Cell cell) const {
  const auto found = cells_.find(Key(cell));
  return found == cells_.end() ? nullptr : palette_[found->second].get();
}

std::string Tilemap::TileName(Cell cell) const {
  const Tile* tile = GetTile(cell);
  return tile ? tile->name : std::string();
}

CellBounds Tilemap::cellBounds() const {
  if (cells_.empty()) return {};
  if (boundsStale_) {
    std::int64_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (const auto& [key, index] : cells_) {
      const Cell c = CellOf(key);
      minX = std::min<std::int64_t>(minX, c.x);
      minY = std::min<std::int64_t>(minY, c.y);
      maxX = std::max<std::int64_t>(maxX, c.x);
      maxY = std::max<std::int64_t>(maxY, c.y);
    }
    bounds_ = Box(minX, minY, maxX, maxY);
    boundsStale_ = false;
  }
  return bounds_;
}

void Tilemap::Draw(Renderer& renderer, const Camera& camera) const {
  const Grid* g = grid();
  if (!g || cells_.empty()) return;
  const Vec2 size = g->WorldCellSize();
  if (!(size.x > 0.0f) || !(size.y > 0.0f)) return;
  const CellBounds b = cellBounds();
  const Rect view = camera.VisibleWorldRect();
  const Cell low = g->WorldToCell({view.x, view.y, 0.0f});
  const Cell high = g->WorldToCell({view.x + view.w, view.y + view.h, 0.0f});
  // A view whose far edge falls exactly on a cell's edge does not show that cell. In 64 bits:
  // a view beyond the lowest cell has its far edge on that cell, and one less is past it.
  const Vec3 highCorner = g->CellToWorld(high);
  std::int64_t highX = high.x, highY = high.y;
  if (highCorner.x >= view.x + view.w) highX -= 1;
  if (highCorner.y >= view.y + view.h) highY -= 1;
  const std::int64_t x0 = std::max(low.x, b.min.x);
  const std::int64_t y0 = std::max(low.y, b.min.y);
  const std::int64_t x1 = std::min<std::int64_t>(highX, std::int64_t{b.min.x} + b.width - 1);
  const std::int64_t y1 = std::min<std::int64_t>(highY, std::int64_t{b.min.y} + b.height - 1);
  if (x0 > x1 || y0 > y1) return;

  const Vec3 origin = g->CellToWorld({0, 0, 0});
  const Vec3 centre = camera.object().WorldPosition();
  // Where the camera's centre falls on screen: the middle, or left of it when the interface
  // covers a strip on the right.
  const Vec3 middle = camera.WorldToScreen(centre);
  const float ppu = camera.PixelsPerUnit();
  const Edges xs{origin.x, size.x, centre.x, middle.x, ppu};
  const Edges ys{origin.y, size.y, centre.y, middle.y, -ppu};
  auto drawAt = [&](std::int64_t x, std::int64_t y, const Tile& tile) {
    const float left = xs(x), right = xs(x + 1), top = ys(y + 1), bottom = ys(y);
    if (right <= left || bottom <= top) return;  // smaller than a pixel at this zoom
    renderer.DrawSprite(tile.sprite, {left, top, right - left, bottom - top}, 0.0f, Color::White(),
                        false);
  };

  const auto visible =
      static_cast<std::uint64_t>(x1 - x0 + 1) * static_cast<std::uint64_t>(y1 - y0 + 1);
  if (visible <= cells_.size()) {
    // Top row first, so that a picture taller than its cell would cover the row behind it.
    for (std::int64_t y = y1; y >= y0; --y) {
      for (std::int64_t x = x0; x <= x1; ++x) {
        const Cell cell{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), 0};
        if (const Tile* tile = GetTile(cell)) drawAt(x, y, *tile);
      }
    }
    return;
  }
  // A sparse layer under a wide view: fewer tiles than visible cells, so walk the tiles.
  for (const auto& [key, index] : cells_) {
    const Cell c = CellOf(key);
    if (c.x < x0 || c.x > x1 || c.y < y0 || c.y > y1) continue;
    drawAt(c.x, c.y, *palette_[index]);
  }
}

}  // namespace quillmoor::platform
