// The costumes: what makes each playable character read as itself at 32 pixels.

#include "art_hero_parts.hpp"

namespace quillmoor::tools {
namespace {

const Rgba kInk = Hex(0x2A1A14);
const Rgba kWhite = Hex(0xFFFFFF);

// Eyes and mouth of a face seen from the front or from the right side.
void Face(Picture& p, int cx, int cy, Facing facing, Rgba eye, Rgba mouth) {
  // Each white pixel goes on after its eye, because it replaces the eye's upper corner. A back
  // view matches neither branch and draws nothing.
  if (facing == Facing::Down) {
    p.Rect(cx - 3, cy, 2, 2, eye);
    p.Rect(cx + 2, cy, 2, 2, eye);
    p.Set(cx - 3, cy, kWhite);
    p.Set(cx + 2, cy, kWhite);
    p.Rect(cx - 1, cy + 3, 3, 1, mouth);
  } else if (facing == Facing::Right) {
    p.Rect(cx + 2, cy, 2, 2, eye);
    p.Set(cx + 3, cy, kWhite);
    p.Rect(cx + 3, cy + 3, 2, 1, mouth);
  }
}

// The order of painting makes the hood: the full disc goes down first and the smaller face over
// it, so what stays uncovered reads as cloth around the face. From behind, the disc stays whole.
void RedHood(Picture& p, const Frame3q& f) {
  const int cx = 16, cy = f.headY;
  const Rgba hood = Hex(0xC8282E), hoodDark = Hex(0x8E1A20), skin = Hex(0xF4C7A0);
  p.Circle(cx, cy, 7, hood);
  p.Ellipse(cx + 3, cy + 1, 3, 5, hoodDark);
  if (f.facing == Facing::Up) {
    p.Triangle(cx - 3, cy + 4, cx + 3, cy + 4, cx, cy + 9, hood);  // the hood's point
    return;
  }
  // In profile the face moves two pixels toward the side the hero looks to, which leaves more hood
  // showing behind it.
  const int fx = f.facing == Facing::Down ? cx : cx + 2;
  p.Circle(fx, cy + 1, 5, skin);
  p.Rect(fx - 4, cy - 3, f.facing == Facing::Down ? 9 : 6, 2, Hex(0x7A4A26));  // fringe
  Face(p, fx, cy, f.facing, kInk, Hex(0xC86A5A));
  if (f.facing == Facing::Down) {
    p.Set(fx - 4, cy + 2, Hex(0xF09A8A));
    p.Set(fx + 4, cy + 2, Hex(0xF09A8A));
  }
}

void HunterHat(Picture& p, const Frame3q& f) {
  const int cx = 16, cy = f.headY;
  const Rgba hair = Hex(0xD8A848), skin = Hex(0xE8B890), felt = Hex(0x6A4424);
  // One disc serves all views: hair colour from behind, skin otherwise.
  p.Circle(cx, cy, 6, f.facing == Facing::Up ? hair : skin);
  if (f.facing != Facing::Up) {
    p.Rect(cx - 6, cy - 3, f.facing == Facing::Down ? 13 : 6, 3, hair);
    if (f.facing == Facing::Down) p.Rect(cx - 6, cy - 1, 2, 4, hair);
    Face(p, cx, cy, f.facing, kInk, Hex(0xA85A4A));
  }
  // The hat comes after the hair so that its brim hides the top of the fringe. The brim ends at cy
  // - 2 and the eyes start at cy, so it leaves them clear.
  p.Ellipse(cx, cy - 4, 8, 2, felt);  // the brim
  p.Ellipse(cx, cy - 6, 4, 3, Shade(felt, 120));
  p.Rect(cx - 4, cy - 5, 8, 1, Hex(0x3A2616));             // the band
  p.Line(cx + 3, cy - 6, cx + 7, cy - 11, Hex(0xD83838));  // the feather
  p.Line(cx + 4, cy - 6, cx + 8, cy - 10, Hex(0xF0E0C0));
}

void BeastHead(Picture& p, const Frame3q& f) {
  const int cx = 16, cy = f.headY;
  const Rgba mane = Hex(0x5A3420), fur = Hex(0x8E5E34), muzzle = Hex(0xC89A6A);
  const Rgba horn = Hex(0xEEE2C4);
  // The horns go down before the mane, whose disc of radius 8 then covers their roots and leaves
  // the tips sticking out.
  p.Triangle(cx - 7, cy - 2, cx - 4, cy - 4, cx - 8, cy - 9, horn);
  p.Triangle(cx + 7, cy - 2, cx + 4, cy - 4, cx + 8, cy - 9, horn);
  p.Circle(cx, cy, 8, mane);
  if (f.facing == Facing::Up) {
    p.Ellipse(cx, cy - 2, 5, 4, Shade(mane, 120));
    return;
  }
  const int fx = f.facing == Facing::Down ? cx : cx + 2;
  p.Circle(fx, cy, 5, fur);
  // In profile the muzzle moves three pixels further than the face, so it juts out in front.
  p.Ellipse(fx + (f.facing == Facing::Down ? 0 : 3), cy + 3, 3, 2, muzzle);
  p.Set(fx + (f.facing == Facing::Down ? 0 : 5), cy + 2, kInk);  // the nose
  Face(p, fx, cy - 1, f.facing, Hex(0xE8C020), Hex(0x3A1A10));
  if (f.facing == Facing::Down) {
    p.Set(fx - 1, cy + 5, kWhite);  // fangs
    p.Set(fx + 1, cy + 5, kWhite);
  } else {
    p.Set(fx + 4, cy + 5, kWhite);
  }
}

void DwarfHead(Picture& p, const Frame3q& f) {
  const int cx = 16, cy = f.headY;
  const Rgba beard = Hex(0xE07A2A), iron = Hex(0x9AA0AA), skin = Hex(0xF0B890);
  const bool side = f.facing == Facing::Right;
  p.Circle(cx, cy, 6, f.facing == Facing::Up ? beard : skin);
  if (f.facing == Facing::Down) {
    p.Ellipse(cx, cy + 5, 6, 5, beard);
    p.Ellipse(cx, cy + 7, 3, 3, Shade(beard, 85));
  } else if (side) {
    p.Ellipse(cx + 2, cy + 5, 4, 5, beard);
  }
  // A round iron helmet with a brim and a ridge down the middle, low over the brow.
  p.Ellipse(cx, cy - 4, 7, 4, iron);
  // The brim fills rows cy - 3 and cy - 2, right above the eyes, which start at cy - 1.
  p.Rect(cx - 7, cy - 3, 15, 2, Shade(iron, 80));
  p.Rect(cx, cy - 8, 1, 5, Shade(iron, 130));
  p.Set(cx - 3, cy - 6, Hex(0xE8ECF0));
  if (f.facing == Facing::Up) return;
  // The face has to follow the helmet here, unlike the hunter's: the iron ellipse reaches down to
  // row cy and would cover the eyes.
  Face(p, cx, cy - 1, f.facing, kInk, Shade(beard, 70));
  p.Rect(side ? cx + 5 : cx - 1, cy + 1, 2, 2, Hex(0xE08A7A));  // the nose
}

}  // namespace

// The hero's number is the index, with no range check, so the rows must keep the order of the Hero
// values, and a new hero needs a row here as well as a case in DrawHead. The first two colours of
// a row repeat the skin or fur and the hair, mane or beard set in that hero's head function;
// change them together. The table is static, so the returned reference stays valid after the call.
const HeroLook& LookOf(Hero hero) {
  static const HeroLook looks[4] = {
      {Hex(0xF4C7A0), Hex(0x7A4A26), Hex(0xC8282E), Hex(0x8E1A20), Hex(0xE8DCC8), Hex(0x4A2E1E),
       Hex(0x9A6A3A), Hex(0x5A3A1E), 6, 1, 6},
      {Hex(0xE8B890), Hex(0xD8A848), Hex(0x4A8A3A), Hex(0x2E5E26), Hex(0x7A5A36), Hex(0x3A2616),
       Hex(0xC8CCD4), Hex(0x5A3A1E), 6, 0, 5},
      {Hex(0x8E5E34), Hex(0x5A3420), Hex(0x6A2E7A), Hex(0x44184E), Hex(0x3A2A4A), Hex(0x5A3420),
       Hex(0xF4F0E0), Hex(0x5A3420), 8, 0, 7},
      {Hex(0xF0B890), Hex(0xE07A2A), Hex(0x4A6A9A), Hex(0x2E4A70), Hex(0x6A4A2A), Hex(0x3A2616),
       Hex(0x8A5A2E), Hex(0x4E3018), 6, 3, 7},
  };
  return looks[static_cast<int>(hero)];
}

void DrawHead(Picture& p, Hero hero, const Frame3q& f) {
  switch (hero) {
    case Hero::RedRidingHood:
      return RedHood(p, f);
    case Hero::Hansel:
      return HunterHat(p, f);
    case Hero::Beast:
      return BeastHead(p, f);
    case Hero::Dwarf:
      return DwarfHead(p, f);
  }
}

// Most details hang from torsoTop and move with it. They overwrite what is there, so the torso
// must already be drawn.
void DrawTorsoExtras(Picture& p, Hero hero, const Frame3q& f) {
  const int top = f.torsoTop;
  if (hero == Hero::RedRidingHood && f.facing != Facing::Up) {
    p.Rect(14, top + 1, 4, 1, kWhite);  // the ribbon under the hood
    if (f.facing == Facing::Down) p.Rect(13, top + 3, 6, 4, Hex(0xF0E8DC));  // apron
  } else if (hero == Hero::Hansel) {
    if (f.facing == Facing::Down) p.Line(11, top + 1, 20, top + 7, Hex(0x6A4424));  // strap
    if (f.facing == Facing::Up || f.facing == Facing::Right) {
      // Seen from behind the quiver sits right of the middle; in profile it moves to column 11, on
      // the back of a hero looking right.
      const int x = f.facing == Facing::Up ? 18 : 11;
      p.Rect(x, top - 1, 3, 8, Hex(0x7A4A26));  // the quiver and its arrows
      p.Rect(x, top - 3, 1, 2, Hex(0xE8E0C8));
      p.Rect(x + 2, top - 2, 1, 1, Hex(0xD83838));
    }
  } else if (hero == Hero::Beast && f.facing == Facing::Down) {
    // The last row is fixed while the first follows the torso: with top at 16 the buttons fall on
    // rows 18 and 21.
    for (int y = top + 2; y < 22; y += 3) p.Set(16, y, Hex(0xE8C060));  // gold buttons
    p.Rect(12, top, 8, 2, Hex(0xF0E8DC));                               // the cravat
  } else if (hero == Hero::Dwarf && f.facing != Facing::Up) {
    // The buckle keeps to row 21 whatever torsoTop is.
    p.Rect(f.facing == Facing::Down ? 15 : 17, 21, 2, 1, Hex(0xE8C060));  // the buckle
  }
}

void DrawOffHand(Picture& p, Hero hero, const Frame3q& f) {
  if (hero != Hero::RedRidingHood || f.facing == Facing::Right) return;
  // The basket hangs from the hand that holds no weapon.
  const int x = f.facing == Facing::Down ? 5 : 21;
  // The basket follows the shoulder: with shoulderY at 15 it fills rows 19 to 22 and its handle
  // peaks at row 16.
  const int y = f.shoulderY + 4;
  p.Rect(x, y, 6, 4, Hex(0xC08A4A));
  p.Rect(x, y + 2, 6, 1, Hex(0x8A5A2A));
  p.Line(x, y, x + 3, y - 3, Hex(0x8A5A2A));
  p.Line(x + 3, y - 3, x + 5, y, Hex(0x8A5A2A));
  p.Rect(x + 1, y - 1, 3, 1, kWhite);  // the cloth over the cakes
}

}  // namespace quillmoor::tools
