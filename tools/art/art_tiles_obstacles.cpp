// Obstacle tiles: what the player cannot walk through. Trees, rocks, fences and houses stand on
// a transparent background, so the ground under them shows; water, lava, walls fill the cell.

#include <algorithm>
#include <array>
#include <cstdlib>

#include "art_tiles.hpp"

namespace quillmoor::tools {
namespace {

// Builds obstacle tiles out of simple shapes laid one over another, so a later stroke hides an
// earlier one and the order inside a painter is part of the picture. Coordinates are written for a
// cell 32 pixels square. The painters share fixed colours but keep no state between calls; what
// varies comes from the random source passed in, so adding, dropping or reordering a draw changes
// what follows it in that tile. Helpers take a place, size or colour and serve several painters,
// and the tables at the end tie tile names to painters for callers to look up and run.
const Rgba kOutline = Hex(0x2A1E16);
const Rgba kWood = Hex(0x9A6A3A);
const Rgba kPlaster = Hex(0xE8DCC0);
const Rgba kTimber = Hex(0x6B4A2B);
const Rgba kStone = Hex(0x8E8E96);

void Lava(Picture& p, ArtRandom& r) {
  LavaTexture(p, r, Hex(0xD8451B));
}
void Water(Picture& p, ArtRandom& r) {
  WaterTexture(p, r, Hex(0x2F7FD0));
}

// The open water of a frozen lake: dark and cold, floes of ice drifting on it.
void IceWater(Picture& p, ArtRandom& r) {
  WaterTexture(p, r, Hex(0x1C4A66));
  for (int i = 0; i < 3; ++i) {
    const int x = r.Below(32);
    const int y = r.Below(32);
    const int rx = r.Between(2, 4);
    // The shadow goes down first, one pixel right and below, so that the floe covers most of it
    // and leaves a dark lower edge. The floe's centre may lie right at the border, so parts of it
    // can fall outside the cell.
    p.Ellipse(x + 1, y + 1, rx, 1, Hex(0x0E2A3C));
    p.Ellipse(x, y, rx, 1, Hex(0xD6ECF4));
    p.Set(x - rx + 1, y - 1, Hex(0xFFFFFF));
  }
}

void Hole(Picture& p, ArtRandom& r) {
  p.Fill(Hex(0x161114));
  // The far wall of the pit shows along the top.
  for (int y = 0; y < 7; ++y) p.Rect(0, y, 32, 1, Shade(Hex(0x5A3E2A), 100 - y * 12));
  p.Noise(r, {Hex(0x000000, 60)}, 15);
  p.Speckle(r, Hex(0x2A2026), 6, 2);
}

// Depth comes from three ellipses whose centres sink while they shrink. Their top edges lie at
// rows 5, 8 and 13 but their bottom edges at 29, 28 and 27, so the far wall shows wide and the
// near one as a thin rim. Nothing fills the cell, so the corners stay clear.
void Hole2(Picture& p, ArtRandom& r) {
  p.Ellipse(16, 17, 14, 12, Hex(0x4A3323));
  p.Ellipse(16, 18, 12, 10, Hex(0x201816));
  p.Ellipse(16, 20, 10, 7, Hex(0x0E0B0C));
  p.Noise(r, {Hex(0x000000, 30)}, 8);
  p.Outline(Hex(0x2E2016, 200));
}

// A castle wall's face, under its top or under more wall.
void CastleWallFace(Picture& p, ArtRandom& r) {
  Bricks(p, r, 0, 32, kStone, Hex(0x4F4F55));
}

// The top of a castle wall: the coping stones' pale upper side, then the face below.
void CastleWall(Picture& p, ArtRandom& r) {
  // The bricks take 24 rows from row 8. The coping above has rows 0 to 6 and its shadow row 7, so
  // the three parts meet without a gap; a change to one height must be matched in the others.
  Bricks(p, r, 8, 24, kStone, Hex(0x4F4F55));
  p.Rect(0, 0, 32, 7, Hex(0xB4B4BC));
  for (int x = 0; x < 32; x += 8) {
    p.Rect(x, 0, 1, 7, Hex(0x8A8A92));
    p.Rect(x + 1, 1, 6, 1, Hex(0xCCCCD4));
  }
  p.Rect(0, 7, 32, 1, Hex(0x3A3A40));  // the coping's shadow on the face
}

void CastleWall2Face(Picture& p, ArtRandom& r) {
  Bricks(p, r, 0, 32, Hex(0x6E6E78), Hex(0x3E3E44));
}

void CastleWall2(Picture& p, ArtRandom& r) {
  Bricks(p, r, 6, 26, Hex(0x6E6E78), Hex(0x3E3E44));
  // Battlements along the top.
  for (int x = 0; x < 32; x += 10) {
    p.Rect(x, 0, 6, 7, Hex(0x6E6E78));
    p.Rect(x, 0, 6, 1, Hex(0x8A8A94));
    p.Rect(x + 5, 1, 1, 6, Hex(0x4E4E56));
  }
  p.Rect(0, 6, 32, 1, Hex(0x3E3E44));
}

// The front of a house: the eaves of its red roof, a timber beam, white plaster between posts
// with a shuttered window, on a footing of stones. It runs on along a row of cells.
void HouseWall(Picture& p, ArtRandom& r) {
  const Rgba roof = Hex(0xB4452E);
  p.Rect(0, 0, 32, 7, roof);
  for (int x = 0; x < 32; x += 4) {
    // The rounds reach down to row 7, so the beam has to be laid after them to cut their lower
    // ends off level.
    p.Ellipse(x + 2, 5, 2, 2, Shade(roof, 112));  // the rounded ends of the roof tiles
    p.Rect(x, 0, 1, 5, Shade(roof, 80));
  }
  p.Rect(0, 7, 32, 2, kTimber);
  p.Rect(0, 9, 32, 17, kPlaster);
  p.Noise(r, {Shade(kPlaster, 95)}, 20);
  p.Rect(0, 9, 32, 1, Hex(0x000000, 60));  // the eaves' shadow
  p.Rect(0, 9, 2, 17, kTimber);
  p.Rect(30, 9, 2, 17, kTimber);
  // Painted from the back forward: frame, glass, glint, bars, then the shutters. The shutters
  // cover the frame's side columns, 9 to 11 and 20 to 22, so the brown frame is left showing above
  // and below the glass.
  p.Rect(9, 12, 14, 10, Hex(0x5A3E26));  // the window's frame and its shutters
  p.Rect(12, 13, 8, 8, Hex(0x6AA8D8));
  p.Rect(12, 13, 3, 2, Hex(0xC8E4F4));
  p.Rect(15, 13, 2, 8, Hex(0x5A3E26));
  p.Rect(12, 16, 8, 1, Hex(0x5A3E26));
  p.Rect(9, 12, 3, 10, Hex(0x3A7A4A));
  p.Rect(20, 12, 3, 10, Hex(0x3A7A4A));
  p.Rect(9, 22, 14, 1, Hex(0x8A6A4A));  // the sill
  // Starting at -4 lets a partial stone cover the left border. The lower course is shifted 4
  // pixels, half a stone's step, so its joints do not line up with those above. One random tone
  // serves both stones of a pass.
  for (int x = -4, row = 0; x < 32; x += 8, ++row) {
    const Rgba c = Shade(kStone, r.Between(90, 110));
    p.Rect(x + 1, 26, 7, 3, c);
    p.Rect(x + 5, 29, 7, 3, Shade(c, 92));
  }
  p.Rect(0, 26, 32, 1, Hex(0x4A4A50));
}

void HouseWallSmall(Picture& p, ArtRandom&) {
  p.Rect(0, 16, 32, 16, kPlaster);
  p.Rect(0, 14, 32, 3, kTimber);
  p.Rect(0, 29, 32, 3, kTimber);
  // The studs are 12 rows tall from row 17, which just fills the space between the upper beam,
  // ending at row 16, and the lower one, starting at 29. Their step of 8 divides 32, so the
  // spacing carries on into the next cell.
  for (int x = 0; x < 32; x += 8) p.Rect(x, 17, 2, 12, Shade(kTimber, 110));
  p.Rect(0, 13, 32, 1, Shade(kTimber, 70));
}

void Forest1(Picture& p, ArtRandom&) {
  Tree(p, 16, 11, 10, Hex(0x2F8A3A));
}

void Forest2(Picture& p, ArtRandom&) {
  Tree(p, 9, 8, 7, Hex(0x2F8A3A));
  Tree(p, 22, 14, 7, Hex(0x3A9642));
}

// Three tiers of needles are stacked from the top down, each wider than the last, with a dark
// triangle one pixel larger behind it as an edge and a lighter one on its left half. The trunk is
// painted before them so the boughs hang in front. Since the last tier is 11 pixels to either side
// with its edge, two pines in one cell overlap.
void Pine(Picture& p, int cx, int top, int height, Rgba needles) {
  SoftShadow(p, cx + 1, top + height, height / 3, 2);
  p.Rect(cx - 1, top + height - 4, 3, 5, Hex(0x5C3A20));
  for (int layer = 0; layer < 3; ++layer) {
    // The product is taken before the division, which keeps the rounding small: at height 26 the
    // tiers start 0, 6 and 13 rows down. Each is 26 / 3 = 8 rows deep, more than the steps between
    // them, so the tiers overlap and no gap opens.
    const int y = top + layer * height / 4;
    const int half = 4 + layer * 3;
    p.Triangle(cx, y, cx - half - 1, y + height / 3 + 1, cx + half + 1, y + height / 3 + 1,
               Shade(needles, 55));
    p.Triangle(cx, y + 1, cx - half, y + height / 3, cx + half, y + height / 3, needles);
    p.Triangle(cx, y + 2, cx - half / 2, y + height / 3 - 1, cx, y + height / 3 - 1,
               Shade(needles, 120));
  }
}

// The dark forest: firs so close that their boughs meet, and old oaks in their shade.
void ForestDark1(Picture& p, ArtRandom& r) {
  Pine(p, 16, 0, 31, Hex(0x1C4630));
  for (int i = 0; i < 6; ++i) {
    const int x = r.Between(8, 24);
    const int y = r.Between(8, 26);
    p.Set(x, y, Hex(0x10281C));
  }
  p.Outline(Hex(0x0C1A12, 200));
}

void ForestDark2(Picture& p, ArtRandom&) {
  Pine(p, 9, 1, 26, Hex(0x1A402C));
  Pine(p, 22, 4, 27, Hex(0x214E36));
  p.Outline(Hex(0x0C1A12, 200));
}

void ForestDark3(Picture& p, ArtRandom& r) {
  Tree(p, 16, 12, 12, Hex(0x244A26));
  for (int i = 0; i < 8; ++i) {
    const int x = r.Between(7, 25);
    const int y = r.Between(3, 21);
    p.Rect(x, y, 2, 1, Hex(0x17331A));
  }
  p.Outline(Hex(0x0C1A12, 200));
}

void Forest3(Picture& p, ArtRandom&) {
  Pine(p, 16, 2, 26, Hex(0x2A6B3A));
}

void Forest4(Picture& p, ArtRandom& r) {
  const Rgba leaves = Hex(0x3F9A45);
  SoftShadow(p, 16, 26, 13, 4);
  // The two side clumps come first and the larger middle one last. Its dark ring, one pixel wider
  // than its leaves, then falls across the others and keeps the three clumps apart to the eye.
  for (const auto [x, y, radius] :
       {std::array{8, 20, 7}, std::array{24, 20, 7}, std::array{16, 14, 9}}) {
    p.Circle(x, y, radius + 1, Shade(leaves, 55));
    p.Circle(x, y, radius, leaves);
    p.Circle(x - 2, y - 2, radius / 2, Shade(leaves, 120));
  }
  for (int i = 0; i < 5; ++i) {
    // The two draws are separate declarators, so x is drawn before y. Moved into the arguments of
    // a call, their order would be left to the compiler and the tile could differ between builds.
    const int x = r.Between(6, 26), y = r.Between(10, 24);
    p.Set(x, y, Hex(0xF2E96A));
  }
}

void Forest5(Picture& p, ArtRandom& r) {
  Tree(p, 16, 11, 10, Hex(0x4A9A3C));
  for (int i = 0; i < 6; ++i) {
    const int x = r.Between(9, 23), y = r.Between(4, 17);
    p.Rect(x, y, 2, 2, Hex(0xD8322A));
    p.Set(x, y, Hex(0xFF8A7A));
  }
}

// The branches hang at fixed distances from the top and do not scale with the height. The lowest
// leaves the trunk 9 rows down, so a tree must be taller than that; callers pass 16 to 22. The
// twigs start on the branches, as at cx - 4, y + 3, so moving a branch means moving its twig too.
void DeadTree(Picture& p, int cx, int bottom, int height, Rgba bark) {
  SoftShadow(p, cx + 1, bottom, 6, 2);
  p.Rect(cx - 1, bottom - height, 3, height, bark);
  p.Rect(cx + 1, bottom - height, 1, height, Shade(bark, 70));
  const int y = bottom - height;
  p.Line(cx, y + 6, cx - 7, y + 1, bark);
  p.Line(cx - 4, y + 3, cx - 6, y - 1, bark);
  p.Line(cx, y + 9, cx + 8, y + 4, bark);
  p.Line(cx + 5, y + 6, cx + 7, y + 1, bark);
  p.Line(cx, y + 1, cx + 2, y - 2, bark);
}

void ForestDead1(Picture& p, ArtRandom&) {
  DeadTree(p, 16, 29, 22, Hex(0x6E5A48));
  p.Outline(Hex(0x3A2E24, 180));
}

void ForestDead2(Picture& p, ArtRandom&) {
  DeadTree(p, 10, 27, 16, Hex(0x5E4E40));
  DeadTree(p, 23, 30, 20, Hex(0x756150));
  p.Outline(Hex(0x3A2E24, 180));
}

void ForestDead3(Picture& p, ArtRandom& r) {
  // A broken stump with its rings showing.
  SoftShadow(p, 17, 26, 11, 3);
  p.Rect(8, 14, 17, 12, Hex(0x6E5A48));
  p.Rect(20, 14, 5, 12, Hex(0x574536));
  // The cut face spans columns 8 to 24, as wide as the trunk, and so hides its flat upper edge.
  // The splinter is painted after the rings because it stands in front of them.
  p.Ellipse(16, 14, 8, 4, Hex(0xB59A72));
  p.Ellipse(16, 14, 5, 2, Hex(0x9C8160));
  p.Ellipse(16, 14, 2, 1, Hex(0xB59A72));
  p.Triangle(9, 14, 12, 7, 14, 14, Hex(0x6E5A48));
  for (int i = 0; i < 4; ++i) {
    const int x = r.Between(9, 23);
    p.Line(x, 18, x, 25, Hex(0x4E3E30));
  }
  p.Outline(Hex(0x3A2E24, 180));
}

void ForestDead4(Picture& p, ArtRandom&) {
  // A fallen log.
  SoftShadow(p, 16, 24, 14, 3);
  p.Rect(3, 14, 26, 9, Hex(0x6E5A48));
  p.Rect(3, 14, 26, 2, Hex(0x8A735C));
  p.Rect(3, 21, 26, 2, Hex(0x4E3E30));
  // The sawn end is as tall as the log, rows 14 to 22, and is centred on its last column, so it
  // rounds off the square end.
  p.Ellipse(28, 18, 3, 4, Hex(0xB59A72));
  p.Ellipse(28, 18, 1, 2, Hex(0x9C8160));
  p.Line(12, 14, 10, 9, Hex(0x6E5A48));
  p.Outline(Hex(0x3A2E24, 180));
}

void ForestFall1(Picture& p, ArtRandom&) {
  Tree(p, 16, 11, 10, Hex(0xD9822B));
}

void ForestFall2(Picture& p, ArtRandom&) {
  Tree(p, 10, 8, 7, Hex(0xC0392B));
  Tree(p, 22, 14, 7, Hex(0xE0A030));
}

// Layers a dark rim, the body, a shaded patch low on the right and a highlight high on the left,
// all scaled from the radii. With cx 16 and rx 12 the patch is centred at 19 with radius 9, so its
// right end falls at 28, the same column as the body's.
void Boulder(Picture& p, int cx, int cy, int rx, int ry) {
  SoftShadow(p, cx + 1, cy + ry, rx, ry / 3 + 1);
  p.Ellipse(cx, cy, rx + 1, ry + 1, Hex(0x45444A));
  p.Ellipse(cx, cy, rx, ry, Hex(0x8A8A8E));
  p.Ellipse(cx + rx / 4, cy + ry / 3, rx * 3 / 4, ry * 2 / 3, Hex(0x707076));
  p.Ellipse(cx - rx / 3, cy - ry / 3, rx / 3, ry / 3, Hex(0xB4B4B8));
}

void Rocks1(Picture& p, ArtRandom&) {
  Boulder(p, 16, 16, 12, 10);
}

void Rocks2(Picture& p, ArtRandom&) {
  Boulder(p, 10, 20, 7, 6);
  Boulder(p, 22, 22, 6, 5);
  Boulder(p, 17, 11, 6, 5);
}

// A house seen from the front: a roof over a wall with a door and a window.
void House(Picture& p, Rgba roof, Rgba wall) {
  SoftShadow(p, 16, 30, 14, 2);
  p.Rect(4, 16, 24, 14, wall);
  p.Rect(4, 28, 24, 2, Shade(wall, 80));
  p.Rect(13, 20, 6, 10, Hex(0x6B4424));
  p.Rect(17, 25, 1, 1, Hex(0xE8C860));
  p.Rect(6, 19, 5, 5, Hex(0x4A6C8E));
  // The bars are painted in the wall's colour over the glass, which splits the window into panes.
  p.Rect(8, 19, 1, 5, wall);
  p.Rect(6, 21, 5, 1, wall);
  p.Rect(21, 19, 5, 5, Hex(0x4A6C8E));
  p.Rect(23, 19, 1, 5, wall);
  p.Rect(21, 21, 5, 1, wall);
  p.Triangle(16, 2, 1, 17, 31, 17, roof);
  p.Triangle(16, 2, 1, 17, 16, 17, Shade(roof, 115));
  // The roof falls one row for each pixel sideways from its peak at row 2, so at row y it is y - 2
  // wide to either side. The course at row 6 runs from 12 to 20 and the one at 15 from 3 to 29,
  // ending on the slope.
  for (int y = 6; y < 17; y += 3) p.Line(16 - (y - 2), y, 16 + (y - 2), y, Shade(roof, 80));
  p.Rect(1, 16, 30, 2, Shade(roof, 65));
  // Painted after the roof because it stands in front of the slope. The roof's edge is at row 10
  // in the chimney's last column, 24, and the chimney reaches that row, so no gap shows beneath
  // it.
  p.Rect(21, 4, 4, 7, Hex(0x7A6A60));
  p.Outline(kOutline);
}

void House1(Picture& p, ArtRandom&) {
  House(p, Hex(0xB83A2E), kPlaster);
}
void House2(Picture& p, ArtRandom&) {
  House(p, Hex(0x3A5FB8), Hex(0xF0E6D2));
}
void House3(Picture& p, ArtRandom&) {
  House(p, Hex(0x7A4A2A), Hex(0xD8C8A8));
}
void House4(Picture& p, ArtRandom&) {
  House(p, Hex(0x3F8A4A), kPlaster);
}
void House5(Picture& p, ArtRandom&) {
  House(p, Hex(0x5A5F6B), Hex(0xC8C0B0));
}
void House6(Picture& p, ArtRandom&) {
  House(p, Hex(0xD9772B), Hex(0xF2E8D0));
}
void House7(Picture& p, ArtRandom&) {
  House(p, Hex(0x7A4A9A), kPlaster);
}
void House8(Picture& p, ArtRandom&) {
  House(p, Hex(0xC9A24A), Hex(0xB89A72));
}

void Cabin(Picture& p, ArtRandom&) {
  SoftShadow(p, 16, 30, 14, 2);
  for (int y = 17; y < 30; y += 3) {
    p.Rect(3, y, 26, 3, kWood);
    p.Rect(3, y + 2, 26, 1, Shade(kWood, 70));
    p.Rect(2, y, 2, 3, Hex(0xB58A5A));
    p.Rect(28, y, 2, 3, Hex(0xB58A5A));
  }
  p.Rect(13, 21, 6, 9, Hex(0x4A2E18));
  p.Triangle(16, 4, 0, 18, 32, 18, Hex(0x5A3A22));
  // Being smaller, the lighter triangle leaves the darker one showing around it as the roof's
  // edge.
  p.Triangle(16, 6, 4, 16, 28, 16, Hex(0x6E4A2C));
  p.Outline(kOutline);
}

void Culture1(Picture& p, ArtRandom& r) {
  // Wheat: rows of golden stalks.
  for (int row = 0; row < 4; ++row) {
    for (int x = 1; x < 32; x += 3) {
      // The feet stand at rows 7, 15, 23 and 31, and the ears start 8 rows higher. The ears of one
      // row therefore cover the feet of the row behind, which is why the rows are painted from the
      // top down. In the first row the ears begin at -1 and lose their top line.
      const int y = row * 8 + 7;
      const int lean = r.Between(-1, 1);
      p.Line(x, y, x + lean, y - 6, Hex(0xC9A23A));
      p.Rect(x + lean - 1, y - 8, 2, 3, Hex(0xF0D870));
    }
  }
}

void Culture2(Picture& p, ArtRandom& r) {
  // Corn: tall green plants with yellow cobs.
  for (int x = 3; x < 32; x += 7) {
    const int top = r.Between(1, 4);
    // Taking top off the height keeps the foot at row 29 however tall the plant is: 29 rows from
    // row 1, or 26 from row 4.
    p.Rect(x, top, 2, 30 - top, Hex(0x3F8A32));
    p.Line(x, 12, x - 4, 8, Hex(0x56A83F));
    p.Line(x + 1, 18, x + 5, 14, Hex(0x56A83F));
    p.Line(x, 24, x - 4, 20, Hex(0x56A83F));
    p.Rect(x + 2, 14, 2, 5, Hex(0xF0C83A));
  }
}

void Poison(Picture& p, ArtRandom& r) {
  p.Fill(Hex(0x5D3A7A));
  p.Noise(r, {Hex(0x51306C), Hex(0x6A4688), Hex(0x4A6A2A, 120)}, 35);
  for (int i = 0; i < 6; ++i) {
    const int x = r.Below(32), y = r.Below(32), radius = r.Between(1, 3);
    p.Circle(x, y, radius, Hex(0x9A6ACB));
    // The glint moves with the bubble's size: at radius 3 it sits one pixel up and left, while at
    // radius 1 the halves round to 0 and it lands on the centre.
    p.Set(x - radius / 2, y - radius / 2, Hex(0xE0C8FF));
  }
}

// A face of broken rock: stones of irregular shapes and tones, the cracks between them dark,
// each stone lit along its upper side. The pattern wraps, so the face runs on in both ways.
void RockFace(Picture& p, ArtRandom& r, Rgba rock) {
  constexpr int kStones = 10;
  struct Seed {
    int x, y, tone;
  };
  Seed seeds[kStones];
  // Seeds spread over rows, so the stones lie in ledges.
  for (int i = 0; i < kStones; ++i) {
    // The rows start at 0, 3, 6, 9, 12, 16 and so on to 28, plus up to 2, so a seed stays inside
    // the cell. A braced list is evaluated from left to right, which fixes the order of the three
    // draws.
    seeds[i] = {r.Below(32), i * 32 / kStones + r.Between(0, 2), r.Between(82, 114)};
  }
  // The distance between two points of the wrapping picture, squared, stretched sideways so
  // the stones lie in rough ledges.
  const auto distance = [](int ax, int ay, int bx, int by) {
    int dx = std::abs(ax - bx), dy = std::abs(ay - by);
    // Takes the shorter way round: columns 1 and 30 are 29 apart directly but 3 across the border.
    // With the weight of 6, two rows down cost 24, about as much as five columns across at 25, and
    // this makes the stones wide and low.
    dx = std::min(dx, 32 - dx);
    dy = std::min(dy, 32 - dy);
    return dx * dx + 6 * dy * dy;
  };
  std::array<int, std::size_t{32} * 32> owner{};
  // The stone that owns a pixel; y wraps around.
  const auto stone = [&owner](int x, int y) -> int& {
    // Adding 32 first keeps the remainder from going negative: row -1 becomes 31 and row -2
    // becomes 30. x is not wrapped, so it must already be within 0 to 31.
    return owner[static_cast<std::size_t>((y + 32) % 32) * 32 + static_cast<std::size_t>(x)];
  };
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // The starting value has to exceed any real distance. The largest possible is 16 across and
      // 16 down, 256 + 6 * 256 = 1792.
      int best = 0, first = 1 << 20, second = 1 << 20;
      for (int i = 0; i < kStones; ++i) {
        const int d = distance(x, y, seeds[i].x, seeds[i].y);
        if (d < first) {
          second = first;
          first = d;
          best = i;
        } else if (d < second) {
          second = d;
        }
      }
      stone(x, y) = best;
      // Near the line between two stones the two distances are almost equal. For seeds on one row
      // 10 columns apart the gap is 0 midway and 20 one column off, so the crack is a single
      // column; for seeds closer together the band grows wider.
      const bool crack = second - first < 20;
      p.Set(x, y, crack ? Shade(rock, 55) : Shade(rock, seeds[best].tone));
    }
  }
  // Light from above: a stone's top rim is lighter, its bottom rim darker.
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const int here = stone(x, y);
      const int up = stone(x, y - 1);
      const int down = stone(x, y + 1);
      // Cracks are recognised by their colour, which works because the stones' own tones start at
      // 82, well above 55. Lowering that range to 55 would leave some stones unlit.
      if (p.At(x, y) == Shade(rock, 55)) continue;
      const int up2 = stone(x, y - 2);
      const int down2 = stone(x, y + 2);
      // The order decides where several tests hold: the touching row beats the one two away, and
      // light from the top beats shade from below. A stone of tone 100 gets 126 or 112 under its
      // upper edge and 74 or 86 above its lower one.
      if (down2 != here) p.Set(x, y, Shade(rock, seeds[here].tone - 14));
      if (down != here) p.Set(x, y, Shade(rock, seeds[here].tone - 26));
      if (up2 != here) p.Set(x, y, Shade(rock, seeds[here].tone + 12));
      if (up != here) p.Set(x, y, Shade(rock, seeds[here].tone + 26));
    }
  }
  p.Speckle(r, Shade(rock, 70), 5);
}

