#include "art_interface.hpp"

#include <algorithm>

#include "art_tiles.hpp"

namespace quillmoor::tools {
namespace {

const Rgba kInk = Hex(0x2A1A14);

// Whether a pixel lies in the heart's shape: two lobes over a point.
bool InHeart(int x, int y) {
  auto inCircle = [](int x, int y, int cx, int cy, int r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
  if (inCircle(x, y, 10, 11, 6) || inCircle(x, y, 21, 11, 6)) return true;
  // The lower part narrows evenly from the lobes' width to the point at the bottom.
  if (y < 12 || y > 27) return false;
  const int half = (27 - y) * 11 / 15 + 1;
  return x >= 16 - half && x <= 15 + half;
}

// Which quarter of the heart a pixel is in, in the order they empty: top right, bottom
// right, bottom left, top left.
int QuarterOf(int x, int y) {
  const bool right = x >= 16, bottom = y >= 15;
  if (right) return bottom ? 1 : 0;
  return bottom ? 2 : 3;
}

Picture Heart(int quartersFull) {
  Picture p(kTileSize, kTileSize);
  const Rgba red = Hex(0xE0283A), redDark = Hex(0xA01828), empty = Hex(0x4A3438);
  for (int y = 0; y < kTileSize; ++y) {
    for (int x = 0; x < kTileSize; ++x) {
      if (!InHeart(x, y)) continue;
      const bool full = QuarterOf(x, y) >= 4 - quartersFull;
      const bool shade = y > 20 || x > 24;
      p.Set(x, y, full ? (shade ? redDark : red) : (shade ? Shade(empty, 80) : empty));
    }
  }
  // The shine stays on the top-left lobe whenever it still holds life.
  if (quartersFull > 0) {
    p.Rect(7, 8, 3, 2, Hex(0xFFB0B8));
    p.Set(7, 10, Hex(0xFFB0B8));
  }
  // The line between the quarters, so three quarters and a half read apart at a glance.
  for (int y = 5; y < 28; ++y) {
    if (InHeart(16, y) && quartersFull % 4 != 0) p.Set(16, y, Shade(empty, 60));
  }
  p.Outline(kInk);
  return p;
}

// An ellipse ring on the ground, `thick` pixels wide.
void Ring(Picture& p, int rx, int ry, int thick, Rgba c) {
  for (int y = 0; y < kTileSize; ++y) {
    for (int x = 0; x < kTileSize; ++x) {
      const int dx = x - 16, dy = y - 20;
      const int outer = dx * dx * ry * ry + dy * dy * rx * rx;
      const int irx = rx - thick, iry = ry - thick / 2 - (thick > 1 ? 0 : 1);
      const int inner = dx * dx * iry * iry + dy * dy * irx * irx;
      if (outer <= rx * rx * ry * ry && inner > irx * irx * iry * iry) p.Blend(x, y, c);
    }
  }
}

struct Vec {
  int x, y;
};

Picture Faded(const Picture& p, int alpha) {
  Picture out(p.width(), p.height());
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      Rgba c = p.At(x, y);
      c.a = static_cast<std::uint8_t>(c.a * alpha / 255);
      out.Set(x, y, c);
    }
  }
  return out;
}

// A 24x24 frame with rounded corners: an ink outline, an edge `edge` pixels wide, light along
// its top and left and dark along its bottom and right, round a filled middle.
Picture Framed(Rgba edgeColour, Rgba middle, int edge) {
  constexpr int kSize = 24;
  Picture p(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The corners are cut by a quarter circle of radius 3.
      const int cx = x < 3 ? 3 - x : (x > kSize - 4 ? x - (kSize - 4) : 0);
      const int cy = y < 3 ? 3 - y : (y > kSize - 4 ? y - (kSize - 4) : 0);
      if (cx * cx + cy * cy > 9) continue;
      const int inset = std::min({x, y, kSize - 1 - x, kSize - 1 - y});
      if (inset == 0 || cx * cx + cy * cy > 4) {
        p.Set(x, y, kInk);
      } else if (inset <= edge) {
        // Lit from above: the top of the edge is lighter, its bottom darker.
        const int percent = y <= edge ? 125 : (y >= kSize - 1 - edge ? 75 : 100);
        p.Set(x, y, Shade(edgeColour, percent));
      } else {
        p.Set(x, y, middle);
      }
    }
  }
  return p;
}

}  // namespace

Picture WindowFrame() {
  Picture p = Framed(Hex(0x8A6440), Hex(0x1C1822), 3);
  // Two gold studs at each corner of the edge.
  for (const int x : {2, 21}) {
    for (const int y : {2, 21}) p.Set(x, y, Hex(0xF0C860));
  }
  return p;
}

Picture ButtonFrame() {
  Picture p = Framed(Hex(0x8C6A98), Hex(0x6B4C76), 2);
  p.Rect(4, 3, 16, 1, Hex(0xB898C4));  // the shine along the top
  return p;
}

Picture SlotMarker() {
  return Framed(Hex(0xF0C040), Hex(0xF0C040, 60), 3);
}

Picture MapCell() {
  return Framed(Hex(0x4A4252), Hex(0x2A2630), 1);
}

