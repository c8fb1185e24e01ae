// Things the player picks up. Each is drawn once as an icon; the object lying on the level
// adds a shadow under it, and its last picture, shown once it has been taken, is only a faint
// glint so the cell reads as empty.

#include <algorithm>

#include "art_objects.hpp"
#include "art_tiles.hpp"

namespace quillmoor::tools {
namespace {

const Rgba kInk = Hex(0x2A1A14);

Picture KeyIcon() {
  // A big golden key lying flat: a ring bow, a long shank and two teeth, tilted so it reads
  // as a key and not a cross even at phone size.
  Picture p(kTileSize, kTileSize);
  const Rgba gold = Hex(0xF2C23A), dark = Hex(0xB0801C), light = Hex(0xFFF0A0);
  p.Circle(10, 12, 6, gold);
  for (int i = 0; i < 14; ++i) p.Rect(14 + i, 16 + i / 2, 2, 3, gold);  // the shank
  p.Rect(23, 22, 3, 5, dark);                                           // the teeth
  p.Rect(19, 20, 3, 4, dark);
  p.Rect(6, 8, 3, 2, light);
  p.Line(15, 16, 26, 21, light);
  // The ring's hole: drawing never makes a pixel transparent, so cut it out.
  for (int y = 9; y <= 15; ++y) {
    for (int x = 7; x <= 13; ++x) {
      if ((x - 10) * (x - 10) + (y - 12) * (y - 12) <= 6) p.Set(x, y, {0, 0, 0, 0});
    }
  }
  p.Outline(kInk);
  return p;
}

Picture CoinPickup() {
  Picture p(kTileSize, kTileSize);
  const Rgba gold = Hex(0xF0C030), dark = Hex(0xB88A18), light = Hex(0xFFE888);
  p.Circle(16, 16, 10, dark);
  p.Circle(15, 15, 9, gold);
  p.Circle(15, 15, 5, dark);
  p.Circle(15, 15, 4, gold);
  p.Rect(14, 11, 2, 9, light);
  p.Rect(9, 9, 2, 3, Hex(0xFFFFFF));
  p.Outline(kInk);
  return p;
}

Picture PotionPickup() {
  // A red flask with a cork, like the potion button, so the two are known as one thing.
  Picture p(kTileSize, kTileSize);
  const Rgba glass = Hex(0xCFE6F0), potion = Hex(0xD8304A), dark = Hex(0x9A1E34);
  p.Rect(13, 4, 6, 4, Hex(0xA87A4A));
  p.Rect(12, 8, 8, 6, glass);
  p.Circle(16, 20, 9, glass);
  p.Circle(16, 21, 8, potion);
  p.Rect(9, 14, 15, 3, glass);
  p.Ellipse(19, 24, 4, 3, dark);
  p.Rect(10, 18, 2, 5, Hex(0xFFFFFF, 200));
  p.Outline(kInk);
  return p;
}

Picture LifeIcon() {
  // A heart with a plus on it: one more life, not the hearts of the panel.
  Picture p(kTileSize, kTileSize);
  const Rgba red = Hex(0xE8304A), dark = Hex(0xA01828);
  p.Circle(10, 12, 7, red);
  p.Circle(22, 12, 7, red);
  p.Triangle(3, 14, 29, 14, 16, 29, red);
  p.Triangle(16, 20, 27, 16, 16, 29, dark);
  p.Rect(14, 9, 4, 12, Hex(0xFFFFFF));
  p.Rect(10, 13, 12, 4, Hex(0xFFFFFF));
  p.Rect(6, 8, 3, 3, Hex(0xFFB0B8));
  p.Outline(kInk);
  return p;
}

Picture FeatherIcon() {
  // A long white feather with a teal tip, lying across the cell on its brown quill.
  Picture p(kTileSize, kTileSize);
  for (int i = 0; i <= 18; ++i) {
    const int r = std::min(4, std::min(i, 18 - i) / 2 + 1);
    p.Circle(8 + i, 24 - i, r, i > 13 ? Hex(0x3A9A90) : Hex(0xF4F4EC));
  }
  for (int i = 2; i < 14; i += 3) p.Line(9 + i, 23 - i, 12 + i, 23 - i, Hex(0xC8D4D0));
  p.Line(4, 28, 26, 6, Hex(0x8A6A4A));
  p.Outline(kInk);
  return p;
}

Picture GemIcon() {
  // A cut blue gem: a flat table over a pointed base, with a strong shine.
  Picture p(kTileSize, kTileSize);
  const Rgba blue = Hex(0x3A7CE8), dark = Hex(0x2048A0), light = Hex(0x9CD0FF);
  p.Rect(10, 8, 12, 4, light);
  p.Triangle(6, 12, 10, 8, 10, 12, blue);
  p.Triangle(26, 12, 22, 8, 22, 12, blue);
  p.Rect(6, 12, 20, 3, blue);
  p.Triangle(6, 15, 26, 15, 16, 27, blue);
  p.Triangle(16, 15, 26, 15, 16, 27, dark);
  p.Rect(12, 9, 3, 2, Hex(0xFFFFFF));
  p.Line(11, 15, 16, 26, light);
  p.Outline(kInk);
  return p;
}

Picture AcornIcon() {
  // A golden acorn: a scaled cap with a stalk over a round nut.
  Picture p(kTileSize, kTileSize);
  p.Ellipse(16, 20, 8, 9, Hex(0xE8B040));
  p.Ellipse(19, 22, 4, 5, Hex(0xC08A20));
  p.Ellipse(16, 12, 10, 5, Hex(0x7A5230));
  for (int x = 8; x < 25; x += 3) p.Rect(x, 11, 1, 3, Hex(0x5A3A20));
  p.Rect(15, 4, 3, 4, Hex(0x5A3A20));
  p.Rect(12, 17, 2, 4, Hex(0xFFF0B0));
  p.Outline(kInk);
  return p;
}

// The icon lying on the ground, a little smaller, over a soft shadow.
Picture OnGround(const Picture& icon) {
  Picture p(kTileSize, kTileSize);
  p.Ellipse(16, 27, 10, 3, Hex(0x000000, 70));
  p.Draw(icon, 0, -1);
  return p;
}

// What stays once the thing has been taken: a small fading glint.
Picture Glint() {
  Picture p(kTileSize, kTileSize);
  p.Ellipse(16, 27, 6, 2, Hex(0x000000, 40));
  const Rgba star = Hex(0xFFF4C0, 200);
  p.Rect(15, 18, 2, 8, star);
  p.Rect(12, 21, 8, 2, star);
  p.Set(16, 22, Hex(0xFFFFFF));
  return p;
}

}  // namespace

Picture ArrowPicture() {
  // An arrow flying to the right: steel head, wooden shaft, red fletching.
  Picture p(kTileSize, kTileSize);
  p.Rect(5, 15, 20, 2, Hex(0xA87A4A));
  p.Rect(5, 15, 20, 1, Hex(0xC89A6A));
  p.Triangle(24, 11, 24, 20, 30, 15, Hex(0xC8CCD4));
  p.Triangle(24, 16, 24, 20, 30, 15, Hex(0x8A8E98));
  p.Triangle(2, 11, 9, 15, 5, 15, Hex(0xE0403A));
  p.Triangle(2, 20, 9, 16, 5, 16, Hex(0xB02A28));
  p.Outline(kInk);
  return p;
}

std::vector<ArtSheet> PickupSheets() {
  Picture bundle(kTileSize, kTileSize);  // three arrows tied together
  for (const int dy : {-5, 0, 5}) bundle.Draw(ArrowPicture(), 0, dy);
  bundle.Rect(12, 9, 3, 14, Hex(0x6B4424));
  struct Pickup {
    const char* object;  // sheet under Objects/
    const char* item;    // sheet under Items/, named like the content code; none for arrows,
                         // whose picture is the arrow itself under Attacks/
    Picture icon;
  };
  const Pickup pickups[] = {
      {"Key", "key", KeyIcon()},
      {"Coin", "coin", CoinPickup()},
      {"Potion", "potion", PotionPickup()},
      {"Life", "life", LifeIcon()},
      {"Arrows", nullptr, bundle},
      {"Feather", "collectible_feather", FeatherIcon()},
      {"Gem", "collectible_gem", GemIcon()},
      {"Acorn", "collectible_acorn", AcornIcon()},
  };
  std::vector<ArtSheet> sheets;
  for (const Pickup& p : pickups) {
    if (p.item) sheets.push_back({std::string("Items/") + p.item, {p.icon}});
    sheets.push_back({std::string("Objects/") + p.object, {OnGround(p.icon), Glint()}});
  }
  return sheets;
}

}  // namespace quillmoor::tools
