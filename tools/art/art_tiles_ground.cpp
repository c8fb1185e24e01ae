// Ground and background tiles: textures that tile without seams.

#include <algorithm>

#include "art_tiles.hpp"

namespace quillmoor::tools {
namespace {

// Paints the ground and background tiles, and the shore versions of grounds whose lower edge shows
// as a cliff. A painter first covers the whole tile with a texture, then lays details over it, so
// calls run from back to front. The tables at the end pair names with painters and mark them
// seamless, which lets details start anywhere and run past an edge. Painters keep no state but
// draw from one random sequence, so adding, removing or moving a random draw changes everything
// painted after it.
const Rgba kGrass = Hex(0x5AA53C);
const Rgba kDarkGrass = Hex(0x3B7A2D);

void Grass(Picture& p, ArtRandom& r) {
  GrassTexture(p, r, kGrass);
}
void DarkGrass(Picture& p, ArtRandom& r) {
  GrassTexture(p, r, kDarkGrass);
}
void Earth(Picture& p, ArtRandom& r) {
  EarthTexture(p, r, Hex(0x9A6B3F));
}
void Dirt(Picture& p, ArtRandom& r) {
  EarthTexture(p, r, Hex(0x75502F));
  // The speckles must follow the texture, which begins by filling the whole picture.
  p.Speckle(r, Hex(0x5A3C22), 14, 2);
}
void Snow(Picture& p, ArtRandom& r) {
  SnowTexture(p, r);
}
void Sand(Picture& p, ArtRandom& r) {
  SandTexture(p, r);
}
void Ash(Picture& p, ArtRandom& r) {
  AshTexture(p, r);
}

void Rock(Picture& p, ArtRandom& r) {
  p.Fill(Hex(0x8C8A86));
  p.Noise(r, {Hex(0x7F7D79), Hex(0x999793)}, 35);
  for (int i = 0; i < 4; ++i) {
    int x = r.Below(32), y = r.Below(32);
    for (int step = 0; step < 6; ++step) {
      // Each crack is a walk that always goes down and may lean either way. Six steps of 1 to 3
      // rows can carry it well below row 31, where it wraps to the top.
      const int nx = x + r.Between(-3, 3), ny = y + r.Between(1, 3);
      p.Line(x, y, nx, ny, Hex(0x66645F));
      // The light line one pixel to the right gives the crack a lit edge while leaving the dark
      // line's left side visible.
      p.Line(x + 1, y, nx + 1, ny, Hex(0xA8A6A2));
      x = nx;
      y = ny;
    }
  }
}

void Castle(Picture& p, ArtRandom& r) {
  Flagstones(p, r, Hex(0x9B958A), Hex(0x5B5750));
}

void Parquet(Picture& p, ArtRandom& r) {
  const Rgba planks[] = {Hex(0xB07A45), Hex(0xA26D3B), Hex(0xBA8550)};
  for (int row = 0; row < 4; ++row) {
    // Two planks of 16 pixels cover a row of 32 whatever the offset, because the part past the
    // right edge wraps. Row 3 has offset 16 + 8 = 24, so its planks start at 24 and at 40, which
    // lands on column 8.
    const int offset = (row % 2) * 16 + (row / 2) * 8;
    for (int plank = 0; plank < 2; ++plank) {
      const Rgba c = r.Pick(planks);
      const int x0 = offset + plank * 16;
      p.Rect(x0, row * 8, 16, 8, c);
      for (int g = 0; g < 3; ++g) {
        // The grain keeps inside its plank: rows 2 to 6 of 8 miss the seam in row 7, and columns 1
        // to 14 of 16 miss the joint in column 0.
        const int gy = row * 8 + r.Between(2, 6);
        const int from = x0 + r.Between(1, 4);
        const int to = x0 + r.Between(9, 14);
        p.Line(from, gy, to, gy, Shade(c, 88));
      }
      p.Rect(x0, row * 8, 1, 8, Hex(0x6E4524));
    }
    p.Rect(0, row * 8 + 7, 32, 1, Hex(0x6E4524));
  }
}

void Ice(Picture& p, ArtRandom& r) {
  p.Fill(Hex(0xBFE6F5));
  p.Noise(r, {Hex(0xB2DDEF), Hex(0xCBEDF9)}, 30);
  for (int i = 0; i < 3; ++i) {
    const int x = r.Below(32), y = r.Below(32);
    p.Line(x, y, x + 9, y - 9, Hex(0xF2FBFF));
    // The second, half-transparent line softens the glint's lower right side.
    p.Line(x + 1, y, x + 10, y - 9, Hex(0xF2FBFF, 140));
  }
  for (int i = 0; i < 2; ++i) {
    const int x = r.Below(32), y = r.Below(32);
    const int dx = r.Between(-6, 6);
    p.Line(x, y, x + dx, y + 5, Hex(0x93C4DA));
  }
}

void Farm(Picture& p, ArtRandom& r) {
  p.Fill(Hex(0x7D5430));
  p.Noise(r, {Hex(0x714B2A), Hex(0x875C36)}, 30);
  for (int row = 0; row < 4; ++row) {
    const int y = row * 8;
    p.Rect(0, y + 5, 32, 2, Hex(0x5E3D20));
    p.Rect(0, y + 2, 32, 1, Hex(0x93673D));
    // Odd rows start 4 pixels further on, so the sprouts stand staggered. There they fall on
    // columns 7, 15, 23 and 31, and the last one's right leaf, at column 32, wraps to column 0.
    for (int x = 3 + row % 2 * 4; x < 32; x += 8) {
      p.Set(x, y + 3, Hex(0x6DBE45));
      p.Set(x - 1, y + 2, Hex(0x58A63A));
      p.Set(x + 1, y + 2, Hex(0x58A63A));
    }
  }
}

// The dark forest's floor: moss and old needles in the shade of the firs, roots across it.
void Forest(Picture& p, ArtRandom& r) {
  const Rgba floor = Hex(0x25381F);
  p.Fill(floor);
  p.Noise(r, {Shade(floor, 86), Shade(floor, 110)}, 35);
  for (int i = 0; i < 5; ++i) {  // moss cushions
    const int x = r.Below(32);
    const int y = r.Below(32);
    p.Ellipse(x, y, 3, 2, Hex(0x2F4D27));
    p.Set(x - 1, y - 1, Hex(0x416430));
  }
  for (int i = 0; i < 12; ++i) {  // fallen needles
    const int x = r.Below(32);
    const int y = r.Below(32);
    const int dx = r.Between(-2, 2);
    p.Line(x, y, x + dx, y + 2, r.Chance(50) ? Hex(0x4A3C24) : Hex(0x3A301E));
  }
  int x = r.Below(32), y = r.Below(32);
  for (int step = 0; step < 5; ++step) {  // a root
    // The root always moves right, 10 to 20 pixels in five steps, so it is too short to meet its
    // own start by wrapping.
    const int nx = x + r.Between(2, 4);
    const int ny = y + r.Between(-1, 1);
    p.Line(x, y, nx, ny, Hex(0x33261A));
    p.Line(x, y - 1, nx, ny - 1, Hex(0x4E3E2C, 150));
    x = nx;
    y = ny;
  }
}

void Clouds(Picture& p, ArtRandom& r) {
  p.Fill(Hex(0xE9EFFB));
  for (int i = 0; i < 7; ++i) {
    const int x = r.Below(32), y = r.Below(32), radius = r.Between(4, 7);
    // The grey disc lies two rows lower, so only a crescent of it shows beneath the white one.
    // Later puffs cover earlier ones, which piles them up.
    p.Circle(x, y + 2, radius, Hex(0xD3DCEE));
    p.Circle(x, y, radius, Hex(0xFFFFFF));
  }
}

// The colours of a ground's edge seen from the side: its face, the strata across the face, the
// grain over it, the stones at its foot.
struct EdgeFace {
  // The order matters, since the faces are built from bare brace lists: swapping two fields would
  // compile and silently swap their colours. The grain colours here are part transparent, so the
  // face shows through them.
  Rgba face, strata, grain, foot;
};
const EdgeFace kEarthFace{Hex(0x7A5A3C), Hex(0x5C4330), Hex(0x6B4E34, 120), Hex(0x4A3526)};
const EdgeFace kRockFace{Hex(0x5C5A56), Hex(0x46443F), Hex(0x4F4D49, 120), Hex(0x33312E)};

// An island's ground seen from the side along its lower edge: the ground, then a cliff.
void IslandEdge(Picture& p, ArtRandom& r, Rgba rim, const EdgeFace& face = kEarthFace) {
  const int top = 22;
  p.Rect(0, top, 32, 10, face.face);
  // Strata fall on rows 24, 27 and 30, clear of the two rim rows. Leaving out about three pixels
  // in ten breaks them up, so they do not look ruled.
  for (int y = top + 2; y < 32; y += 3) {
    for (int x = 0; x < 32; ++x) {
      if (r.Chance(70)) p.Set(x, y, face.strata);
    }
  }
  p.Noise(r, {face.grain}, 10);
  // The rim and the darker row under it come after the grain, which keeps the line between ground
  // and cliff unbroken.
  p.Rect(0, top, 32, 1, rim);
  p.Rect(0, top + 1, 32, 1, Shade(rim, 70));
  // Stones at the foot, standing on the lower edge (a taller one would wrap to the top).
  for (int x = 0; x < 32; x += r.Between(3, 6)) {
    // Heights of 1 to 3 give a first row of 31 to 29, so each stone ends exactly on row 31. Stones
    // are 2 wide and at least 3 apart, which leaves a gap between neighbours.
    const int height = 1 + r.Below(3);
    p.Rect(x, 32 - height, 2, height, face.foot);
  }
}

void IslandAsh(Picture& p, ArtRandom& r) {
  // The texture has to come first here and in the other edge painters: it fills the whole tile and
  // would wipe out a cliff drawn before it.
  AshTexture(p, r);
  IslandEdge(p, r, Hex(0x77767A));
}
void IslandGrass(Picture& p, ArtRandom& r) {
  GrassTexture(p, r, kGrass);
  IslandEdge(p, r, Hex(0x6DBE45));
}
void IslandSand(Picture& p, ArtRandom& r) {
  SandTexture(p, r);
  IslandEdge(p, r, Hex(0xEBCB86));
}
void IslandSnow(Picture& p, ArtRandom& r) {
  SnowTexture(p, r);
  IslandEdge(p, r, Hex(0xFFFFFF));
}

// The shore pieces of the grounds that have no island tile: the same edge in their own stone.
void ShoreRock(Picture& p, ArtRandom& r) {
  Rock(p, r);
  IslandEdge(p, r, Hex(0xA8A6A2), kRockFace);
  // Fissures down the rock face.
  for (int i = 0; i < 3; ++i) {
    // Starting in columns 2 to 29 and leaning by 2 at most, a fissure stays within columns 0 to
    // 31. Rows 24 to 29 keep it below the rim.
    const int x = r.Between(2, 29);
    p.Line(x, 24, x + r.Between(-2, 2), 29, Hex(0x3F3D3A));
  }
}
void ShoreDarkGrass(Picture& p, ArtRandom& r) {
  GrassTexture(p, r, kDarkGrass);
  IslandEdge(p, r, Hex(0x4E9A3A));
}
// The grounds whose level cells once ended on an island tile end on the same edge by themselves.
void ShoreGrass(Picture& p, ArtRandom& r) {
  // Listed under the plain ground's name, this starts from that name's random seed. Its grass
  // therefore begins as the same texture as the plain tile's and differs in detail from the island
  // tile's.
  IslandGrass(p, r);
}
void ShoreSand(Picture& p, ArtRandom& r) {
  IslandSand(p, r);
}
void ShoreSnow(Picture& p, ArtRandom& r) {
  IslandSnow(p, r);
}
void ShoreAsh(Picture& p, ArtRandom& r) {
  IslandAsh(p, r);
}
// A frozen lake's ice ends on a bank of snow.
void ShoreIce(Picture& p, ArtRandom& r) {
  Ice(p, r);
  IslandEdge(p, r, Hex(0xFFFFFF),
             {Hex(0x8FA6B4), Hex(0x76909F), Hex(0xA6BCC8, 120), Hex(0x5E7482)});
}
void ShoreForest(Picture& p, ArtRandom& r) {
  Forest(p, r);
  IslandEdge(p, r, Hex(0x35552A));
}
void ShoreEarth(Picture& p, ArtRandom& r) {
  Earth(p, r);
  IslandEdge(p, r, Hex(0xB88A57),
             {Hex(0x6A4A2E), Hex(0x553A24), Hex(0x5E4129, 120), Hex(0x3F2B1C)});
}
// A paved floor ends on a face of dressed stone: a coping, then two courses of blocks.
void ShoreCastle(Picture& p, ArtRandom& r) {
  Castle(p, r);
  const int top = 22;
  // The blocks start at row 24 and end at row 31. The coping then takes rows 22 and 23, and the
  // lines after it redraw row 24 as a joint and darken row 31 as the foot.
  Bricks(p, r, top + 2, 8, Hex(0x77726A), Hex(0x46423C));
  p.Rect(0, top, 32, 2, Hex(0xC2BCB0));
  p.Rect(0, top + 2, 32, 1, Hex(0x5B5750));
  p.Rect(0, 31, 32, 1, Hex(0x3A3733));
}

void UpHill(Picture& p, ArtRandom& r) {
  GrassTexture(p, r, Hex(0x62AD42));
  // Contour lines: the ground rises toward the top.
  for (int line = 0; line < 2; ++line) {
    const int base = 9 + line * 14;
    for (int x = 0; x < 32; ++x) {
      // The line steps every 4 columns and repeats every 16, so it fits twice into 32 and meets
      // itself at the edge. For base 9 the rows go 10, 9, 8, 9.
      const int y = base + ((x / 4) % 4 == 0 ? 1 : (x / 4) % 4 == 2 ? -1 : 0);
      p.Set(x, y, Hex(0x3F7F2C));
      p.Set(x, y - 1, Hex(0x86CF63));
    }
  }
}

void Water(Picture& p, ArtRandom& r) {
  WaterTexture(p, r, Hex(0x2466B0));
}
void DarkWater(Picture& p, ArtRandom& r) {
  WaterTexture(p, r, Hex(0x133A66));
}
// The lava sea beyond a level: darker and calmer than a lava obstacle, so the level stands out.
void BackgroundLava(Picture& p, ArtRandom& r) {
  p.Fill(Hex(0x5E1A10));
  p.Noise(r, {Hex(0x52160E), Hex(0x6C2014)}, 40);
  for (int i = 0; i < 4; ++i) {
    int x = r.Below(32), y = r.Below(32);
    for (int step = 0; step < 4; ++step) {
      // A vein always runs right, by 8 to 20 pixels in four steps, drifting at most 2 rows a step.
      const int nx = x + r.Between(2, 5), ny = y + r.Between(-2, 2);
      p.Line(x, y, nx, ny, Hex(0xB8401C));
      x = nx;
      y = ny;
    }
  }
  for (int i = 0; i < 2; ++i) {
    const int x = r.Below(32), y = r.Below(32);
    p.Circle(x, y, 1, Hex(0xE8702A));
  }
}

void Void(Picture& p, ArtRandom& r) {
  p.Fill(Hex(0x0B0A10));
  p.Noise(r, {Hex(0x15121E), Hex(0x110F18)}, 40);
  p.Speckle(r, Hex(0x3A2E55), 5);
  p.Speckle(r, Hex(0x6A5A90), 2);
}

}  // namespace

void GrassTexture(Picture& p, ArtRandom& r, Rgba base) {
  p.Fill(base);
  p.Noise(r, {Shade(base, 92), Shade(base, 108)}, 35);
  for (int i = 0; i < 26; ++i) {
    // A blade is three pixels, from a dark foot to a light tip leaning right. One rooted in row 0
    // has its tip at row -2, which wraps to row 30 on a seamless tile.
    const int x = r.Below(32), y = r.Below(32);
    p.Set(x, y, Shade(base, 70));
    p.Set(x, y - 1, Shade(base, 80));
    p.Set(x + 1, y - 2, Shade(base, 125));
  }
}

void EarthTexture(Picture& p, ArtRandom& r, Rgba base) {
  p.Fill(base);
  p.Noise(r, {Shade(base, 90), Shade(base, 110)}, 40);
  for (int i = 0; i < 6; ++i) {
    const int x = r.Below(32), y = r.Below(32);
    // A dark row under a light one makes a clod look raised and lit from above.
    p.Rect(x, y + 1, 3, 1, Shade(base, 70));
    p.Rect(x, y, 3, 1, Shade(base, 130));
  }
}

void SnowTexture(Picture& p, ArtRandom& r) {
  p.Fill(Hex(0xEEF3F7));
  p.Noise(r, {Hex(0xE0E8EF), Hex(0xF7FAFC)}, 35);
  for (int i = 0; i < 5; ++i) {
    const int x = r.Below(32), y = r.Below(32);
    p.Rect(x, y, 4, 1, Hex(0xCFDCE7));
  }
  p.Speckle(r, Hex(0xFFFFFF), 6);
}

void SandTexture(Picture& p, ArtRandom& r) {
  p.Fill(Hex(0xE3C27A));
  p.Noise(r, {Hex(0xD8B66E), Hex(0xEBCB86)}, 40);
  for (int ripple = 0; ripple < 3; ++ripple) {
    const int y0 = r.Below(32), x0 = r.Below(32);
    // A ripple is 10 pixels long and dips one row at its third and eighth pixels, so it does not
    // read as a straight scratch.
    for (int x = 0; x < 10; ++x) p.Set(x0 + x, y0 + (x % 5 == 2 ? 1 : 0), Hex(0xCDA85F));
  }
  p.Speckle(r, Hex(0xB8924C), 8);
}

void AshTexture(Picture& p, ArtRandom& r) {
  p.Fill(Hex(0x6B6A6E));
  p.Noise(r, {Hex(0x5F5E62), Hex(0x78777B)}, 40);
  p.Speckle(r, Hex(0x47464A), 12, 2);
  p.Speckle(r, Hex(0xE0762A), 3);
}

void WaterTexture(Picture& p, ArtRandom& r, Rgba base) {
  p.Fill(base);
  p.Noise(r, {Shade(base, 94), Shade(base, 106)}, 30);
  for (int i = 0; i < 6; ++i) {
    const int x = r.Below(32), y = r.Below(32);
    const Rgba crest = Shade(base, 140), trough = Shade(base, 80);
    // Two slanted strokes make a crest 6 pixels wide, rising over three columns and falling over
    // three. The trough lies under its middle, one row below the crest's ends.
    p.Line(x, y + 1, x + 2, y - 1, crest);
    p.Line(x + 3, y - 1, x + 5, y + 1, crest);
    p.Line(x + 1, y + 2, x + 4, y + 2, trough);
  }
  p.Speckle(r, Shade(base, 175), 3);
}

void LavaTexture(Picture& p, ArtRandom& r, Rgba base) {
  p.Fill(base);
  p.Noise(r, {Shade(base, 85), Shade(base, 115)}, 35);
  for (int i = 0; i < 6; ++i) {
    const int x = r.Below(32), y = r.Below(32), radius = r.Between(2, 4);
    // The discs go from largest to smallest, so each leaves a ring of the one before. The core's
    // radius is halved in whole numbers: 2 and 3 both give 1, and 4 gives 2.
    p.Circle(x, y, radius + 1, Hex(0xF07A1E));
    p.Circle(x, y, radius, Hex(0xFFB02E));
    p.Circle(x, y, radius / 2, Hex(0xFFE27A));
  }
  for (int i = 0; i < 3; ++i) {
    const int x = r.Below(32), y = r.Below(32);
    const int dx = r.Between(3, 7), dy = r.Between(-2, 2);
    p.Line(x, y, x + dx, y + dy, Shade(base, 55));
  }
}

void Flagstones(Picture& p, ArtRandom& r, Rgba stone, Rgba mortar) {
  p.Fill(mortar);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      // Slabs repeat every 16 pixels, with one row and one column of each left as mortar. The
      // second row is shifted by 8, so its last slab covers columns 25 to 39 and wraps round to
      // column 7.
      const int x = column * 16 + row * 8, y = row * 16;
      const Rgba c = Shade(stone, r.Between(92, 106));
      p.Rect(x + 1, y + 1, 15, 15, c);
      p.Rect(x + 1, y + 1, 15, 1, Shade(c, 115));
      p.Rect(x + 1, y + 1, 1, 15, Shade(c, 110));
      // The dark edges come after the light ones and so win the top right and bottom left corners,
      // which keeps the light coming from the upper left.
      p.Rect(x + 1, y + 15, 15, 1, Shade(c, 82));
      p.Rect(x + 15, y + 1, 1, 15, Shade(c, 85));
    }
  }
  p.Noise(r, {Hex(0x000000, 18), Hex(0xFFFFFF, 18)}, 30);
}