Picture MapMarker() {
  // A gold ring round the cell with a red pennant in its top-right corner.
  Picture p(kTileSize, kTileSize);
  for (int y = 0; y < kTileSize; ++y) {
    for (int x = 0; x < kTileSize; ++x) {
      const int d = (2 * x - 31) * (2 * x - 31) + (2 * y - 31) * (2 * y - 31);  // 4 x distance²
      if (d <= 30 * 30 && d > 25 * 25) p.Set(x, y, Hex(0xF8D040));
    }
  }
  p.Outline(kInk);
  p.Rect(23, 2, 1, 10, kInk);
  p.Triangle(24, 2, 30, 5, 24, 8, Hex(0xE0283A));
  return p;
}

std::vector<Picture> TargetFrames() {
  // A golden ring on the ground with a marker dropping onto the cell: it lands over the
  // first two pictures, then the last two alternate as a gentle pulse.
  struct Step {
    int rx, arrowY, alpha;
  };
  const Step steps[4] = {{5, 4, 255}, {8, 8, 255}, {11, 11, 235}, {13, 10, 190}};
  std::vector<Picture> frames;
  for (const Step& s : steps) {
    Picture p(kTileSize, kTileSize);
    Ring(p, s.rx + 1, s.rx / 2 + 1, 3, Hex(0x6A4A10, static_cast<std::uint8_t>(s.alpha * 2 / 3)));
    Ring(p, s.rx, s.rx / 2, 2, Hex(0xF8D040, static_cast<std::uint8_t>(s.alpha)));
    p.Ellipse(16, 20, 2, 1, Hex(0xFFF0A0, static_cast<std::uint8_t>(s.alpha)));
    Picture arrow(kTileSize, kTileSize);
    arrow.Triangle(12, s.arrowY, 20, s.arrowY, 16, s.arrowY + 5, Hex(0xF8D040));
    arrow.Rect(14, s.arrowY - 3, 4, 3, Hex(0xF8D040));
    arrow.Rect(14, s.arrowY - 3, 1, 4, Hex(0xFFF4C0));
    arrow.Outline(kInk);
    p.Draw(arrow, 0, 0);
    frames.push_back(std::move(p));
  }
  return frames;
}

std::vector<Picture> HeartFrames() {
  std::vector<Picture> frames;
  for (const int quarters : {4, 3, 2, 1, 0}) frames.push_back(Heart(quarters));
  return frames;
}

Picture PotionIcon() {
  // A round flask of red potion with a cork, a shine and a label of light.
  Picture p(kTileSize, kTileSize);
  const Rgba glass = Hex(0xCFE6F0), potion = Hex(0xD8304A), potionDark = Hex(0x9A1E34);
  p.Rect(13, 4, 6, 4, Hex(0xA87A4A));  // the cork
  p.Rect(13, 4, 6, 1, Hex(0xC89A6A));
  p.Rect(12, 8, 8, 6, glass);  // the neck
  p.Circle(16, 20, 9, glass);
  p.Circle(16, 21, 8, potion);
  p.Rect(9, 14, 15, 3, glass);  // the air above the potion
  p.Ellipse(19, 24, 4, 3, potionDark);
  p.Rect(10, 16, 13, 1, Hex(0xF07088));      // the surface
  p.Rect(10, 18, 2, 5, Hex(0xFFFFFF, 200));  // the shine on the glass
  p.Rect(11, 17, 1, 1, Hex(0xFFFFFF, 200));
  p.Rect(14, 9, 1, 4, Hex(0xFFFFFF, 180));
  p.Outline(kInk);
  return p;
}

Picture CoinIcon() {
  // A gold coin with a raised rim and a star struck in the middle.
  Picture p(kTileSize, kTileSize);
  const Rgba gold = Hex(0xF0C030), goldDark = Hex(0xB88A18), goldLight = Hex(0xFFE888);
  p.Circle(16, 16, 11, goldDark);
  p.Circle(15, 15, 10, gold);
  p.Circle(16, 16, 7, goldDark);
  p.Circle(15, 15, 7, gold);
  p.Rect(14, 10, 3, 11, goldDark);  // the star, as a cross with corners
  p.Rect(10, 14, 11, 3, goldDark);
  p.Rect(14, 10, 2, 10, goldLight);
  p.Rect(10, 14, 10, 2, goldLight);
  p.Rect(8, 9, 2, 3, Hex(0xFFFFFF));  // the shine
  p.Outline(kInk);
  return p;
}

std::vector<Picture> CloudFrames() {
  // Five puffs: the dust grows from a tight ball and thins out as it spreads. Each puff is
  // drawn opaque and then faded as a whole, so its overlapping lobes do not show as seams.
  struct Step {
    int r, alpha;
  };
  const Step steps[5] = {{3, 240}, {5, 220}, {7, 180}, {8, 120}, {9, 60}};
  std::vector<Picture> frames;
  for (const Step& s : steps) {
    Picture puff(kTileSize, kTileSize);
    const int spread = s.r * 2 / 3, lobe = s.r * 2 / 3 + 1;
    const Vec lobes[3] = {{-spread, 0}, {spread, 0}, {0, -2}};
    for (const Vec& l : lobes) puff.Circle(16 + l.x, 22 + l.y, lobe + 1, Hex(0xB8AC98));
    for (const Vec& l : lobes) puff.Circle(16 + l.x, 21 + l.y, lobe, Hex(0xE6DED0));
    for (const Vec& l : lobes) puff.Circle(15 + l.x, 20 + l.y, lobe / 2, Hex(0xF8F4EC));
    frames.push_back(Faded(puff, s.alpha));
  }
  return frames;
}

}  // namespace quillmoor::tools
