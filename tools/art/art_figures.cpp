/*
 * Paints one arched stone doorway once for each of three door widths, from shut to open. The wall
 * goes down first, then the opening is filled pixel by pixel over it.
 */
#include "art_figures.hpp"

#include "art_tiles.hpp"

namespace quillmoor::tools {
namespace {

const Rgba kInk = Hex(0x2A1A14);

}  // namespace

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
        // The wood starts at column 8 and shrinks from the right: width 8 leaves columns 8 to 15,
        // the rest dark.
        const bool wood = x < 8 + doorWidth;
        Rgba c = wood ? Hex(0x8A5A2E) : Hex(0x1A1412);
        if (wood && (x - 8) % 4 == 3) c = Hex(0x6B4424);      // planks
        if (wood && (y == 17 || y == 25)) c = Hex(0x5A5A62);  // iron bands
        p.Set(x, y, c);
      }
    }
    // Columns 20 and 21 are wood only at full width.
    if (doorWidth == 16) p.Rect(20, 21, 2, 2, Hex(0xE8C860));
    p.Rect(2, 30, 28, 2, Hex(0x6E6A64));
    p.Outline(kInk);
    frames.push_back(std::move(p));
  }
  return frames;
}

}  // namespace quillmoor::tools