// The top of a cliff: its brink (grass or a pale stone rim) over the rock face, with a ragged
// lower edge and a shadow under it.
void CliffTop(Picture& p, ArtRandom& r, Rgba rock, Rgba brink) {
  RockFace(p, r, rock);
  for (int x = 0; x < 32; ++x) {
    // The ragged edge depends on the column alone, so it uses no random draws and is the same on
    // every cliff. The depth runs from 5 to 8: column 0 gives 5, column 1 gets 2 more for 7,
    // column 3 gets 1 more for 6, and column 21 gets both.
    const int edge = 5 + ((x * 7 + 3) % 5 == 0 ? 2 : 0) + ((x / 3) % 3 == 1 ? 1 : 0);
    p.Rect(x, 0, 1, edge, brink);
    p.Set(x, 0, Shade(brink, 112));
    p.Set(x, edge, Hex(0x000000, 120));
    p.Set(x, edge + 1, Hex(0x000000, 60));
  }
  p.Speckle(r, Shade(brink, 80), 6);
}

void UpHillFace(Picture& p, ArtRandom& r) {
  RockFace(p, r, Hex(0x8A7560));
}
void UpHill(Picture& p, ArtRandom& r) {
  // The rock colour matches the one in UpHillFace, so a cliff keeps its colour down through the
  // cells stacked under it. Change both together.
  CliffTop(p, r, Hex(0x8A7560), Hex(0x5AA53C));
  for (const int x : {4, 13, 25}) GrassTuft(p, x, 8, Hex(0x3F8A2E), Hex(0x7CC95A));
}
void UpHillGenericFace(Picture& p, ArtRandom& r) {
  RockFace(p, r, Hex(0x7D7A78));
}
void UpHillGeneric(Picture& p, ArtRandom& r) {
  CliffTop(p, r, Hex(0x7D7A78), Hex(0xB2AEA6));
}

