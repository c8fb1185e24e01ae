// The keys the world gives, one for each door they open: the same key, lying as the golden key
// of the pick-ups lies, in the door's own metal and with a bow that tells which door.

#include "art_objects.hpp"
#include "art_tiles.hpp"

namespace quillmoor::tools {
namespace {

const Rgba kInk = Hex(0x2A1A14);
const Rgba kClear{0, 0, 0, 0};

struct Metal {
  Rgba main, dark, light;
};

// The shank and its two teeth, running down to the right from a bow centred at (10, 12).
Picture Shank(const Metal& metal) {
  Picture p(kTileSize, kTileSize);
  for (int i = 0; i < 14; ++i) p.Rect(14 + i, 16 + i / 2, 2, 3, metal.main);
  p.Rect(23, 22, 3, 5, metal.dark);
  p.Rect(19, 20, 3, 4, metal.dark);
  p.Line(15, 16, 26, 21, metal.light);
  return p;
}

// Drawing never makes a pixel transparent: a hole through the bow is cut out.
void Hole(Picture& p, int cx, int cy, int r2) {
  for (int y = cy - 3; y <= cy + 3; ++y) {
    for (int x = cx - 3; x <= cx + 3; ++x) {
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r2) p.Set(x, y, kClear);
    }
  }
}

// The garden gate's: bronze, its bow a clover of three leaves.
Picture GardenKey() {
  const Metal bronze{Hex(0xC8963E), Hex(0x8A6224), Hex(0xF0D08A)};
  Picture p = Shank(bronze);
  const Rgba leaf = Hex(0x4EA844), vein = Hex(0x2E7430);
  p.Circle(10, 7, 4, leaf);
  p.Circle(5, 14, 4, leaf);
  p.Circle(14, 13, 4, leaf);
  p.Circle(10, 12, 2, bronze.main);
  p.Line(10, 4, 10, 11, vein);
  p.Line(2, 14, 9, 12, vein);
  p.Set(9, 5, Hex(0xA8E890));
  p.Set(4, 12, Hex(0xA8E890));
  p.Outline(kInk);
  return p;
}

// The old mill's: dark iron, its bow the mill's four sails round a hub.
Picture MillKey() {
  const Metal iron{Hex(0x8A8078), Hex(0x5A524C), Hex(0xC8C0B8)};
  Picture p = Shank(iron);
  const Rgba sail = Hex(0xE2C890), frame = Hex(0x8A5A2E);
  p.Triangle(10, 12, 2, 6, 8, 1, sail);    // up left
  p.Triangle(10, 12, 15, 3, 20, 9, sail);  // up right
  p.Triangle(10, 12, 1, 14, 4, 21, sail);  // down left
  p.Line(10, 12, 5, 3, frame);
  p.Line(10, 12, 18, 6, frame);
  p.Line(10, 12, 2, 18, frame);
  p.Circle(10, 12, 3, iron.main);
  p.Set(10, 12, iron.dark);
  p.Set(9, 11, iron.light);
  p.Outline(kInk);
  return p;
}

// The ice gate's: pale and glassy, its bow a crystal with a snowflake in it.
Picture IceKey() {
  const Metal ice{Hex(0x9CD4EE), Hex(0x5A9CC8), Hex(0xF0FCFF)};
  Picture p = Shank(ice);
  p.Triangle(10, 3, 3, 12, 17, 12, ice.main);
  p.Triangle(3, 12, 17, 12, 10, 20, ice.dark);
  p.Triangle(10, 5, 5, 12, 10, 12, Hex(0xC8ECFA));
  const Rgba flake = Hex(0xFFFFFF);
  p.Line(10, 7, 10, 17, flake);
  p.Line(6, 10, 14, 14, flake);
  p.Line(6, 14, 14, 10, flake);
  p.Outline(Hex(0x1E3A5A));
  return p;
}

// The moor gate's: old bronze, its round bow set with a stone of heather.
Picture MoorKey() {
  const Metal bronze{Hex(0x9A7040), Hex(0x624422), Hex(0xD0A870)};
  Picture p = Shank(bronze);
  p.Circle(10, 12, 7, bronze.main);
  p.Circle(10, 13, 6, bronze.dark);
  p.Circle(10, 12, 5, bronze.main);
  Hole(p, 10, 12, 8);
  p.Circle(10, 12, 2, Hex(0x9A4AC8));  // the stone, in the middle of the hole
  p.Set(9, 11, Hex(0xE0B0FF));
  p.Rect(5, 7, 3, 2, bronze.light);
  p.Outline(kInk);
  return p;
}

// The tower's: black iron, its bow a tower's top with gold battlements.
Picture TowerKey() {
  const Metal iron{Hex(0x4A4654), Hex(0x2A2834), Hex(0x8A8698)};
  Picture p = Shank(iron);
  const Rgba gold = Hex(0xF2C23A);
  p.Rect(4, 8, 13, 11, iron.main);
  for (int x = 4; x <= 14; x += 4) p.Rect(x, 4, 3, 4, gold);  // the battlements
  p.Rect(4, 8, 13, 2, gold);
  p.Rect(9, 12, 3, 5, iron.dark);  // its door
  p.Set(10, 12, gold);
  p.Rect(5, 11, 1, 6, iron.light);
  p.Outline(kInk);
  return p;
}

}  // namespace

std::vector<ArtSheet> KeySheets() {
  return {
      {"Items/key_garden_gate", {GardenKey()}}, {"Items/key_old_mill", {MillKey()}},
      {"Items/key_ice_gate", {IceKey()}},       {"Items/key_moor_gate", {MoorKey()}},
      {"Items/key_tower", {TowerKey()}},
  };
}

}  // namespace quillmoor::tools
