#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/tile_plot.hpp"
#include "platform/tilemap.hpp"

namespace quillmoor {

// The tiles available to one tile layer; names are tile-type names, unique within a palette.
using TilePalette = std::vector<std::shared_ptr<const platform::Tile>>;

// The level's four tile palettes, cut from one sprite sheet whose frames are named after the
// tile types. Each frame goes to the palette of its tile-type block.
struct TilePalettes {
  static constexpr const char* kSheet = "Tiles/Tiles";  // resource path of the tile sheet

  TilePalette grounds;      // tile types 1-18
  TilePalette obstacles;    // 101-146
  TilePalette decors;       // 201-214
  TilePalette backgrounds;  // 301-304

  // The palettes of the sheet at `resourcePath`; a frame named after no tile type is left out
  // with a log line.
  static TilePalettes Load(const std::string& resourcePath = kSheet);
};

}  // namespace quillmoor