// Posts and rails: a fence tiles along a row.
void FenceOf(Picture& p, int top, int rails) {
  const Rgba post = Hex(0x8A5A2E), rail = Hex(0xA8743E);
  for (int i = 0; i < rails; ++i) {
    const int y = top + 4 + i * 7;
    p.Rect(0, y, 32, 3, rail);
    p.Rect(0, y + 2, 32, 1, Shade(rail, 70));
  }
  for (const int x : {4, 20}) {
    p.Rect(x, top, 4, 28 - top + 2, post);
    p.Rect(x, top, 4, 1, Shade(post, 130));
    p.Rect(x + 3, top + 1, 1, 28 - top + 1, Shade(post, 70));
  }
  p.Rect(0, 30, 32, 1, Hex(0x000000, 50));
}

void Fence(Picture& p, ArtRandom&) {
  FenceOf(p, 6, 3);
  p.Outline(Hex(0x3A2616, 200));
}

void FenceSmall(Picture& p, ArtRandom&) {
  FenceOf(p, 18, 1);
  p.Outline(Hex(0x3A2616, 200));
}

void StoneWall(Picture& p, ArtRandom& r) {
  p.Fill(Hex(0x3E3C3A));
  for (int y = 0; y < 32; y += 8) {
    // Odd rows start 5 pixels to the left, off the cell, so the joints of neighbouring rows are
    // less likely to line up. The extra pixel added to each width lets the dark fill show between
    // stones.
    int x = -((y / 8) % 2) * 5;
    while (x < 32) {
      const int w = r.Between(7, 11);
      const Rgba c = Shade(Hex(0x9A968E), r.Between(85, 110));
      p.Ellipse(x + w / 2, y + 4, w / 2, 3, c);
      p.Ellipse(x + w / 2 - 1, y + 3, w / 3, 1, Shade(c, 120));
      x += w + 1;
    }
  }
}

