/*
 * Sorts the frames of the tile sheets into palettes by looking up each frame's name in the
 * tile-type table and using the number found there. The main sheet is split over four palettes by
 * blocks of a hundred, while the two optional sheets each accept one block only. The table has to
 * be filled before the first lookup, which Load does for itself and for LoadPieces. Within a
 * palette the tiles keep the order in which the sheet's sprites were returned.
 */
#include "level/tile_palettes.hpp"

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/resources.hpp"

namespace quillmoor {

namespace {

// The frames of an optional sheet of pieces, each named after a tile type numbered from `low`
// up to below `high`; `kind` names that block in the log line of a frame left out.
TilePalette LoadPieces(const std::string& path, std::int32_t low, std::int32_t high,
                       const char* kind) {
  TilePalette pieces;
  // A missing sheet gives an empty palette and no log line. The extension is added for this test
  // only; the loader takes the path without it.
  if (!platform::Files::Exists(platform::Files::AssetPath(path + ".png"))) return pieces;
  for (const platform::Sprite& sprite : platform::Resources::LoadAllSprites(path)) {
    const auto found = TilePlot::reverseTileTypes.find(sprite.name);
    // The test against end() must stay first, as the others read through `found`. In the stacked
    // sheet, "Ground_Ash" is a known name but its number 2 is below 100, so it is left out.
    if (found == TilePlot::reverseTileTypes.end() || found->second < low || found->second >= high) {
      platform::Log::Error("Tile sheet " + path + ": the frame " + sprite.name + " names no " +
                           kind + "; left out");
      continue;
    }
    pieces.push_back(std::make_shared<const platform::Tile>(platform::Tile{sprite.name, sprite}));
  }
  return pieces;
}

}  // namespace

TilePalettes TilePalettes::Load(const std::string& resourcePath, const std::string& stackedPath,
                                const std::string& shorePath) {
  TilePalettes palettes;
  // The lookups here and in LoadPieces read reverseTileTypes directly, so without this call each
  // frame would count as unknown if nothing had filled the table earlier.
  TilePlot::SetAllTileTypesDictionary();
  for (const platform::Sprite& sprite : platform::Resources::LoadAllSprites(resourcePath)) {
    const auto found = TilePlot::reverseTileTypes.find(sprite.name);
    if (found == TilePlot::reverseTileTypes.end()) {
      platform::Log::Error("Tile sheet " + resourcePath + ": the frame " + sprite.name +
                           " names no tile type; left out");
      continue;
    }
    auto tile = std::make_shared<const platform::Tile>(platform::Tile{sprite.name, sprite});
    const std::int32_t number = found->second;
    // The upper limits are tested in rising order, so each branch needs only one: 116 fails the
    // first, passes the second and lands in obstacles.
    if (number < 100) {
      palettes.grounds.push_back(std::move(tile));
    } else if (number < 200) {
      palettes.obstacles.push_back(std::move(tile));
    } else if (number < 300) {
      palettes.decors.push_back(std::move(tile));
    } else {
      palettes.backgrounds.push_back(std::move(tile));
    }
  }
  palettes.stacked = LoadPieces(stackedPath, 100, 200, "obstacle");
  palettes.shore = LoadPieces(shorePath, 0, 100, "ground");
  return palettes;
}

}  // namespace quillmoor