// Lays courses of 8 rows, a mortar row above 7 rows of brick, from `top` down within `height`.
// With top 24 and height 8 there is one course: mortar in row 24, brick in rows 25 to 31.
void Bricks(Picture& p, ArtRandom& r, int top, int height, Rgba brick, Rgba mortar) {
  p.Rect(0, top, 32, height, mortar);
  for (int y = top; y < top + height; y += 8) {
    const int offset = ((y - top) / 8) % 2 * 8;
    // Odd courses start at -8 so that a half brick fills the left side. On a wrapping picture the
    // brick at 24 covers the same columns as the one at -8, so both halves end up in one shade.
    for (int x = -offset; x < 32; x += 16) {
      const Rgba c = Shade(brick, r.Between(90, 108));
      // The last course is cut to the rows that remain. With height 9 the second course gets 0
      // rows and stays mortar. Its shade has been drawn by then, so skipped bricks still use up
      // random numbers.
      const int h = std::min(7, top + height - y - 1);
      if (h <= 0) continue;
      p.Rect(x + 1, y + 1, 15, h, c);
      p.Rect(x + 1, y + 1, 15, 1, Shade(c, 118));
      p.Rect(x + 1, y + h, 15, 1, Shade(c, 80));
    }
  }
}

// The point given is the root: the blades reach 4 rows up and 2 columns to either side. The last
// dark blade also covers the root pixel the light one shares.
void GrassTuft(Picture& p, int x, int y, Rgba dark, Rgba light) {
  p.Line(x, y, x - 2, y - 3, dark);
  p.Line(x, y, x, y - 4, light);
  p.Line(x, y, x + 2, y - 3, dark);
}