void WoodWall(Picture& p, ArtRandom& r) {
  // A palisade of pointed logs.
  for (int x = 0; x < 32; x += 6) {
    const Rgba c = Shade(kWood, r.Between(88, 108));
    p.Rect(x, 6, 5, 26, c);
    p.Triangle(x, 6, x + 2, 1, x + 4, 6, c);
    p.Rect(x + 4, 4, 1, 28, Shade(c, 70));
    p.Rect(x + 1, 7, 1, 24, Shade(c, 120));
  }
  // Laid after the logs, so that the crossbeam runs over them and ties them together.
  p.Rect(0, 20, 32, 2, Hex(0x5C3A20));
  p.Outline(Hex(0x3A2616, 200));
}

void Planks(Picture& p, ArtRandom& r, int top) {
  // From top 17 three boards of 5 rows end exactly at the bottom; from top 0 the seventh starts at
  // row 30 and shows just 2 rows.
  for (int y = top; y < 32; y += 5) {
    const Rgba c = Shade(kWood, r.Between(88, 108));
    p.Rect(0, y, 32, 5, c);
    p.Rect(0, y + 4, 32, 1, Shade(c, 65));
    p.Rect(0, y, 32, 1, Shade(c, 115));
    // Drawing at most 12 keeps the second nail, 16 further on, at column 28 or less.
    const int nail = r.Between(3, 12);
    p.Set(nail, y + 2, Hex(0x404040));
    p.Set(nail + 16, y + 2, Hex(0x404040));
  }
}

