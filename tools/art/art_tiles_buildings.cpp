// Buildings of several cells. Each is drawn whole, then cut into one tile a cell, numbered along
// the rows from the top left, so that its pieces laid side by side in a level make one house and
// not a row of little ones. The moor's buildings are the same houses by night: the night's tint
// over them, and their windows lit.

#include <algorithm>
#include <utility>
#include <vector>

#include "art_tiles.hpp"

namespace quillmoor::tools {
namespace {

const Rgba kOutline = Hex(0x2A1E16);
const Rgba kPlaster = Hex(0xE8DCC0);
const Rgba kTimber = Hex(0x6B4A2B);
const Rgba kFooting = Hex(0x8E8E96);
const Rgba kShutter = Hex(0x3A7A4A);

enum class Building { Cottage, Farmhouse, Mill };

struct Box {
  int x, y, w, h;
};

// A house under construction: its picture, and where its window panes are, so that the night can
// light them after its tint.
struct Drawing {
  Picture picture;
  std::vector<Box> panes;
};

// A window of four panes in a wooden frame, with shutters open beside it.
void Window(Drawing& d, int x, int y, int w, int h, bool shutters) {
  Picture& p = d.picture;
  if (shutters) {
    p.Rect(x - 4, y, 3, h, kShutter);
    p.Rect(x + w + 1, y, 3, h, kShutter);
    for (int i = y + 2; i < y + h; i += 3) {
      p.Rect(x - 4, i, 3, 1, Shade(kShutter, 80));
      p.Rect(x + w + 1, i, 3, 1, Shade(kShutter, 80));
    }
  }
  p.Rect(x - 1, y - 1, w + 2, h + 2, Hex(0x4A3020));
  p.Rect(x, y, w, h, Hex(0x6AA8D8));
  p.Rect(x, y, w / 2, 2, Hex(0xC8E4F4));
  d.panes.push_back({x, y, w, h});
  p.Rect(x + w / 2, y, 1, h, Hex(0x4A3020));
  p.Rect(x, y + h / 2, w, 1, Hex(0x4A3020));
  p.Rect(x - 2, y + h + 1, w + 4, 2, Hex(0x8A6A4A));  // the sill
}

// A plank door under a rounded head, in its frame, on a step.
void PlankDoor(Picture& p, int x, int y, int w, int h) {
  const Rgba wood = Hex(0x7A4A26);
  p.Rect(x - 1, y + 2, w + 2, h - 1, Hex(0x3A2416));
  p.Ellipse(x + w / 2, y + 3, w / 2 + 1, 3, Hex(0x3A2416));
  p.Rect(x, y + 3, w, h - 3, wood);
  p.Ellipse(x + w / 2, y + 3, w / 2, 2, wood);
  for (int px = x + 3; px < x + w; px += 3) p.Rect(px, y + 2, 1, h - 2, Shade(wood, 78));
  p.Rect(x, y + 7, w, 1, Shade(wood, 70));
  p.Rect(x, y + h - 5, w, 1, Shade(wood, 70));
  p.Rect(x + w - 3, y + h / 2 + 1, 2, 2, Hex(0xE8C860));
  p.Rect(x - 2, y + h, w + 4, 2, Hex(0xA8A29A));
}

// Stones laid along the foot of a wall.
void Footing(Picture& p, ArtRandom& r, int x0, int x1, int y) {
  p.Rect(x0, y, x1 - x0, 5, Hex(0x4A4A50));
  for (int x = x0; x < x1;) {
    const int w = r.Between(5, 8);
    const Rgba c = Shade(kFooting, r.Between(88, 112));
    p.Rect(x + 1, y + 1, std::min(w, x1 - x - 1), 3, c);
    p.Rect(x + 1, y + 1, std::min(w, x1 - x - 1), 1, Shade(c, 118));
    x += w + 1;
  }
}

// The front of a timber-framed wall: plaster between posts, a beam along the top and a sill
// along the foot.
void TimberWall(Picture& p, ArtRandom& r, int x0, int x1, int top, int bottom,
                const std::vector<int>& posts) {
  p.Rect(x0, top, x1 - x0, bottom - top, kPlaster);
  for (int y = top; y < bottom; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (r.Chance(10)) p.Set(x, y, Shade(kPlaster, r.Chance(50) ? 94 : 104));
    }
  }
  p.Rect(x0, top, x1 - x0, 2, kTimber);
  p.Rect(x0, bottom - 2, x1 - x0, 2, kTimber);
  for (const int x : posts) {
    p.Rect(x, top, 3, bottom - top, kTimber);
    p.Rect(x + 2, top, 1, bottom - top, Shade(kTimber, 75));
  }
}

// A red-tiled cottage of 2 x 2 cells, its gable to the front.
Drawing Cottage(ArtRandom& r) {
  Drawing d{Picture(64, 64), {}};
  Picture& p = d.picture;
  SoftShadow(p, 32, 61, 29, 3);
  TimberWall(p, r, 7, 57, 31, 57, {7, 54});
  p.Line(10, 55, 18, 44, kTimber);  // braces by the corner posts
  p.Line(53, 55, 45, 44, kTimber);
  Footing(p, r, 6, 58, 56);
  PlankDoor(p, 27, 40, 10, 17);
  Window(d, 14, 38, 8, 8, true);
  Window(d, 42, 38, 8, 8, true);
  for (const int x : {14, 42}) {  // flowers in the window boxes
    p.Rect(x - 1, 49, 10, 2, Hex(0x7A4A26));
    for (int f = x; f < x + 8; f += 2) p.Set(f, 48, r.Chance(50) ? Hex(0xE0503A) : Hex(0xF0D048));
  }
  // The chimney stands behind the roof's slope.
  const Rgba brick = Hex(0x8A5A48);
  p.Rect(42, 6, 7, 14, brick);
  for (int y = 8; y < 20; y += 3) p.Rect(42, y, 7, 1, Shade(brick, 75));
  p.Rect(41, 5, 9, 2, Hex(0x5A4038));
  const Rgba roof = Hex(0xB8452E);
  p.Triangle(32, 0, 0, 35, 63, 35, Shade(roof, 55));
  p.Triangle(32, 2, 2, 34, 61, 34, roof);
  p.Triangle(32, 2, 2, 34, 32, 34, Shade(roof, 112));
  for (int y = 6; y < 34; y += 4) {
    const int half = (y - 2) * 29 / 32;
    p.Line(32 - half, y, 32 + half, y, Shade(roof, 78));
    for (int x = 32 - half + 2; x < 32 + half - 1; x += 4) p.Set(x, y - 1, Shade(roof, 128));
  }
  p.Rect(1, 33, 62, 2, Shade(roof, 62));  // the eaves, and their shadow on the wall
  p.Rect(7, 35, 50, 2, Hex(0x000000, 70));
  p.Outline(kOutline);
  return d;
}

// A long thatched farmhouse of 3 x 2 cells, its ridge along the front.
Drawing Farmhouse(ArtRandom& r) {
  Drawing d{Picture(96, 64), {}};
  Picture& p = d.picture;
  SoftShadow(p, 48, 61, 45, 3);
  TimberWall(p, r, 6, 90, 31, 57, {6, 27, 66, 87});
  for (const auto& [a, b] : {std::pair{9, 27}, std::pair{69, 87}}) {
    p.Line(a, 55, b - 1, 34, kTimber);  // a brace across each end panel
  }
  Footing(p, r, 5, 91, 56);
  PlankDoor(p, 42, 39, 12, 18);
  Window(d, 14, 40, 8, 7, true);
  Window(d, 74, 40, 8, 7, true);
  Window(d, 32, 40, 5, 6, false);
  Window(d, 58, 40, 5, 6, false);
  // Stone chimney at the gable end, behind the ridge.
  p.Rect(68, 0, 8, 12, Hex(0x8A8680));
  for (int y = 2; y < 12; y += 3) p.Rect(68, y, 8, 1, Hex(0x6A6660));
  // Thatch: a trapezoid of straw, combed down, bound along the ridge, ragged at the eaves.
  const Rgba straw = Hex(0xC9A24A);
  for (int y = 4; y < 35; ++y) {
    const int inset = 15 - (y - 4) * 14 / 30;
    const Rgba row = Shade(straw, 112 - (y - 4) * 30 / 30);
    p.Rect(inset, y, 96 - 2 * inset, 1, row);
  }
  for (int i = 0; i < 260; ++i) {
    const int y = r.Between(6, 32), inset = 15 - (y - 4) * 14 / 30;
    const int x = r.Between(inset + 1, 94 - inset);
    const int length = r.Between(2, 4);
    p.Line(x, y, x, y + length, r.Chance(60) ? Shade(straw, 70) : Shade(straw, 125));
  }
  for (int x = 2; x < 94; x += 2) p.Rect(x, 33, 1, r.Between(1, 3), Shade(straw, 62));
  p.Rect(15, 4, 66, 3, Hex(0x8A6A2A));  // the ridge's binding
  for (int x = 17; x < 80; x += 6) p.Rect(x, 4, 2, 3, Hex(0x6A4E1E));
  p.Rect(6, 36, 84, 2, Hex(0x000000, 70));  // the eaves' shadow
  p.Outline(kOutline);
  return d;
}

// A quarter turn of the sails, as whole-number directions (thousandths): the arms stand a little
// off the diagonals, as a mill at rest does.
constexpr int kArms[4][2] = {{766, -643}, {643, 766}, {-766, 643}, {-643, -766}};

// Fills the quadrilateral a b c d.
void Quad(Picture& p, const int a[2], const int b[2], const int c[2], const int e[2], Rgba colour) {
  p.Triangle(a[0], a[1], b[0], b[1], c[0], c[1], colour);
  p.Triangle(a[0], a[1], c[0], c[1], e[0], e[1], colour);
}

// The old mill, 3 x 4 cells: a tapered stone tower under a dark wooden cap, its four sails
// tattered. The doorway at the foot of its middle column is where the mill's door stands.
Drawing Mill(ArtRandom& r) {
  Drawing d{Picture(96, 128), {}};
  Picture& p = d.picture;
  SoftShadow(p, 48, 125, 36, 3);
  // The tower: courses of weathered stone, rounded by light from the left.
  const Rgba stone = Hex(0xA39D92);
  for (int y = 44; y < 124; ++y) {
    const int half = 19 + (y - 44) * 11 / 80;
    const int course = (y - 44) / 6;
    const int offset = (course % 2) * 5;
    for (int x = 48 - half; x < 48 + half; ++x) {
      const int across = (x - (48 - half)) * 100 / (2 * half);
      Rgba c = Shade(stone, 118 - across * 42 / 100);
      if ((y - 44) % 6 == 5 || (x + offset) % 11 == 0) c = Shade(c, 62);
      p.Set(x, y, c);
    }
  }
  for (int i = 0; i < 40; ++i) {  // moss creeping up from the foot
    const int y = r.Between(104, 122), half = 19 + (y - 44) * 11 / 80;
    const int x = r.Between(48 - half, 48 + half - 2);
    p.Rect(x, y, 2, 1, r.Chance(50) ? Hex(0x5E7A3A) : Hex(0x4A6630));
  }
  for (int i = 0; i < 3; ++i) {  // cracks
    int x = r.Between(34, 62);
    int y = r.Between(56, 96);
    for (int step = 0; step < 4; ++step) {
      const int nx = x + r.Between(-2, 2);
      const int ny = y + r.Between(2, 4);
      p.Line(x, y, nx, ny, Hex(0x4A4640));
      x = nx;
      y = ny;
    }
  }
  // A small arched window high up, and the doorway's arch at the foot.
  p.Rect(44, 66, 8, 10, Hex(0x4A3020));
  p.Ellipse(48, 66, 4, 3, Hex(0x4A3020));
  p.Rect(45, 67, 6, 9, Hex(0x6AA8D8));
  p.Ellipse(48, 67, 3, 2, Hex(0x6AA8D8));
  d.panes.push_back({45, 67, 6, 9});
  p.Rect(48, 65, 1, 11, Hex(0x4A3020));
  p.Rect(37, 100, 22, 24, Hex(0x5A5650));
  p.Ellipse(48, 101, 11, 6, Hex(0x5A5650));
  p.Rect(40, 102, 16, 22, Hex(0x1E1A18));
  p.Ellipse(48, 103, 8, 5, Hex(0x1E1A18));
  p.Rect(35, 123, 26, 3, Hex(0xA8A29A));
  // The cap: a dome of dark shingles on a beam.
  const Rgba cap = Hex(0x5A3A22);
  for (int y = 28; y < 47; ++y) {
    const int dy = 46 - y;
    int half = 0;
    while (half < 25 && (half * half) * 18 * 18 + (dy * dy) * 25 * 25 <= 25 * 25 * 18 * 18) ++half;
    p.Rect(48 - half, y, 2 * half, 1, Shade(cap, 100 + (y % 4 == 0 ? -18 : 0)));
    p.Rect(48 - half, y, half / 2, 1, Shade(cap, 125));
  }
  p.Rect(22, 45, 52, 3, Hex(0x3A2416));
  p.Rect(47, 24, 3, 6, Hex(0x3A2416));  // the finial
  // The sails, in front of all: a stock from the hub, a lattice beside it, torn cloth in it.
  const int hub[2] = {48, 42};
  const Rgba frame = Hex(0x8A6A45), stock = Hex(0x5C3A20), cloth = Hex(0xE8DEC8);
  for (int arm = 0; arm < 4; ++arm) {
    const int dx = kArms[arm][0], dy = kArms[arm][1];
    const int nx = -dy, ny = dx;  // the lattice lies on this side of the stock
    auto at = [&](int along, int across, int out[2]) {
      out[0] = hub[0] + (dx * along + nx * across) / 1000;
      out[1] = hub[1] + (dy * along + ny * across) / 1000;
    };
    for (int bay = 0; bay < 6; ++bay) {
      if (r.Chance(30)) continue;  // a bay whose cloth the wind took
      int a[2], b[2], c[2], e[2];
      at(12 + bay * 6, 1, a);
      at(18 + bay * 6, 1, b);
      at(18 + bay * 6, 10, c);
      at(12 + bay * 6, 10, e);
      Quad(p, a, b, c, e, Shade(cloth, r.Between(86, 104)));
    }
    int from[2], to[2];
    for (const int across : {10, 11}) {
      at(12, across, from);
      at(48, across, to);
      p.Line(from[0], from[1], to[0], to[1], frame);
    }
    for (int along = 12; along <= 48; along += 6) {
      at(along, 0, from);
      at(along, 11, to);
      p.Line(from[0], from[1], to[0], to[1], frame);
    }
    for (const int across : {-1, 0, 1}) {
      at(0, across, from);
      at(50, across, to);
      p.Line(from[0], from[1], to[0], to[1], across == 1 ? Shade(stock, 70) : stock);
    }
  }
  p.Circle(hub[0], hub[1], 4, Hex(0x3A2416));
  p.Circle(hub[0], hub[1], 2, Hex(0x7A6A5A));
  p.Outline(kOutline);
  return d;
}

// The drawing of a building, by day or by night.
Picture BuildingPicture(Building building, bool night) {
  static const char* const seeds[] = {"Cottage", "Farmhouse", "Mill"};
  ArtRandom random(seeds[static_cast<int>(building)]);
  Drawing d = building == Building::Cottage     ? Cottage(random)
              : building == Building::Farmhouse ? Farmhouse(random)
                                                : Mill(random);
  if (!night) return std::move(d.picture);
  NightTint(d.picture);
  // Lamplight in every window, spilling a little round its frame.
  for (const Box& b : d.panes) {
    for (int y = b.y - 3; y < b.y + b.h + 3; ++y) {
      for (int x = b.x - 3; x < b.x + b.w + 3; ++x) {
        if (d.picture.At(x, y).a > 0) d.picture.Blend(x, y, Hex(0xFFC860, 40));
      }
    }
    d.picture.Rect(b.x, b.y, b.w, b.h, Hex(0xFFC24A));
    d.picture.Rect(b.x + 1, b.y + 1, b.w - 2, b.h - 2, Hex(0xFFE08A));
    d.picture.Rect(b.x + b.w / 2, b.y, 1, b.h, Hex(0x3A2C2A));
    d.picture.Rect(b.x, b.y + b.h / 2, b.w, 1, Hex(0x3A2C2A));
  }
  return std::move(d.picture);
}

// One cell's piece of a building: piece 0 at the top left, along the rows.
template <Building kBuilding, bool kNight, int kPiece>
void Piece(Picture& p, ArtRandom&) {
  const Picture whole = BuildingPicture(kBuilding, kNight);
  const int columns = whole.width() / kTileSize;
  const int left = kPiece % columns * kTileSize, top = kPiece / columns * kTileSize;
  for (int y = 0; y < kTileSize; ++y) {
    for (int x = 0; x < kTileSize; ++x) p.Set(x, y, whole.At(left + x, top + y));
  }
}

template <Building kBuilding, bool kNight, int... kPieces>
void AddPieces(std::vector<TileArt>& art, const char* const (&names)[sizeof...(kPieces)],
               std::integer_sequence<int, kPieces...>) {
  (art.push_back({names[kPieces], Piece<kBuilding, kNight, kPieces>, false}), ...);
}

}  // namespace

