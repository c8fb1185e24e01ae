// The moor's tiles by night: since the goblins took its lantern the night there never ends.
// Each is a day tile drawn with the same strokes, then darkened under a cold blue light; what
// gives its own light (lava, lamplit windows) is drawn after the tint, or not tinted at all.

#include <algorithm>
#include <string>

#include "art_tiles.hpp"

namespace quillmoor::tools {
namespace {

// Paints the day tile `day` of `group` into p with the random draws the day tile had (seeded as
// draw-art seeds it, by its name and the `kind` of its sheet), then lays the night over it.
void Night(Picture& p, const std::vector<TileArt>& group, const char* day, const char* kind = "") {
  const std::string seed = *kind ? std::string(day) + " " + kind : std::string(day);
  ArtRandom random(seed);
  for (const TileArt& art : group) {
    if (std::string(art.name) == day) art.paint(p, random);
  }
  NightTint(p);
}

void NightGrass(Picture& p, ArtRandom&) {
  Night(p, GroundArt(), "Ground_Grass");
}
void NightFarm(Picture& p, ArtRandom&) {
  Night(p, GroundArt(), "Ground_Farm");
}
// Embers glow in the ash by night, brighter than by day.
void Embers(Picture& p, ArtRandom& r, int count) {
  for (int i = 0; i < count; ++i) {
    const int x = r.Below(p.width());
    const int y = r.Below(p.height());
    p.Blend(x - 1, y, Hex(0xE0602A, 90));
    p.Blend(x + 1, y, Hex(0xE0602A, 90));
    p.Set(x, y, Hex(0xFF9A3A));
  }
}

void NightAsh(Picture& p, ArtRandom& r) {
  Night(p, GroundArt(), "Ground_Ash");
  Embers(p, r, 4);
}
void NightFence(Picture& p, ArtRandom&) {
  Night(p, ObstacleArt(), "Obs_Fence");
}
void NightCulture(Picture& p, ArtRandom&) {
  Night(p, ObstacleArt(), "Obs_Culture1");
}
void NightStump(Picture& p, ArtRandom&) {
  Night(p, ObstacleArt(), "Obs_ForestDead3");
}
void NightLog(Picture& p, ArtRandom&) {
  Night(p, ObstacleArt(), "Obs_ForestDead4");
}
void NightPine(Picture& p, ArtRandom&) {
  Night(p, ObstacleArt(), "Obs_Forest3");
}
void NightRoad1(Picture& p, ArtRandom&) {
  Night(p, DecorArt(), "Decor_Road1");
}
void NightRoad2(Picture& p, ArtRandom&) {
  Night(p, DecorArt(), "Decor_Road2");
}
void NightRoad3(Picture& p, ArtRandom&) {
  Night(p, DecorArt(), "Decor_Road3");
}
void NightDecorAsh(Picture& p, ArtRandom& r) {
  Night(p, DecorArt(), "Decor_Ash");
  Embers(p, r, 3);
}
void NightDecorGrass(Picture& p, ArtRandom&) {
  Night(p, DecorArt(), "Decor_Grass");
}
void NightShoreGrass(Picture& p, ArtRandom&) {
  Night(p, ShoreGroundArt(), "Ground_Grass", "shore");
}
void NightShoreAsh(Picture& p, ArtRandom& r) {
  Night(p, ShoreGroundArt(), "Ground_Ash", "shore");
  Embers(p, r, 2);
}

}  // namespace

void NightTint(Picture& p) {
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      const Rgba c = p.At(x, y);
      if (c.a == 0) continue;
      // Most of the colour goes, some of the brightness stays, and what is left leans blue.
      const int light = (c.r * 30 + c.g * 59 + c.b * 11) / 100;
      auto channel = [light](int v, int keep, int lightShare, int lift) {
        return static_cast<std::uint8_t>(
            std::min(255, v * keep / 100 + light * lightShare / 100 + lift));
      };
      p.Set(x, y, {channel(c.r, 28, 7, 6), channel(c.g, 30, 8, 12), channel(c.b, 34, 10, 16), c.a});
    }
  }
}

std::vector<TileArt> NightArt() {
  return {
      {"Ground_NightGrass", NightGrass, true},
      {"Ground_NightFarm", NightFarm, true},
      {"Ground_NightAsh", NightAsh, true},
      {"Obs_NightFence", NightFence, false},
      {"Obs_NightCulture", NightCulture, true},
      {"Obs_NightStump", NightStump, false},
      {"Obs_NightLog", NightLog, false},
      {"Obs_NightPine", NightPine, false},
      {"Decor_NightRoad1", NightRoad1, true},
      {"Decor_NightRoad2", NightRoad2, true},
      {"Decor_NightRoad3", NightRoad3, true},
      {"Decor_NightAsh", NightDecorAsh, false},
      {"Decor_NightGrass", NightDecorGrass, false},
  };
}

std::vector<TileArt> NightShoreArt() {
  return {
      {"Ground_NightGrass", NightShoreGrass, true},
      {"Ground_NightAsh", NightShoreAsh, true},
  };
}

}  // namespace quillmoor::tools