void WoodWalls(Picture& p, ArtRandom& r) {
  Planks(p, r, 0);
}

void WoodWallSmall(Picture& p, ArtRandom& r) {
  Planks(p, r, 17);
  p.Rect(0, 16, 32, 1, Hex(0x5C3A20));
}

void CastleSmall(Picture& p, ArtRandom& r) {
  Bricks(p, r, 18, 14, kStone, Hex(0x4F4F55));
  for (int x = 1; x < 32; x += 10) {
    // Each merlon reaches down to row 18, the first row of bricks, so it joins the wall below.
    p.Rect(x, 12, 6, 7, kStone);
    p.Rect(x, 12, 6, 1, Shade(kStone, 120));
  }
  p.Outline(Hex(0x2E2E34, 200));
}

// Holes in a castle floor: a pit, a round well, a crack, a grate.
void CastleHole1(Picture& p, ArtRandom& r) {
  Flagstones(p, r, Hex(0x9B958A), Hex(0x5B5750));
  p.Rect(5, 5, 22, 22, Hex(0x3A3630));
  p.Rect(6, 6, 20, 20, Hex(0x0E0C0C));
  p.Rect(6, 6, 20, 4, Hex(0x2A2420));
}

void CastleHole2(Picture& p, ArtRandom& r) {
  Flagstones(p, r, Hex(0x9B958A), Hex(0x5B5750));
  p.Circle(16, 16, 11, Hex(0x6A665E));
  p.Circle(16, 16, 9, Hex(0x141010));
  p.Ellipse(16, 13, 8, 4, Hex(0x2A2420));
}

