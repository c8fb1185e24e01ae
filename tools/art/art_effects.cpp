#include "art_effects.hpp"

#include <cstdlib>

#include "art_hero_parts.hpp"
#include "art_tiles.hpp"

namespace quillmoor::tools {
namespace {

const Rgba kInk = Hex(0x2A1A14);
const Rgba kWhite = Hex(0xFFFFFF);

struct Point {
  int x, y;
};

struct BlowColours {
  Rgba core, mid, edge;
};

// A crescent swept on the left of the picture from top to bottom: pixels between a circle and
// the same circle shifted right, shown while their row lies between `from` and `to`, so the
// pictures show the blow sweeping down and thinning out. All in integers: every machine draws
// the same bytes.
Picture Crescent(const BlowColours& c, int from, int to, int alpha) {
  Picture p(kTileSize, kTileSize);
  auto inside = [](int x, int y, int cx, int r) {
    return (x - cx) * (x - cx) + (y - 16) * (y - 16) <= r * r;
  };
  for (int y = 1; y < 31; ++y) {
    if (y < from || y > to) continue;
    for (int x = 0; x < 17; ++x) {
      if (!inside(x, y, 17, 15) || inside(x, y, 22, 14)) continue;
      // Thickest at the middle row: the core runs along the inner edge.
      const bool core = inside(x, y, 21, 14);
      const bool edge = !inside(x, y, 17, 14);
      Rgba colour = core ? c.core : edge ? c.edge : c.mid;
      colour.a = static_cast<std::uint8_t>(alpha);
      p.Blend(x, y, colour);
    }
  }
  return p;
}

// Five pictures of a blow: it appears, sweeps down, then fades with a few sparks.
std::vector<Picture> BlowFrames(const BlowColours& c) {
  struct Sweep {
    int from, to, alpha;
  };
  const Sweep sweeps[5] = {{1, 9, 255}, {1, 20, 255}, {1, 30, 255}, {10, 30, 200}, {22, 30, 110}};
  std::vector<Picture> frames;
  for (int i = 0; i < 5; ++i) {
    Picture p = Crescent(c, sweeps[i].from, sweeps[i].to, sweeps[i].alpha);
    if (i >= 2) {
      // Sparks thrown off where the blow lands, to the left.
      const int spread = (i - 1) * 2;
      p.Rect(3 - spread / 2, 14 - spread, 2, 2, c.core);
      p.Rect(5 - spread / 2, 19 + spread / 2, 2, 2, c.mid);
      p.Set(1, 16, c.core);
    }
    frames.push_back(std::move(p));
  }
  return frames;
}

// An arrow pointing to the lower left: shaft, head at the bottom left, fletching up right.
Picture DiagonalArrow(Rgba shaft, Rgba head, Rgba feather) {
  Picture p(kTileSize, kTileSize);
  Stroke(p, 26, 5, 9, 22, 2, shaft);
  p.Triangle(3, 28, 6, 18, 13, 25, head);
  p.Line(5, 26, 7, 21, Shade(head, 130));
  p.Triangle(22, 3, 29, 2, 25, 8, feather);
  p.Triangle(24, 9, 29, 2, 30, 9, Shade(feather, 75));
  p.Outline(kInk);
  return p;
}

// A bone lying from the upper right to the lower left, knobbed at both ends.
Picture Bone() {
  Picture p(kTileSize, kTileSize);
  const Rgba bone = Hex(0xF0EAD8), shade = Hex(0xC0B8A0);
  Stroke(p, 22, 9, 9, 22, 3, bone);
  for (const Point end : {Point{23, 6}, Point{25, 9}, Point{6, 22}, Point{9, 25}}) {
    p.Circle(end.x, end.y, 3, bone);
  }
  p.Line(11, 22, 22, 11, shade);
  p.Set(24, 6, kWhite);
  p.Set(6, 21, kWhite);
  p.Outline(kInk);
  return p;
}

// The ball of a speech bubble with its tail pointing down at the speaker, moved by (dx, dy).
void Bubble(Picture& p, int dx, int dy, Rgba rim) {
  p.Rect(6 + dx, 3 + dy, 20, 18, kWhite);
  p.Rect(4 + dx, 5 + dy, 24, 14, kWhite);
  p.Triangle(11 + dx, 20 + dy, 18 + dx, 20 + dy, 12 + dx, 27 + dy, kWhite);
  p.Rect(6 + dx, 19 + dy, 20, 1, Hex(0xD8DCE8));  // the shaded underside
  p.Outline(rim);
}

// "?": a hook and a dot in thick pixels, its top at (x, y).
void QuestionMark(Picture& p, int x, int y, Rgba c) {
  p.Rect(x, y, 7, 3, c);
  p.Rect(x + 5, y + 2, 3, 4, c);
  p.Rect(x + 2, y + 5, 4, 3, c);
  p.Rect(x + 2, y + 8, 3, 2, c);
  p.Rect(x + 2, y + 11, 3, 3, c);
  p.Rect(x - 1, y + 1, 2, 3, c);
}

// "!": a bar and a dot, its top at (x, y).
void ExclamationMark(Picture& p, int x, int y, Rgba c) {
  p.Rect(x, y, 4, 9, c);
  p.Rect(x + 1, y + 9, 2, 1, c);
  p.Rect(x, y + 11, 4, 3, c);
}

// A villager with something to say: the "?" nods in its bubble.
std::vector<Picture> QuestionFrames() {
  const int lift[4] = {0, -1, -2, -1};
  const Rgba colours[4] = {Hex(0x2A6AD8), Hex(0x2A6AD8), Hex(0x4A8AF0), Hex(0x2A6AD8)};
  std::vector<Picture> frames;
  for (int i = 0; i < 4; ++i) {
    Picture p(kTileSize, kTileSize);
    Bubble(p, 0, lift[i], kInk);
    QuestionMark(p, 13, 5 + lift[i], colours[i]);
    frames.push_back(std::move(p));
  }
  return frames;
}

// A monster has seen the player: the bubble shakes and the "!" flashes red and orange.
std::vector<Picture> WhatFrames() {
  const int shake[4] = {0, -1, 0, 1};
  const Rgba colours[4] = {Hex(0xE02A2A), Hex(0xF87A1A), Hex(0xE02A2A), Hex(0xF87A1A)};
  std::vector<Picture> frames;
  for (int i = 0; i < 4; ++i) {
    Picture p(kTileSize, kTileSize);
    Bubble(p, shake[i], 0, Hex(0x8A1A1A));
    ExclamationMark(p, 14 + shake[i], 5, colours[i]);
    frames.push_back(std::move(p));
  }
  return frames;
}

// The mark on the ground under a villager one can talk to: a soft golden ring at its feet.
Picture TalkRing() {
  Picture p(kTileSize, kTileSize);
  auto inEllipse = [](int dx, int dy, int rx, int ry) {
    return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
  };
  for (int y = 0; y < kTileSize; ++y) {
    for (int x = 0; x < kTileSize; ++x) {
      const int dx = x - 16, dy = y - 27;
      if (!inEllipse(dx, dy, 12, 4) || inEllipse(dx, dy, 9, 2)) continue;
      p.Blend(x, y, dy > 0 ? Hex(0xC89A20, 190) : Hex(0xF8D850, 170));
    }
  }
  return p;
}

// The death panel's picture, 64 pixels a side: a tombstone with a cracked heart on grass.
Picture DeathPicture() {
  Picture p(64, 64);
  const Rgba stone = Hex(0x9A96A0), stoneDark = Hex(0x6A6670), grass = Hex(0x4A8A3A);
  p.Ellipse(32, 58, 26, 5, Hex(0x2E5E26));
  // The stone: an arch over a block, shaded down its right side.
  for (int y = 4; y < 58; ++y) {
    for (int x = 14; x < 50; ++x) {
      const bool inArch = (x - 32) * (x - 32) + (y - 22) * (y - 22) <= 18 * 18;
      if (y >= 22 || inArch) p.Set(x, y, x >= 43 ? stoneDark : stone);
    }
  }
  // The heart, split by a crack.
  const Rgba red = Hex(0xD8283A), redDark = Hex(0x9A1828);
  p.Circle(26, 28, 6, red);
  p.Circle(38, 28, 6, red);
  p.Triangle(20, 30, 44, 30, 32, 44, red);
  p.Ellipse(36, 34, 5, 5, redDark);
  p.Line(32, 24, 30, 30, stone);
  p.Line(30, 30, 34, 35, stone);
  p.Line(34, 35, 31, 42, stone);
  p.Rect(23, 25, 3, 2, Hex(0xFFB0B8));
  for (int x = 12; x < 54; x += 3) p.Line(x, 59, x + 1, 54 - (x % 5), grass);
  p.Circle(16, 55, 2, Hex(0xF8F0A0));  // two flowers at the foot
  p.Circle(48, 56, 2, Hex(0xE87AB8));
  p.Outline(kInk);
  return p;
}

// What villagers and monsters give, as the inventory shows it: a wolf's fang on a string.
Picture WolfTooth() {
  Picture p(kTileSize, kTileSize);
  p.Line(9, 6, 16, 11, Hex(0x8A5A2E));  // the string
  p.Line(23, 6, 16, 11, Hex(0x8A5A2E));
  p.Triangle(12, 11, 20, 11, 15, 27, Hex(0xF4F0E0));
  p.Triangle(17, 11, 20, 11, 16, 24, Hex(0xC8C0A8));
  p.Rect(13, 12, 2, 6, kWhite);
  p.Rect(12, 10, 9, 2, Hex(0x6A4424));
  p.Outline(kInk);
  return p;
}

// A sack of flour tied at the neck, a puff of flour above it.
Picture FlourSack() {
  Picture p(kTileSize, kTileSize);
  const Rgba cloth = Hex(0xE8DCB8), shade = Hex(0xC0B08A);
  p.Ellipse(16, 21, 10, 8, cloth);
  p.Ellipse(20, 22, 5, 6, shade);
  p.Triangle(11, 14, 21, 14, 16, 8, cloth);
  p.Rect(12, 12, 9, 2, Hex(0x8A5A2E));  // the cord
  p.Circle(16, 5, 3, Hex(0xFAF8F0));    // flour puffing out
  p.Rect(12, 19, 8, 4, Hex(0xF6F0DC));  // the label
  p.Rect(14, 20, 4, 1, Hex(0xB89A5A));
  p.Outline(kInk);
  return p;
}

// A round honey cake with honey running down and a cherry on top.
Picture HoneyCake() {
  Picture p(kTileSize, kTileSize);
  p.Ellipse(16, 24, 12, 4, Hex(0xA8682A));
  p.Rect(4, 15, 25, 9, Hex(0xD89A48));
  p.Ellipse(16, 15, 12, 4, Hex(0xF2C04A));
  for (const int x : {7, 13, 20, 25}) p.Rect(x, 17, 2, 3 + x % 3, Hex(0xF2C04A));  // drips
  p.Rect(4, 20, 25, 1, Hex(0xB87A32));
  p.Circle(16, 11, 3, Hex(0xD8283A));
  p.Set(15, 10, kWhite);
  p.Line(16, 8, 19, 5, Hex(0x4A7A2A));
  p.Outline(kInk);
  return p;
}

// A horseshoe, open side up for luck, with its nail holes.
Picture Horseshoe() {
  Picture p(kTileSize, kTileSize);
  const Rgba iron = Hex(0x9AA0AA), dark = Hex(0x5A5E68);
  for (int y = 0; y < kTileSize; ++y) {
    for (int x = 0; x < kTileSize; ++x) {
      const int dx = x - 16, dy = y - 14;
      const int d = dx * dx + dy * dy;
      const bool ring = d <= 11 * 11 && d >= 6 * 6 && y >= 14;
      const bool arm = y < 14 && y >= 4 && ((x >= 5 && x <= 10) || (x >= 22 && x <= 27));
      if (ring || arm) p.Set(x, y, y > 20 ? dark : iron);
    }
  }
  for (const Point hole : {Point{7, 8}, Point{25, 8}, Point{8, 16}, Point{24, 16}}) {
    p.Set(hole.x, hole.y, kInk);
  }
  p.Rect(6, 4, 2, 6, Hex(0xD0D4DC));  // the shine
  p.Outline(kInk);
  return p;
}

// A hanging lantern with a warm flame behind its glass: the one the goblins took.
Picture Lantern() {
  Picture p(kTileSize, kTileSize);
  const Rgba brass = Hex(0xC89A3A), dark = Hex(0x8A6420);
  p.Circle(16, 4, 3, brass);  // the ring it hangs from
  p.Set(16, 4, {0, 0, 0, 0});
  p.Triangle(8, 10, 24, 10, 16, 5, brass);  // the roof
  p.Rect(9, 10, 15, 15, dark);              // the frame
  p.Rect(11, 11, 11, 13, Hex(0xFFE8A0));    // the glowing glass
  p.Ellipse(16, 18, 3, 5, Hex(0xFF9A20));   // the flame
  p.Ellipse(16, 19, 1, 3, Hex(0xFFF6D0));
  p.Rect(15, 11, 2, 13, dark);  // the middle bar
  p.Rect(7, 25, 19, 3, brass);  // the base
  p.Outline(kInk);
  return p;
}

// A miner's oil lamp: a squat iron pot with a spout, a hook and a small flame.
Picture MinerLamp() {
  Picture p(kTileSize, kTileSize);
  const Rgba iron = Hex(0x6A6E78), light = Hex(0x9AA0AA);
  p.Ellipse(14, 22, 9, 6, iron);
  p.Rect(5, 20, 19, 3, light);
  p.Triangle(21, 18, 29, 14, 23, 22, iron);  // the spout
  p.Ellipse(28, 11, 2, 3, Hex(0xFF9A20));    // the flame at its tip
  p.Set(28, 11, Hex(0xFFF6D0));
  p.Line(10, 16, 8, 6, iron);  // the hook
  p.Line(8, 6, 12, 4, iron);
  p.Outline(kInk);
  return p;
}

}  // namespace

std::vector<ArtSheet> EffectSheets() {
  return {
      {"Attacks/Blow_yellow", BlowFrames({Hex(0xFFFBE0), Hex(0xF8D040), Hex(0xC88A10)})},
      {"Attacks/Blow_black", BlowFrames({Hex(0x1A1024), Hex(0x3A2A4A), Hex(0xD8D0E8)})},
      {"Attacks/Blow_red", BlowFrames({Hex(0xFFD0C0), Hex(0xE83A2A), Hex(0x7A140C)})},
      {"Attacks/projectile_arrow1", {DiagonalArrow(Hex(0xA87A4A), Hex(0xC8CCD4), Hex(0xE0403A))}},
      {"Attacks/projectile_arrow_bone",
       {DiagonalArrow(Hex(0xD8D0B0), Hex(0xEAE6D4), Hex(0x3A2E3A))}},
      {"Attacks/projectile_rotate_bone", {Bone()}},
      {"Speech/Question", QuestionFrames()},
      {"Speech/What", WhatFrames()},
      {"Interface/talk_ring", {TalkRing()}},
      {"Interface/death", {DeathPicture()}},
      {"Items/wolf_tooth", {WolfTooth()}},
      {"Items/flour_sack", {FlourSack()}},
      {"Items/honey_cake", {HoneyCake()}},
      {"Items/horseshoe", {Horseshoe()}},
      {"Items/lantern", {Lantern()}},
      {"Items/miner_lamp", {MinerLamp()}},
  };
}

}  // namespace quillmoor::tools
