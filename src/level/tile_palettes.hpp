#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tilemap.hpp"
#include "level/tile_plot.hpp"

namespace quillmoor {

// The tiles available to one tile layer; names are tile-type names, unique within a palette.
using TilePalette = std::vector<std::shared_ptr<const platform::Tile>>;

// The level's four tile palettes, cut from one sprite sheet whose frames are named after the
// tile types. Each frame goes to the palette of its tile-type block.
struct TilePalettes {
  static constexpr const char* kSheet = "Tiles/Tiles";  // resource path of the tile sheet
  // Pieces of tall obstacles (walls, cliffs) without their top edge, each frame named after
  // its obstacle: drawn where the cell above holds the same obstacle, so a wall several cells
  // high shows its top once. The sheet is optional.
  static constexpr const char* kStackedSheet = "Tiles/Stacked";
  // Grounds seen from the side along their lower edge (a bank, a rock face, a masonry face),
  // each frame named after its ground: drawn where the cell below has no ground, so a level's
  // shore shows its edge whatever its ground. The sheet is optional.
  static constexpr const char* kShoreSheet = "Tiles/Shore";

  TilePalette grounds;      // tile types 1-99
  TilePalette obstacles;    // 100-199
  TilePalette decors;       // 200-299
  TilePalette backgrounds;  // 300 and up
  TilePalette stacked;      // obstacles' pieces under the same obstacle, named as the obstacle
  TilePalette shore;        // grounds' pieces over no ground, named as the ground

  // The palettes of the sheet at `resourcePath`, the stacked pieces of the sheet at
  // `stackedPath` and the shore pieces of the sheet at `shorePath` when they exist; a frame
  // named after no tile type (no obstacle for a stacked piece, no ground for a shore piece) is
  // left out with a log line.
  static TilePalettes Load(const std::string& resourcePath = kSheet,
                           const std::string& stackedPath = kStackedSheet,
                           const std::string& shorePath = kShoreSheet);
};

}  // namespace quillmoor