void CastleHole3(Picture& p, ArtRandom& r) {
  Flagstones(p, r, Hex(0x9B958A), Hex(0x5B5750));
  int x = 4, y = 3;
  // Each turn goes down at least 4 rows, so the loop must end: from row 3 it takes 4 to 7
  // segments. Five lines side by side make each segment thick, and every one starts where the last
  // ended, so the crack stays unbroken. The last may run past the bottom border.
  while (y < 30) {
    const int nx = r.Between(8, 24), ny = y + r.Between(4, 7);
    for (int w = -2; w <= 2; ++w) p.Line(x + w, y, nx + w, ny, Hex(0x100C0C));
    x = nx;
    y = ny;
  }
}

void CastleHole4(Picture& p, ArtRandom& r) {
  Flagstones(p, r, Hex(0x9B958A), Hex(0x5B5750));
  p.Rect(5, 5, 22, 22, Hex(0x0E0C0C));
  // One value of i places both an upright and a crossbar. Bars 2 wide at a step of 5 leave square
  // openings 3 pixels across.
  for (int i = 6; i < 27; i += 5) {
    p.Rect(i, 5, 2, 22, Hex(0x5A5A62));
    p.Rect(5, i, 22, 2, Hex(0x5A5A62));
  }
  p.Rect(4, 4, 24, 1, Hex(0x3A3A40));
  p.Rect(4, 27, 24, 1, Hex(0x3A3A40));
}

}  // namespace

