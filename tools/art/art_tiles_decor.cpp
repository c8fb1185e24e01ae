// Decoration tiles: laid over the ground, mostly transparent, never in the way.

#include <algorithm>
#include <utility>

#include "art_tiles.hpp"

namespace quillmoor::tools {
namespace {

// Irregular patches of a colour, with a lighter rim on their upper side.
void Patches(Picture& p, ArtRandom& r, Rgba c, int count) {
  for (int i = 0; i < count; ++i) {
    const int x = r.Between(6, 26), y = r.Between(6, 26);
    const int rx = r.Between(3, 6), ry = r.Between(2, 4);
    p.Ellipse(x, y, rx, ry, c);
    p.Ellipse(x + 1, y + 1, rx - 1, ry - 1, Shade(c, 90));
    p.Rect(x - rx / 2, y - ry, rx, 1, Shade(c, 115));
  }
}

void Ash(Picture& p, ArtRandom& r) {
  Patches(p, r, Hex(0x55545A), 3);
  p.Speckle(r, Hex(0xF08A30), 3);
  p.Speckle(r, Hex(0x3A393E), 6);
}

// Pebbles with their shadows, a dry twig and a tuft of withered grass: small, clear things
// lying on the ground.
void Earth(Picture& p, ArtRandom& r) {
  const Rgba pebble = Hex(0xA8927A);
  for (int i = 0; i < 4; ++i) {
    const int x = r.Between(5, 26), y = r.Between(6, 26), rx = r.Between(1, 3);
    const Rgba c = Shade(pebble, r.Between(80, 115));
    p.Ellipse(x + 1, y + 2, rx, 1, Hex(0x000000, 70));
    p.Ellipse(x, y, rx, rx > 1 ? rx - 1 : 1, c);
    p.Set(x - rx / 2, y - 1, Shade(c, 135));
  }
  const int tx = r.Between(6, 16), ty = r.Between(18, 26);
  p.Line(tx, ty, tx + 9, ty - 3, Hex(0x5E4026));  // the twig and its side shoot
  p.Line(tx + 5, ty - 2, tx + 7, ty - 5, Hex(0x5E4026));
  GrassTuft(p, r.Between(18, 27), r.Between(10, 16), Hex(0x8A7A3A), Hex(0xB8A45A));
}

void Sand(Picture& p, ArtRandom& r) {
  Patches(p, r, Hex(0xE3C27A), 3);
  p.Speckle(r, Hex(0xC9A55C), 6);
}

void Snow(Picture& p, ArtRandom& r) {
  Patches(p, r, Hex(0xF4F8FB), 4);
  p.Speckle(r, Hex(0xFFFFFF), 5);
}

void Tufts(Picture& p, ArtRandom& r, Rgba dark, Rgba light, Rgba flower) {
  for (int i = 0; i < 5; ++i) {
    const int x = r.Between(4, 27), y = r.Between(7, 29);
    GrassTuft(p, x, y, dark, light);
  }
  for (int i = 0; i < 2; ++i) {
    const int x = r.Between(5, 26), y = r.Between(5, 26);
    p.Rect(x - 1, y, 3, 1, flower);
    p.Rect(x, y - 1, 1, 3, flower);
    p.Set(x, y, Hex(0xF8E048));
  }
}

void Grass(Picture& p, ArtRandom& r) {
  Tufts(p, r, Hex(0x3F8A2E), Hex(0x7CC95A), Hex(0xFFFFFF));
}

void DarkGrass(Picture& p, ArtRandom& r) {
  Tufts(p, r, Hex(0x24501C), Hex(0x3F7A30), Hex(0xA070D8));
}

// The dark forest's undergrowth: a fern, a ring of toadstools, a few dead leaves.
void Forest(Picture& p, ArtRandom& r) {
  const int fx = r.Between(6, 14);
  const int fy = r.Between(18, 26);
  for (const auto& [dx, dy] :
       {std::pair{-7, -5}, std::pair{-2, -9}, std::pair{4, -8}, std::pair{8, -3}}) {
    p.Line(fx, fy, fx + dx, fy + dy, Hex(0x2E6A2E));
    for (int t = 1; t < 4; ++t) {  // the fronds' leaflets
      const int lx = fx + dx * t / 4, ly = fy + dy * t / 4;
      p.Set(lx - 1, ly, Hex(0x3F8A3A));
      p.Set(lx + 1, ly, Hex(0x3F8A3A));
    }
  }
  for (int i = 0; i < 3; ++i) {
    const int x = r.Between(17, 27);
    const int y = r.Between(8, 27);
    p.Rect(x, y, 1, 2, Hex(0xE8E0C8));  // the stalk
    p.Ellipse(x, y - 1, 2, 1, Hex(0xC0302A));
    p.Set(x - 1, y - 1, Hex(0xF4E8E0));
  }
  for (int i = 0; i < 3; ++i) {
    const int x = r.Between(3, 28);
    const int y = r.Between(3, 28);
    p.Rect(x, y, 2, 1, Hex(0x8A5A28));
  }
}

void GrassFrozen(Picture& p, ArtRandom& r) {
  Tufts(p, r, Hex(0x8AB4C8), Hex(0xDDF2FA), Hex(0xC8E8F8));
}

void Clouds(Picture& p, ArtRandom& r) {
  for (int i = 0; i < 2; ++i) {
    const int x = r.Between(9, 23), y = r.Between(9, 23);
    p.Ellipse(x, y + 2, 8, 4, Hex(0xC8D2E6, 170));
    p.Circle(x - 3, y, 4, Hex(0xFFFFFF, 220));
    p.Circle(x + 3, y - 1, 5, Hex(0xFFFFFF, 220));
  }
}

void Candy(Picture& p, ArtRandom& r) {
  const Rgba sprinkles[] = {Hex(0xFF7AB6), Hex(0x7AE0C8), Hex(0xFFE066), Hex(0x9A8AFF)};
  for (int i = 0; i < 12; ++i) {
    const int x = r.Between(2, 29), y = r.Between(2, 29);
    const Rgba c = r.Pick(sprinkles);
    if (r.Chance(50)) {
      p.Rect(x, y, 2, 1, c);
    } else {
      p.Rect(x, y, 1, 2, c);
    }
  }
  // A wrapped sweet.
  p.Circle(16, 16, 4, Hex(0xFF5A8A));
  p.Circle(15, 15, 2, Hex(0xFFB0CA));
  p.Triangle(11, 16, 7, 13, 7, 19, Hex(0xFF5A8A));
  p.Triangle(21, 16, 25, 13, 25, 19, Hex(0xFF5A8A));
}

const Rgba kRoad = Hex(0xA8845A);
const Rgba kRoadEdge = Hex(0x8A6842);

// A trodden earth path across the cell: ragged soft edges, grit and a few pebbles, so it
// reads as a path on any ground and not as boards. The edges wrap, so paths run on.
void RoadBand(Picture& p, ArtRandom& r, bool horizontal) {
  auto dot = [&](int a, int b, Rgba c) {
    if (horizontal) {
      p.Blend(a, b, c);
    } else {
      p.Blend(b, a, c);
    }
  };
  int wobble = 0;
  for (int a = 0; a < 32; ++a) {
    // A wobble of a pixel at most from one column to the next, back to none at the cell's
    // ends, so neighbouring paths meet.
    if (a > 0 && a < 28) wobble = std::clamp(wobble + r.Between(-1, 1), -1, 1);
    if (a >= 28) wobble = 0;
    const int from = 10 + wobble, to = 21 + wobble;
    dot(a, from - 1, Hex(0x6E5236, 90));  // a soft rim where the path wears into the ground
    dot(a, to + 1, Hex(0x6E5236, 90));
    for (int b = from; b <= to; ++b) {
      dot(a, b, b == from || b == to ? kRoadEdge : kRoad);
    }
  }
  for (int i = 0; i < 24; ++i) {
    dot(r.Below(32), r.Between(11, 20), Shade(kRoad, r.Between(82, 108)));
  }
  for (int i = 0; i < 3; ++i) {
    const int a = r.Below(31), b = r.Between(12, 19);
    dot(a, b, Hex(0x9A9088));
    dot(a + 1, b, Hex(0x7A7068));
  }
}

void Road1(Picture& p, ArtRandom& r) {
  RoadBand(p, r, true);
}
void Road2(Picture& p, ArtRandom& r) {
  RoadBand(p, r, false);
}

void Road3(Picture& p, ArtRandom& r) {
  RoadBand(p, r, true);
  RoadBand(p, r, false);
  p.Rect(10, 10, 12, 12, kRoad);
}

void Road4(Picture& p, ArtRandom& r) {
  // Cobbles: a paved square.
  p.Fill(Hex(0x6E665C));
  for (int y = 0; y < 32; y += 6) {
    const int offset = (y / 6) % 2 * 3;
    for (int x = -offset; x < 32; x += 6) {
      const Rgba c = Shade(Hex(0xA89C8A), r.Between(88, 108));
      p.Rect(x + 1, y + 1, 5, 5, c);
      p.Rect(x + 1, y + 1, 5, 1, Shade(c, 118));
    }
  }
}

void RoadTrain(Picture& p, ArtRandom& r) {
  p.Rect(0, 6, 32, 20, Hex(0x8A8070, 200));
  p.Noise(r, {Hex(0x6A6258, 90)}, 10);
  for (int x = 1; x < 32; x += 8) {
    p.Rect(x, 7, 5, 18, Hex(0x6B4A2B));
    p.Rect(x, 7, 5, 1, Hex(0x8A6A45));
  }
  for (const int y : {10, 20}) {
    p.Rect(0, y, 32, 2, Hex(0xB8BCC4));
    p.Rect(0, y + 2, 32, 1, Hex(0x5A5E66));
  }
}

}  // namespace

std::vector<TileArt> DecorArt() {
  return {
      {"Decor_Ash", Ash, false},
      {"Decor_Earth", Earth, false},
      {"Decor_Sand", Sand, false},
      {"Decor_Snow", Snow, false},
      {"Decor_Grass", Grass, false},
      {"Decor_DarkGrass", DarkGrass, false},
      {"Decor_GrassFrozen", GrassFrozen, false},
      {"Decor_Clouds", Clouds, false},
      {"Decor_Candy", Candy, false},
      {"Decor_Road1", Road1, true},
      {"Decor_Road2", Road2, true},
      {"Decor_Road3", Road3, true},
      {"Decor_Road4", Road4, true},
      {"Decor_RoadTrain", RoadTrain, true},
      {"Decor_Forest", Forest, false},
  };
}

}  // namespace quillmoor::tools
