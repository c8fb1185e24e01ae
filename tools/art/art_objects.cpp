// Things that stand on a level and change when used: chests open, levers swing, torches
// flicker, small doors and passages open. Breakable things have one picture: breaking them
// plays the dust cloud instead.

#include "art_objects.hpp"

#include <utility>

#include "art_tiles.hpp"

namespace quillmoor::tools {
namespace {

const Rgba kInk = Hex(0x2A1A14);

// A chest seen from the front and a little above; `open` 0 shut, 1 ajar, 2 wide open.
Picture Chest(int open) {
  Picture p(kTileSize, kTileSize);
  const Rgba wood = Hex(0x9A5E2A), woodDark = Hex(0x6E3E1A), iron = Hex(0x5A5A62);
  const Rgba gold = Hex(0xF2C23A);
  p.Ellipse(16, 28, 13, 3, Hex(0x000000, 70));
  p.Rect(4, 15, 24, 13, wood);  // the box
  for (int y = 18; y < 28; y += 4) p.Rect(4, y, 24, 1, woodDark);
  p.Rect(4, 15, 2, 13, iron);
  p.Rect(26, 15, 2, 13, iron);
  const int lidTop[3] = {8, 5, 2}, lidHeight[3] = {8, 6, 5};
  if (open > 0) {
    p.Rect(6, 13, 20, 3, Hex(0x2A160C));  // the dark inside
    p.Ellipse(16, 14, 7, 2, gold);        // the gold glimpsed inside
    p.Rect(12, 13, 2, 1, Hex(0xFFF0A0));
  }
  const int top = lidTop[open], h = lidHeight[open];
  if (open > 0) {
    // The inside of the lid, tilted back, joins the lid to the box.
    p.Rect(5, top + h, 22, 13 - top - h, Hex(0x4A2812));
    p.Rect(4, top + h, 1, 13 - top - h, iron);
    p.Rect(27, top + h, 1, 13 - top - h, iron);
  }
  p.Rect(4, top, 24, h, open == 2 ? woodDark : wood);
  p.Rect(4, top, 24, 1, Shade(wood, 130));
  p.Rect(4, top, 2, h, iron);
  p.Rect(26, top, 2, h, iron);
  if (open == 0) {
    p.Rect(14, 14, 4, 5, gold);  // the lock
    p.Rect(15, 16, 2, 2, kInk);
  }
  p.Outline(kInk);
  return p;
}

Picture Jar() {
  Picture p(kTileSize, kTileSize);
  p.Ellipse(16, 28, 9, 2, Hex(0x000000, 70));
  p.Ellipse(16, 19, 10, 9, Hex(0xC8704A));
  p.Ellipse(19, 21, 6, 6, Hex(0xA0502E));
  p.Rect(11, 5, 10, 5, Hex(0xC8704A));
  p.Rect(10, 4, 12, 2, Hex(0xE0906A));
  p.Rect(6, 17, 20, 2, Hex(0xF0D080));  // a painted band
  p.Rect(10, 13, 2, 6, Hex(0xF4B898));
  p.Outline(kInk);
  return p;
}

Picture Barrel() {
  Picture p(kTileSize, kTileSize);
  p.Ellipse(16, 29, 11, 2, Hex(0x000000, 70));
  p.Ellipse(16, 17, 11, 12, Hex(0x8A5A2E));
  p.Rect(6, 4, 20, 25, Hex(0x8A5A2E));
  for (int x = 9; x < 26; x += 4) p.Rect(x, 5, 1, 23, Hex(0x6B4424));
  for (const int y : {7, 24}) p.Rect(5, y, 22, 2, Hex(0x5A5A62));
  p.Ellipse(16, 4, 10, 2, Hex(0xB07A44));
  p.Rect(8, 9, 2, 12, Hex(0xB07A44));
  p.Outline(kInk);
  return p;
}

Picture Crate() {
  Picture p(kTileSize, kTileSize);
  const Rgba wood = Hex(0xC09050), dark = Hex(0x8A6030);
  p.Rect(4, 27, 25, 3, Hex(0x000000, 70));
  p.Rect(4, 5, 24, 23, wood);
  p.Rect(4, 5, 24, 3, dark);
  p.Rect(4, 25, 24, 3, dark);
  p.Rect(4, 5, 3, 23, dark);
  p.Rect(25, 5, 3, 23, dark);
  for (int i = 0; i < 18; ++i) p.Rect(7 + i, 8 + i * 17 / 18, 2, 2, dark);  // the brace
  p.Rect(5, 6, 22, 1, Shade(wood, 130));
  p.Outline(kInk);
  return p;
}

Picture Rock() {
  // A big angular boulder, split by a deep crack, that only a strong character breaks: cut
  // faces in cool slate, each lit or shaded, black cracks and chips at its foot, so it reads
  // as stone that gives way and not as the round grey rocks of the obstacle tiles.
  Picture p(kTileSize, kTileSize);
  const Rgba lit = Hex(0xA8B0BC), face = Hex(0x76808E), dark = Hex(0x4A525E);
  const Rgba crack = Hex(0x141418);
  p.Ellipse(16, 28, 13, 2, Hex(0x000000, 60));
  p.Triangle(3, 27, 9, 8, 16, 27, face);  // the left half
  p.Triangle(9, 8, 17, 4, 16, 27, lit);
  p.Triangle(3, 27, 9, 8, 5, 18, Shade(face, 90));
  p.Triangle(17, 4, 26, 10, 16, 27, face);  // the right half, split off
  p.Triangle(26, 10, 29, 26, 16, 27, dark);
  p.Triangle(17, 4, 26, 10, 21, 9, Shade(lit, 108));
  // The split down the middle, with two branches.
  const int zig[][2] = {{17, 4}, {15, 10}, {18, 15}, {15, 21}, {16, 27}};
  for (int i = 0; i + 1 < 5; ++i) {
    p.Line(zig[i][0], zig[i][1], zig[i + 1][0], zig[i + 1][1], crack);
    p.Line(zig[i][0] + 1, zig[i][1], zig[i + 1][0] + 1, zig[i + 1][1], crack);
  }
  p.Line(18, 15, 25, 17, crack);
  p.Line(15, 21, 8, 23, crack);
  p.Line(11, 12, 13, 9, Hex(0xD8DEE6));  // glints on the edges of the cut faces
  p.Line(20, 7, 23, 9, Hex(0xD8DEE6));
  // Chips fallen at its foot.
  for (const auto& [x, y] : {std::pair{4, 29}, {27, 29}, {24, 30}}) {
    p.Rect(x, y, 2, 2, face);
    p.Set(x, y, lit);
  }
  p.Outline(kInk);
  return p;
}

// A lever on a stone base; `step` 0 leans left (untouched), 1 upright, 2 leans right (used).
Picture Lever(int step) {
  Picture p(kTileSize, kTileSize);
  p.Ellipse(16, 28, 10, 2, Hex(0x000000, 70));
  const int tipX[3] = {8, 16, 24};
  p.Line(16, 22, tipX[step], 8, Hex(0x6B4424));
  p.Line(17, 22, tipX[step] + 1, 8, Hex(0x8A5A2E));
  p.Circle(tipX[step], 7, 3, step == 2 ? Hex(0x50C050) : Hex(0xE04030));
  p.Rect(8, 20, 16, 8, Hex(0x8E8A84));
  p.Rect(8, 20, 16, 2, Hex(0xB0ACA4));
  p.Outline(kInk);
  return p;
}

// A wall torch: the flame changes shape on each of its four pictures, which loop.
Picture Torch(int step) {
  Picture p(kTileSize, kTileSize);
  const int sway[4] = {0, 1, 0, -1}, height[4] = {9, 11, 10, 12};
  p.Rect(14, 16, 4, 13, Hex(0x6B4424));
  p.Rect(12, 15, 8, 3, Hex(0x5A5A62));
  const int top = 15 - height[step];
  p.Triangle(10, 15, 22, 15, 16 + sway[step] * 2, top, Hex(0xF08020));
  p.Ellipse(16, 13, 5, 3, Hex(0xF08020));
  p.Triangle(13, 15, 19, 15, 16 + sway[step], top + 4, Hex(0xFFD040));
  p.Ellipse(16, 14, 2, 1, Hex(0xFFF8D0));
  p.Outline(kInk);
  return p;
}

// A low round door in a hedge of stone, half the height of a door: `open` 0, 1 or 2.
Picture SmallDoor(int open) {
  Picture p(kTileSize, kTileSize);
  p.Rect(2, 12, 28, 19, Hex(0x7A7670));
  for (int y = 16; y < 30; y += 5) p.Rect(2, y, 28, 1, Hex(0x5A5650));
  const int width[3] = {12, 6, 1};
  for (int y = 14; y < 30; ++y) {
    for (int x = 10; x < 22; ++x) {
      if ((x - 16) * (x - 16) + (y - 20) * (y - 20) > 36 && y < 20) continue;
      const bool wood = x < 10 + width[open];
      Rgba c = wood ? Hex(0x3A8A4A) : Hex(0x1A1412);  // a green painted door
      if (wood && (x - 10) % 3 == 2) c = Hex(0x2A6A3A);
      p.Set(x, y, c);
    }
  }
  if (open == 0) p.Rect(19, 23, 2, 2, Hex(0xF2C23A));
  p.Rect(1, 29, 30, 2, Hex(0x5A5650));
  p.Outline(kInk);
  return p;
}

// The mouth of a tunnel through rock, framed with timbers so it shows on any ground: blocked
// by rubble, then cleared stone by stone, then open and dark.
Picture Passage(int open) {
  Picture p(kTileSize, kTileSize);
  const Rgba timber = Hex(0x9A6232), timberDark = Hex(0x5E3A1A);
  p.Ellipse(16, 29, 15, 3, Hex(0x000000, 90));
  p.Rect(7, 9, 18, 22, Hex(0x0E0A0A));  // the dark way in
  struct Stone {
    int x, y, r, from;  // cleared from picture `from` on
  };
  const Stone stones[] = {{11, 27, 4, 2}, {20, 27, 4, 2}, {16, 23, 4, 2},
                          {11, 19, 3, 1}, {21, 19, 3, 1}, {16, 14, 3, 1}};
  for (const Stone& s : stones) {
    if (open >= s.from) continue;
    // Broken stones: flat-topped, lit on top and dark underneath, with a dark gap around.
    p.Ellipse(s.x, s.y, s.r + 1, s.r, Hex(0x2A2624));
    p.Rect(s.x - s.r, s.y - s.r + 1, 2 * s.r + 1, 2 * s.r - 1, Hex(0x7A7670));
    p.Rect(s.x - s.r, s.y - s.r + 1, 2 * s.r + 1, 2, Hex(0xA8A49C));
    p.Rect(s.x - s.r, s.y + s.r - 2, 2 * s.r + 1, 1, Hex(0x4E4A46));
    p.Set(s.x - s.r + 1, s.y, Hex(0x5E5A54));
  }
  // Two posts and the lintel over them, with the pegs that hold them.
  for (const int x : {3, 25}) {
    p.Rect(x, 8, 4, 23, timber);
    p.Rect(x + 3, 8, 1, 23, timberDark);
    p.Rect(x, 8, 1, 23, Shade(timber, 125));
  }
  p.Rect(1, 4, 30, 5, timber);
  p.Rect(1, 4, 30, 1, Shade(timber, 130));
  p.Rect(1, 8, 30, 1, timberDark);
  p.Set(5, 6, timberDark);
  p.Set(26, 6, timberDark);
  p.Outline(kInk);
  return p;
}

template <class Draw>
std::vector<Picture> Steps(Draw draw, int count) {
  std::vector<Picture> frames;
  frames.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) frames.push_back(draw(i));
  return frames;
}

}  // namespace

std::vector<ArtSheet> ObjectSheets() {
  return {
      {"Objects/Chest", Steps(Chest, 3)},
      {"Objects/Jar", {Jar()}},
      {"Objects/Barrel", {Barrel()}},
      {"Objects/Crate", {Crate()}},
      {"Objects/Rock", {Rock()}},
      {"Objects/Lever", Steps(Lever, 3)},
      {"Objects/Torch", Steps(Torch, 4)},
      {"Objects/SmallDoor", Steps(SmallDoor, 3)},
      {"Objects/Passage", Steps(Passage, 3)},
  };
}

}  // namespace quillmoor::tools
