#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/drawable.hpp"
#include "engine/grid.hpp"
#include "engine/image.hpp"

namespace quillmoor::platform {

// A tile of a palette: its name and the picture drawn over the whole cell.
struct Tile {
  std::string name;
  Sprite sprite;
};

// One tile layer of a grid: a child of the object that carries the Grid. Each cell holds at most
// one tile; a cell's z is ignored (the grid is flat). It draws only the cells the camera sees,
// each picture stretched over its cell with nearest-neighbour filtering, edges on whole pixels so
// that neighbouring tiles meet without seams.
class Tilemap : public ComponentOf<Tilemap, Drawable> {
 public:
  DrawLayer drawLayer = DrawLayer::Tiles;  // Background for a layer drawn behind every other
  int orderInLayer = 0;  // among the tile layers of one draw layer, a higher order is on top

  DrawLayer layer() const override { return drawLayer; }
  float depth() const override { return -static_cast<float>(orderInLayer); }
  bool still() const override { return true; }
  std::uint64_t revision() const override;  // changes with the tiles and with the grid
  void Draw(Renderer& renderer, const Camera& camera) const override;

  // Sets tiles[i] on cells[i], for the shorter of the two lists; a null tile clears its cell.
  void SetTiles(std::span<const Cell> cells, std::span<const std::shared_ptr<const Tile>> tiles);
  void SetTile(Cell cell, const std::shared_ptr<const Tile>& tile);  // one cell; null clears it
  void ClearAllTiles();

  bool HasTile(Cell cell) const;          // the cell holds a tile
  const Tile* GetTile(Cell cell) const;   // the cell's tile, or null
  std::string TileName(Cell cell) const;  // the cell's tile name; empty without a tile
  CellBounds cellBounds() const;          // the smallest box holding every tile
  // Calls visit(cell) for every cell that holds a tile, in no set order: one pass over the tiles
  // there are, for work that would otherwise ask every cell of the box.
  template <class Visit>
  void ForEachTile(Visit&& visit) const {
    for (const auto& entry : cells_) visit(CellOf(entry.first));
  }
  std::size_t tileCount() const { return cells_.size(); }  // cells holding a tile
  const Grid* grid() const;  // the Grid of the parent object, which places the cells; or null

 private:
  static std::uint64_t Key(Cell cell);
  static Cell CellOf(std::uint64_t key) {
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(key & 0xffffffffu)), 0};
  }
  std::uint16_t PaletteIndex(const std::shared_ptr<const Tile>& tile);

  std::unordered_map<std::uint64_t, std::uint16_t> cells_;  // cell key -> index in palette_
  std::vector<std::shared_ptr<const Tile>> palette_;        // the distinct tiles set so far
  std::uint64_t tilesRevision_ = 0;                         // new with every change of cells_
  mutable CellBounds bounds_;
  mutable bool boundsStale_ = false;  // a tile was cleared: the box may have shrunk
};

}  // namespace quillmoor::platform