// The names are keys: the night tiles find Obs_Fence, Obs_Culture1, Obs_Forest3, Obs_ForestDead3
// and Obs_ForestDead4 here by name and seed their random draws from it. After a rename, the night
// tile would find no match and be left unpainted without an error. A change to one of those
// painters also changes its night tile.
std::vector<TileArt> ObstacleArt() {
  return {
      {"Obs_Lava", Lava, true},
      {"Obs_Water", Water, true},
      {"Obs_Hole", Hole, true},
      {"Obs_CastleWall", CastleWall, true},
      {"Obs_HouseWall", HouseWall, false},
      {"Obs_Forest1", Forest1, false},
      {"Obs_Forest2", Forest2, false},
      {"Obs_Cabin", Cabin, false},
      {"Obs_Culture1", Culture1, true},
      {"Obs_Culture2", Culture2, true},
      {"Obs_Poison", Poison, true},
      {"Obs_UpHill", UpHill, true},
      {"Obs_UpHill_Generic", UpHillGeneric, true},
      {"Obs_CastleWall2", CastleWall2, true},
      {"Obs_Fence", Fence, false},
      {"Obs_FenceSmall", FenceSmall, false},
      {"Obs_Forest3", Forest3, false},
      {"Obs_Forest4", Forest4, false},
      {"Obs_Forest5", Forest5, false},
      {"Obs_ForestDead1", ForestDead1, false},
      {"Obs_ForestDead2", ForestDead2, false},
      {"Obs_ForestDead3", ForestDead3, false},
      {"Obs_ForestDead4", ForestDead4, false},
      {"Obs_ForestFall1", ForestFall1, false},
      {"Obs_ForestFall2", ForestFall2, false},
      {"Obs_Rocks1", Rocks1, false},
      {"Obs_Rocks2", Rocks2, false},
      {"Obs_House", House1, false},
      {"Obs_House2", House2, false},
      {"Obs_House3", House3, false},
      {"Obs_House4", House4, false},
      {"Obs_House5", House5, false},
      {"Obs_House6", House6, false},
      {"Obs_House7", House7, false},
      {"Obs_House8", House8, false},
      {"Obs_Hole2", Hole2, false},
      {"Obs_StoneWall", StoneWall, true},
      {"Obs_WoodWall", WoodWall, false},
      {"Obs_WoodWalls", WoodWalls, true},
      {"Obs_WoodWallSmall", WoodWallSmall, false},
      {"Obs_HouseWallSmall", HouseWallSmall, false},
      {"Obs_CastleSmall", CastleSmall, false},
      {"Obs_CastleHole1", CastleHole1, true},
      {"Obs_CastleHole2", CastleHole2, true},
      {"Obs_CastleHole3", CastleHole3, true},
      {"Obs_CastleHole4", CastleHole4, true},
      {"Obs_IceWater", IceWater, true},
      {"Obs_ForestDark1", ForestDark1, false},
      {"Obs_ForestDark2", ForestDark2, false},
      {"Obs_ForestDark3", ForestDark3, false},
  };
}

// These entries reuse names from ObstacleArt with painters that show the bare face, without
// coping, battlements or brink. Keep the two lists apart: a search by name that runs every match,
// as the night tiles do, would paint both over each other.
std::vector<TileArt> StackedObstacleArt() {
  return {
      {"Obs_CastleWall", CastleWallFace, true},
      {"Obs_UpHill", UpHillFace, true},
      {"Obs_UpHill_Generic", UpHillGenericFace, true},
      {"Obs_CastleWall2", CastleWall2Face, true},
  };
}

}  // namespace quillmoor::tools
