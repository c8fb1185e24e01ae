#include "level/tile_palettes.hpp"

#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/resources.hpp"

namespace quillmoor {

TilePalettes TilePalettes::Load(const std::string& resourcePath, const std::string& stackedPath) {
  TilePalettes palettes;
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
  if (!platform::Files::Exists(platform::Files::AssetPath(stackedPath + ".png"))) return palettes;
  for (const platform::Sprite& sprite : platform::Resources::LoadAllSprites(stackedPath)) {
    const auto found = TilePlot::reverseTileTypes.find(sprite.name);
    if (found == TilePlot::reverseTileTypes.end() || found->second < 100 || found->second >= 200) {
      platform::Log::Error("Tile sheet " + stackedPath + ": the frame " + sprite.name +
                           " names no obstacle; left out");
      continue;
    }
    palettes.stacked.push_back(
        std::make_shared<const platform::Tile>(platform::Tile{sprite.name, sprite}));
  }
  return palettes;
}

}  // namespace quillmoor
