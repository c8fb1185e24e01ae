#pragma once

#include <vector>

#include "art_canvas.hpp"

namespace quillmoor::tools {

constexpr int kTileSize = 32;  // pixels a side: one grid cell

// Draws one tile picture; `random` is seeded with the tile's name.
using TilePaint = void (*)(Picture& tile, ArtRandom& random);

struct TileArt {
  const char* name;  // the tile-type name
  TilePaint paint;
  bool seamless;  // a texture that must tile: drawing wraps around the edges
};

std::vector<TileArt> GroundArt();      // tile types 1-19
std::vector<TileArt> ObstacleArt();    // 101-150
std::vector<TileArt> DecorArt();       // 201-215
std::vector<TileArt> BackgroundArt();  // 301-304
// The cottage, the farmhouse and the mill, by day and by night, one piece a cell (151-182).
std::vector<TileArt> BuildingArt();
// The moor's grounds, fences, fields, trees and paths by night (20-22, 183-187, 216-220).
std::vector<TileArt> NightArt();
// Tall obstacles' pieces without their top, drawn under the same obstacle; named as it.
std::vector<TileArt> StackedObstacleArt();
// Grounds' pieces with their lower edge seen from the side, drawn over no ground; named as they.
std::vector<TileArt> ShoreGroundArt();
std::vector<TileArt> NightShoreArt();  // the night grounds' among them

// Darkens a picture under the moor's night light; its transparent pixels stay so.
void NightTint(Picture& p);

// Textures shared by several tiles.
void GrassTexture(Picture& p, ArtRandom& r, Rgba base);
void EarthTexture(Picture& p, ArtRandom& r, Rgba base);
void SnowTexture(Picture& p, ArtRandom& r);
void SandTexture(Picture& p, ArtRandom& r);
void AshTexture(Picture& p, ArtRandom& r);
void WaterTexture(Picture& p, ArtRandom& r, Rgba base);
void LavaTexture(Picture& p, ArtRandom& r, Rgba base);
void Flagstones(Picture& p, ArtRandom& r, Rgba stone, Rgba mortar);
void Bricks(Picture& p, ArtRandom& r, int top, int height, Rgba brick, Rgba mortar);
void GrassTuft(Picture& p, int x, int y, Rgba dark, Rgba light);
void Tree(Picture& p, int cx, int cy, int radius, Rgba leaves);
void SoftShadow(Picture& p, int cx, int cy, int rx, int ry);

}  // namespace quillmoor::tools