void SoftShadow(Picture& p, int cx, int cy, int rx, int ry) {
  p.Ellipse(cx, cy, rx, ry, Hex(0x000000, 40));
  // The inner ellipse lies over the outer one, so the middle is darker and a paler rim one pixel
  // wide is left.
  p.Ellipse(cx, cy, rx - 1, ry - 1, Hex(0x000000, 30));
}

void Tree(Picture& p, int cx, int cy, int radius, Rgba leaves) {
  // The trunk shows below the crown, so a tree never reads as a ball.
  const int foot = cy + radius + 5;
  // The shadow reaches two rows below the foot, which is row cy + radius + 7. On a 32-pixel tile,
  // cy + radius may be at most 24 for it to stay inside.
  SoftShadow(p, cx + 1, foot, radius - 1, 2);
  p.Rect(cx - 2, cy, 4, foot - cy, Hex(0x6B4424));
  p.Rect(cx + 1, cy, 1, foot - cy, Hex(0x4E3018));
  // This disc is one pixel larger than the crown, so what the leaves leave uncovered becomes a
  // dark outline. It must follow the trunk, whose upper part the crown hides.
  p.Circle(cx, cy, radius + 1, Shade(leaves, 55));
  p.Circle(cx, cy, radius, leaves);
  p.Circle(cx + radius / 4, cy + radius / 4, radius * 3 / 4, Shade(leaves, 85));
  p.Circle(cx - radius / 3, cy - radius / 3, radius / 2, Shade(leaves, 118));
  p.Set(cx - radius / 2, cy - radius / 2, Shade(leaves, 150));
}