std::vector<TileArt> BuildingArt() {
  std::vector<TileArt> art;
  static const char* const cottage[] = {"Obs_Cottage1", "Obs_Cottage2", "Obs_Cottage3",
                                        "Obs_Cottage4"};
  static const char* const farmhouse[] = {"Obs_Farmhouse1", "Obs_Farmhouse2", "Obs_Farmhouse3",
                                          "Obs_Farmhouse4", "Obs_Farmhouse5", "Obs_Farmhouse6"};
  static const char* const mill[] = {"Obs_Mill1", "Obs_Mill2",  "Obs_Mill3",  "Obs_Mill4",
                                     "Obs_Mill5", "Obs_Mill6",  "Obs_Mill7",  "Obs_Mill8",
                                     "Obs_Mill9", "Obs_Mill10", "Obs_Mill11", "Obs_Mill12"};
  static const char* const nightCottage[] = {"Obs_NightCottage1", "Obs_NightCottage2",
                                             "Obs_NightCottage3", "Obs_NightCottage4"};
  static const char* const nightFarmhouse[] = {"Obs_NightFarmhouse1", "Obs_NightFarmhouse2",
                                               "Obs_NightFarmhouse3", "Obs_NightFarmhouse4",
                                               "Obs_NightFarmhouse5", "Obs_NightFarmhouse6"};
  AddPieces<Building::Cottage, false>(art, cottage, std::make_integer_sequence<int, 4>());
  AddPieces<Building::Farmhouse, false>(art, farmhouse, std::make_integer_sequence<int, 6>());
  AddPieces<Building::Mill, false>(art, mill, std::make_integer_sequence<int, 12>());
  AddPieces<Building::Cottage, true>(art, nightCottage, std::make_integer_sequence<int, 4>());
  AddPieces<Building::Farmhouse, true>(art, nightFarmhouse, std::make_integer_sequence<int, 6>());
  return art;
}

}  // namespace quillmoor::tools
