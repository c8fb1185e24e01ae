#include "art_figures.hpp"

#include "art_tiles.hpp"

namespace quillmoor::tools {
namespace {

const Rgba kInk = Hex(0x2A1A14);

}  // namespace

Picture HeroStanding() {
  // A girl in a red hooded cape with a basket, seen from the front.
  Picture p(kTileSize, kTileSize);
  const Rgba cape = Hex(0xC8282E), capeDark = Hex(0x8E1A20), skin = Hex(0xF4C7A0);
  SoftShadow(p, 16, 29, 9, 2);
  p.Triangle(16, 8, 6, 28, 26, 28, cape);  // the cape
  p.Triangle(16, 10, 17, 28, 26, 28, capeDark);
  p.Rect(13, 27, 2, 2, Hex(0x4A2E1E));  // feet
  p.Rect(18, 27, 2, 2, Hex(0x4A2E1E));
  p.Circle(16, 10, 7, cape);  // the hood
  p.Circle(16, 11, 5, skin);
  p.Rect(11, 7, 10, 2, Hex(0x7A4A26));  // hair under the hood
  p.Rect(13, 11, 2, 2, kInk);           // eyes
  p.Rect(18, 11, 2, 2, kInk);
  p.Set(13, 11, Hex(0xFFFFFF));
  p.Set(18, 11, Hex(0xFFFFFF));
  p.Rect(15, 14, 3, 1, Hex(0xC86A5A));  // mouth
  p.Set(12, 13, Hex(0xF09A8A));
  p.Set(20, 13, Hex(0xF09A8A));
  // The basket on her arm.
  p.Rect(21, 19, 7, 5, Hex(0xC08A4A));
  p.Rect(21, 21, 7, 1, Hex(0x8A5A2A));
  p.Line(21, 19, 24, 15, Hex(0x8A5A2A));
  p.Line(24, 15, 27, 19, Hex(0x8A5A2A));
  p.Rect(22, 18, 3, 1, Hex(0xFFFFFF));
  p.Outline(kInk);
  return p;
}

std::vector<Picture> DoorFrames() {
  // An arched wooden door in a stone wall; the frames swing it open.
  auto inOpening = [](int x, int y) {
    return (x - 16) * (x - 16) + (y - 13) * (y - 13) <= 64 ||
           (x >= 8 && x < 24 && y >= 13 && y < 30);
  };
  std::vector<Picture> frames;
  for (const int doorWidth : {16, 8, 2}) {
    Picture p(kTileSize, kTileSize);
    p.Rect(3, 9, 26, 22, Hex(0x8E8A84));
    p.Circle(16, 11, 13, Hex(0x8E8A84));
    for (int y = 12; y < 30; y += 5) p.Rect(3, y, 26, 1, Hex(0x6E6A64));
    for (int y = 0; y < kTileSize; ++y) {
      for (int x = 0; x < kTileSize; ++x) {
        if (!inOpening(x, y)) continue;
        // The door hangs on the left at x 8 and narrows from the right: widths 16, 8 and 2 put
        // wood up to x 23, 15 and 9.
        const bool wood = x < 8 + doorWidth;
        Rgba c = wood ? Hex(0x8A5A2E) : Hex(0x1A1412);
        if (wood && (x - 8) % 4 == 3) c = Hex(0x6B4424);      // planks
        if (wood && (y == 17 || y == 25)) c = Hex(0x5A5A62);  // iron bands
        p.Set(x, y, c);
      }
    }
    // The handle sits at x 20 and 21, where just the shut door has wood.
    if (doorWidth == 16) p.Rect(20, 21, 2, 2, Hex(0xE8C860));
    p.Rect(2, 30, 28, 2, Hex(0x6E6A64));
    p.Outline(kInk);
    frames.push_back(std::move(p));
  }
  return frames;
}

}  // namespace quillmoor::tools