std::vector<TileArt> GroundArt() {
  return {
      {"Ground_Grass", Grass, true},
      {"Ground_Ash", Ash, true},
      {"Ground_Earth", Earth, true},
      {"Ground_Rock", Rock, true},
      {"Ground_Castle", Castle, true},
      {"Ground_Parquet", Parquet, true},
      {"Ground_Ice", Ice, true},
      {"Ground_Snow", Snow, true},
      {"Ground_Sand", Sand, true},
      {"Ground_DarkGrass", DarkGrass, true},
      {"Ground_Dirt", Dirt, true},
      {"Ground_Farm", Farm, true},
      {"Ground_Clouds", Clouds, true},
      {"Ground_Island_Ash", IslandAsh, true},
      {"Ground_Island_Grass", IslandGrass, true},
      {"Ground_Island_Sand", IslandSand, true},
      {"Ground_Island_Snow", IslandSnow, true},
      {"Ground_UpHill", UpHill, true},
      {"Ground_Forest", Forest, true},
  };
}

std::vector<TileArt> ShoreGroundArt() {
  std::vector<TileArt> shore = {
      {"Ground_Earth", ShoreEarth, true},   {"Ground_Rock", ShoreRock, true},
      {"Ground_Castle", ShoreCastle, true}, {"Ground_DarkGrass", ShoreDarkGrass, true},
      {"Ground_Grass", ShoreGrass, true},   {"Ground_Sand", ShoreSand, true},
      {"Ground_Snow", ShoreSnow, true},     {"Ground_Ash", ShoreAsh, true},
      {"Ground_Ice", ShoreIce, true},       {"Ground_Forest", ShoreForest, true},
  };
  // Only the name pointer is copied, not its text, so the names must outlive the temporary list
  // they come from.
  for (const TileArt& night : NightShoreArt()) shore.push_back(night);
  return shore;
}

std::vector<TileArt> BackgroundArt() {
  return {
      {"Background_Water", Water, true},
      {"Background_DarkWater", DarkWater, true},
      {"Background_Lava", BackgroundLava, true},
      {"Background_Hole", Void, true},
  };
}

}  // namespace quillmoor::tools
