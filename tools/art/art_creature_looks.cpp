// The looks of the monsters and villagers: what makes each one read as itself at 32 pixels on a
// small screen. Monsters have a bold shape and a menacing face (ears, tusks, a skull, a grin);
// villagers have a kind face and something of their trade in hand.

#include <cstdlib>

#include "art_creature_parts.hpp"
#include "art_hero_parts.hpp"

namespace quillmoor::tools {
namespace {

const Rgba kInk = Hex(0x2A1A14);
const Rgba kWhite = Hex(0xFFFFFF);

// Two eyes seen from the front, or one from the right side, each with its catch light.
void Eyes(Picture& p, int cx, int cy, Facing facing, Rgba iris) {
  if (facing == Facing::Down) {
    p.Rect(cx - 3, cy, 2, 2, iris);
    p.Rect(cx + 2, cy, 2, 2, iris);
    p.Set(cx - 3, cy, kWhite);
    p.Set(cx + 2, cy, kWhite);
  } else if (facing == Facing::Right) {
    p.Rect(cx + 2, cy, 2, 2, iris);
    p.Set(cx + 3, cy, kWhite);
  }
}

void WolfHead(Picture& p, const Body& b) {
  const int cx = 16, cy = b.headY;
  const Rgba fur = Hex(0x8A8E9A), dark = Hex(0x5A5E6C), light = Hex(0xDADBE0);
  const bool side = b.facing == Facing::Right;
  const int shift = side ? -1 : 0;  // seen from the side the ears lie back a little
  // Pointed ears leaning outward, pink inside, standing clear of the round head.
  for (const int out : {-1, 1}) {
    const int ex = cx + shift + out * 4;
    p.Triangle(ex - out * 3, cy - 3, ex + out * 3, cy - 3, ex + out, cy - 10, fur);
    p.Line(ex, cy - 4, ex + out, cy - 7, Hex(0xD88A9A));
  }
  p.Circle(cx, cy, 6, fur);
  p.Ellipse(cx + 2, cy + 1, 4, 4, Shade(fur, 90));
  if (b.facing == Facing::Up) {
    p.Rect(cx, cy - 5, 1, 9, dark);  // the ridge of darker fur down the back of the head
    return;
  }
  if (side) {
    p.Ellipse(cx + 6, cy + 2, 4, 2, Shade(fur, 120));  // the long snout
    p.Rect(cx + 4, cy + 3, 5, 1, light);
    p.Rect(cx + 9, cy + 1, 2, 2, kInk);
    p.Set(cx + 7, cy + 4, kWhite);  // a fang
    Eyes(p, cx, cy - 2, b.facing, Hex(0xF0C020));
    p.Line(cx + 1, cy - 4, cx + 4, cy - 3, dark);  // the frowning brow
    return;
  }
  p.Ellipse(cx, cy + 3, 3, 2, light);
  p.Rect(cx - 1, cy + 2, 3, 2, kInk);  // the nose
  p.Set(cx - 2, cy + 5, kWhite);
  p.Set(cx + 2, cy + 5, kWhite);
  Eyes(p, cx, cy - 2, b.facing, Hex(0xF0C020));
  p.Line(cx - 4, cy - 4, cx - 1, cy - 3, dark);
  p.Line(cx + 5, cy - 4, cx + 2, cy - 3, dark);
}

void OgreHead(Picture& p, const Body& b) {
  const int cx = 16, cy = b.headY + 1;  // a small head sunk between huge shoulders
  const Rgba skin = Hex(0x8AA04A), dark = Hex(0x5A6E2A), tusk = Hex(0xF4ECD0);
  p.Circle(cx, cy, 6, skin);
  p.Rect(cx - 1, cy - 8, 3, 3, Hex(0x3A2A1A));  // the tuft of hair
  if (b.facing == Facing::Up) {
    p.Ellipse(cx - 6, cy, 1, 2, skin);  // ears stick out behind
    p.Ellipse(cx + 6, cy, 1, 2, skin);
    p.Ellipse(cx, cy + 2, 4, 3, Shade(skin, 88));
    return;
  }
  if (b.facing == Facing::Right) {
    p.Rect(cx - 1, cy - 3, 8, 2, dark);  // the heavy brow
    p.Set(cx + 4, cy - 1, Hex(0xD82020));
    p.Rect(cx + 2, cy + 2, 5, 3, Shade(skin, 90));  // the jutting jaw
    p.Rect(cx + 5, cy + 1, 1, 2, tusk);
    p.Rect(cx - 3, cy - 1, 2, 3, dark);  // the ear
    return;
  }
  p.Ellipse(cx - 7, cy, 1, 2, skin);
  p.Ellipse(cx + 7, cy, 1, 2, skin);
  p.Rect(cx - 4, cy - 3, 9, 2, dark);
  p.Set(cx - 2, cy - 1, Hex(0xD82020));
  p.Set(cx + 2, cy - 1, Hex(0xD82020));
  p.Rect(cx - 1, cy, 2, 2, dark);  // the flat nose
  p.Rect(cx - 3, cy + 3, 7, 1, Hex(0x3A2A1A));
  p.Rect(cx - 3, cy + 1, 1, 2, tusk);
  p.Rect(cx + 3, cy + 1, 1, 2, tusk);
}

void Skull(Picture& p, const Body& b) {
  const int cx = 16, cy = b.headY;
  const Rgba bone = Hex(0xEAE6D4), shade = Hex(0xB4B09C), glint = Hex(0xE83A2A);
  p.Circle(cx, cy, 6, bone);
  p.Ellipse(cx + 2, cy + 1, 4, 4, Shade(bone, 92));
  if (b.facing == Facing::Up) {
    p.Line(cx - 2, cy - 4, cx + 1, cy, shade);  // a crack across the back
    p.Line(cx + 1, cy, cx, cy + 3, shade);
    return;
  }
  if (b.facing == Facing::Right) {
    p.Rect(cx + 1, cy - 2, 3, 3, kInk);
    p.Set(cx + 2, cy - 1, glint);
    p.Set(cx + 5, cy + 1, kInk);
    p.Rect(cx + 1, cy + 4, 5, 2, bone);  // the jaw
    for (int x = cx + 1; x < cx + 6; x += 2) p.Set(x, cy + 4, kInk);
    return;
  }
  p.Rect(cx - 4, cy - 2, 3, 3, kInk);
  p.Rect(cx + 2, cy - 2, 3, 3, kInk);
  p.Set(cx - 3, cy - 1, glint);
  p.Set(cx + 3, cy - 1, glint);
  p.Rect(cx, cy + 2, 1, 1, kInk);
  p.Rect(cx - 3, cy + 4, 7, 2, bone);
  for (int x = cx - 3; x <= cx + 3; x += 2) p.Set(x, cy + 4, kInk);
}

void GoblinHead(Picture& p, const Body& b) {
  const int cx = 16, cy = b.headY;
  const Rgba skin = Hex(0x6AB03A), dark = Hex(0x3E7A22);
  if (b.facing == Facing::Right) {
    p.Triangle(cx - 4, cy - 2, cx - 4, cy + 1, cx - 11, cy - 5, skin);  // the ear laid back
  } else {
    p.Triangle(cx - 5, cy - 2, cx - 5, cy + 1, cx - 12, cy - 5, skin);
    p.Triangle(cx + 5, cy - 2, cx + 5, cy + 1, cx + 12, cy - 5, skin);
  }
  p.Circle(cx, cy, 6, skin);
  p.Ellipse(cx + 2, cy + 1, 4, 4, Shade(skin, 90));
  if (b.facing == Facing::Up) {
    p.Rect(cx - 3, cy - 6, 7, 2, dark);  // a few wild hairs
    return;
  }
  const Rgba eye = Hex(0xF8D020);
  if (b.facing == Facing::Right) {
    Eyes(p, cx, cy - 2, b.facing, eye);
    p.Set(cx + 3, cy - 1, Hex(0xC82020));
    p.Rect(cx + 5, cy, 3, 2, dark);  // the long nose
    p.Rect(cx + 1, cy + 3, 4, 1, kInk);
    p.Set(cx + 3, cy + 3, kWhite);
    return;
  }
  Eyes(p, cx, cy - 2, b.facing, eye);
  p.Set(cx - 2, cy - 1, Hex(0xC82020));
  p.Set(cx + 3, cy - 1, Hex(0xC82020));
  p.Rect(cx, cy, 1, 3, dark);
  p.Rect(cx - 3, cy + 3, 7, 1, kInk);  // the wide grin
  p.Set(cx - 1, cy + 3, kWhite);
  p.Set(cx + 2, cy + 3, kWhite);
}

// A friendly face seen from the front or the side: eyes, a nose on the side, a smile, cheeks.
void KindFace(Picture& p, int cx, int cy, Facing facing, Rgba skin) {
  Eyes(p, cx, cy, facing, kInk);
  const Rgba cheek = Mix(skin, Hex(0xF06A6A), 45);
  if (facing == Facing::Down) {
    p.Rect(cx - 1, cy + 3, 3, 1, Hex(0xB05A4A));
    p.Set(cx - 4, cy + 2, cheek);
    p.Set(cx + 4, cy + 2, cheek);
  } else if (facing == Facing::Right) {
    p.Rect(cx + 5, cy + 1, 1, 2, Shade(skin, 85));
    p.Rect(cx + 3, cy + 3, 2, 1, Hex(0xB05A4A));
    p.Set(cx + 1, cy + 2, cheek);
  }
}

void SmithHead(Picture& p, const Body& b) {
  const int cx = 16, cy = b.headY;
  const Rgba skin = Hex(0xE0A478), hair = Hex(0x2A2220);
  p.Circle(cx, cy, 6, b.facing == Facing::Up ? hair : skin);
  if (b.facing == Facing::Up) {
    p.Rect(cx - 3, cy + 4, 7, 2, skin);  // the neck below the cropped hair
    return;
  }
  p.Ellipse(cx - (b.facing == Facing::Right ? 1 : 0), cy - 4, 6, 3, hair);
  if (b.facing == Facing::Right) p.Rect(cx - 6, cy - 3, 3, 5, hair);
  KindFace(p, cx, cy - 1, b.facing, skin);
  // The bushy moustache over the smile.
  if (b.facing == Facing::Down) {
    p.Rect(cx - 3, cy + 1, 7, 2, hair);
  } else {
    p.Rect(cx + 2, cy + 1, 4, 2, hair);
  }
}

void MillerHead(Picture& p, const Body& b) {
  const int cx = 16, cy = b.headY;
  const Rgba skin = Hex(0xF0C8A0), cap = Hex(0xF6F2E8), hair = Hex(0x9A6A3A);
  p.Circle(cx, cy, 6, b.facing == Facing::Up ? hair : skin);
  if (b.facing != Facing::Up) KindFace(p, cx, cy - 1, b.facing, skin);
  // The floppy white cap, its tip falling back to one side.
  p.Ellipse(cx, cy - 5, 7, 3, cap);
  p.Ellipse(cx - 3, cy - 8, 4, 3, cap);
  p.Rect(cx - 7, cy - 4, 15, 1, Hex(0xC8C0B0));
}

void GrandmotherHead(Picture& p, const Body& b) {
  const int cx = 16, cy = b.headY;
  const Rgba skin = Hex(0xF0C8A8), hair = Hex(0xDCDCE4), frame = Hex(0x4A4A56);
  p.Circle(cx, cy, 6, b.facing == Facing::Up ? hair : skin);
  const bool side = b.facing == Facing::Right;
  p.Circle(cx - (side ? 5 : 0), cy - (side ? 4 : 6), 2, Shade(hair, 90));  // the bun
  if (b.facing == Facing::Up) return;
  // White hair framing the face, parted in the middle.
  p.Ellipse(cx - (side ? 1 : 0), cy - 4, 6, 2, hair);
  if (side) {
    p.Rect(cx - 6, cy - 3, 4, 6, hair);
  } else {
    p.Rect(cx - 6, cy - 3, 2, 5, hair);
    p.Rect(cx + 5, cy - 3, 2, 5, hair);
    p.Set(cx, cy - 5, Shade(hair, 80));
  }
  KindFace(p, cx, cy - 1, b.facing, skin);
  // Round spectacles around the eyes.
  if (b.facing == Facing::Down) {
    p.Rect(cx - 4, cy - 2, 4, 1, frame);
    p.Rect(cx + 1, cy - 2, 4, 1, frame);
    p.Set(cx, cy - 1, frame);
  } else {
    p.Rect(cx + 1, cy - 2, 4, 1, frame);
    p.Rect(cx - 1, cy - 1, 2, 1, frame);
  }
}

void FairyHead(Picture& p, const Body& b) {
  const int cx = 16, cy = b.headY;
  const Rgba skin = Hex(0xF8D8C0), hair = Hex(0xF8C840);
  p.Circle(cx, cy, 6, hair);
  if (b.facing != Facing::Up) {
    const int fx = b.facing == Facing::Right ? cx + 1 : cx;
    p.Circle(fx, cy + 1, 4, skin);
    KindFace(p, fx, cy, b.facing, skin);
    if (b.facing == Facing::Down) {
      p.Rect(fx - 3, cy, 2, 2, Hex(0x3A7AE0));  // big blue eyes
      p.Rect(fx + 2, cy, 2, 2, Hex(0x3A7AE0));
      p.Set(fx - 3, cy, kWhite);
      p.Set(fx + 2, cy, kWhite);
    }
  }
  p.Circle(cx + 4, cy - 5, 2, Hex(0xF06AA8));  // a flower in the hair
  p.Set(cx + 4, cy - 5, Hex(0xFFF0A0));
}

void FisherwomanHead(Picture& p, const Body& b) {
  const int cx = 16, cy = b.headY;
  const Rgba skin = Hex(0xEEBC98), scarf = Hex(0xE8A838), hair = Hex(0x7A4A2A);
  const bool side = b.facing == Facing::Right;
  p.Circle(cx, cy, 6, b.facing == Facing::Up ? scarf : skin);
  // The headscarf over the crown, tied in a knot at the nape.
  p.Ellipse(cx - (side ? 1 : 0), cy - 4, 7, 3, scarf);
  p.Rect(cx - 7, cy - 4, 15, 1, Shade(scarf, 80));
  if (b.facing == Facing::Up) {
    p.Circle(cx, cy + 4, 2, Shade(scarf, 85));  // the knot
    p.Line(cx, cy + 5, cx - 2, cy + 8, Shade(scarf, 85));
    p.Line(cx + 1, cy + 5, cx + 3, cy + 8, Shade(scarf, 85));
    return;
  }
  if (side) {
    p.Rect(cx - 7, cy - 3, 3, 5, scarf);
    p.Circle(cx - 7, cy + 2, 1, Shade(scarf, 85));
  } else {
    p.Rect(cx - 6, cy - 2, 1, 4, hair);  // a strand on each side
    p.Rect(cx + 6, cy - 2, 1, 4, hair);
  }
  KindFace(p, cx, cy - 1, b.facing, skin);
}

void ElderHead(Picture& p, const Body& b) {
  const int cx = 16, cy = b.headY;
  const Rgba skin = Hex(0xE6BC9C), white = Hex(0xF2F0EA), grey = Hex(0xC8C6C0);
  const bool side = b.facing == Facing::Right;
  p.Circle(cx, cy, 6, skin);
  p.Set(cx - 2, cy - 5, Shade(skin, 115));  // the shine of his bald crown
  if (b.facing == Facing::Up) {
    p.Rect(cx - 6, cy - 1, 13, 4, white);  // the fringe of white hair round the back
    return;
  }
  if (side) {
    p.Rect(cx - 6, cy - 2, 3, 5, white);
  } else {
    p.Rect(cx - 7, cy - 2, 2, 4, white);
    p.Rect(cx + 6, cy - 2, 2, 4, white);
  }
  Eyes(p, cx, cy - 1, b.facing, kInk);
  // Bushy brows, and the long beard that falls over his chest (DrawFront goes on with it).
  if (b.facing == Facing::Down) {
    p.Rect(cx - 4, cy - 3, 3, 1, grey);
    p.Rect(cx + 2, cy - 3, 3, 1, grey);
    p.Ellipse(cx, cy + 4, 5, 3, white);
    p.Rect(cx - 1, cy + 1, 3, 1, Shade(skin, 85));
  } else {
    p.Rect(cx + 2, cy - 3, 3, 1, grey);
    p.Ellipse(cx + 3, cy + 4, 3, 3, white);
    p.Rect(cx + 5, cy, 1, 2, Shade(skin, 85));
  }
}

void CharcoalBurnerHead(Picture& p, const Body& b) {
  const int cx = 16, cy = b.headY;
  const Rgba skin = Hex(0xC8906C), hat = Hex(0x5A4630), soot = Hex(0x4A3A32);
  const bool side = b.facing == Facing::Right;
  p.Circle(cx, cy, 6, skin);
  if (b.facing != Facing::Up) {
    KindFace(p, cx, cy - 1, b.facing, skin);
    // Soot on a cheek and the stubble of his chin.
    p.Rect(side ? cx - 1 : cx - 5, cy + 1, 2, 1, soot);
    p.Rect(side ? cx + 1 : cx - 2, cy + 4, side ? 4 : 5, 1, Shade(skin, 70));
  }
  // The wide felt hat: a broad brim and a low crown.
  p.Ellipse(cx, cy - 4, 9, 2, hat);
  p.Ellipse(cx, cy - 6, 5, 3, Shade(hat, 112));
  p.Rect(cx - 5, cy - 5, 11, 1, Hex(0x2A2018));  // the band
}

void MinerHead(Picture& p, const Body& b) {
  const int cx = 16, cy = b.headY;
  const Rgba skin = Hex(0xE4A880), cap = Hex(0x6A4A2A), beard = Hex(0xC8602A);
  const bool side = b.facing == Facing::Right;
  p.Circle(cx, cy, 6, b.facing == Facing::Up ? cap : skin);
  if (b.facing != Facing::Up) {
    KindFace(p, cx, cy - 1, b.facing, skin);
    // The full red beard round the lower face.
    if (side) {
      p.Ellipse(cx + 2, cy + 4, 4, 2, beard);
      p.Rect(cx - 2, cy + 1, 2, 3, beard);
    } else {
      p.Ellipse(cx, cy + 4, 6, 3, beard);
      p.Rect(cx - 1, cy + 2, 3, 1, Hex(0xB05A4A));
    }
  }
  // The round leather cap with its hard brim.
  p.Ellipse(cx, cy - 5, 7, 3, cap);
  p.Rect(cx - 7, cy - 3, 15, 1, Shade(cap, 70));
  p.Ellipse(cx - 2, cy - 7, 2, 1, Shade(cap, 130));
}

void PeddlerHead(Picture& p, const Body& b) {
  const int cx = 16, cy = b.headY;
  const Rgba skin = Hex(0xE2AC84), hair = Hex(0x2E2420), cap = Hex(0x2E6E5A);
  const Rgba feather = Hex(0xE0482A);
  const bool side = b.facing == Facing::Right;
  p.Circle(cx, cy, 6, b.facing == Facing::Up ? hair : skin);
  if (b.facing != Facing::Up) {
    if (side) {
      p.Rect(cx - 6, cy - 3, 3, 5, hair);
    } else {
      p.Rect(cx - 6, cy - 3, 1, 4, hair);  // black curls under the cap
      p.Rect(cx + 6, cy - 3, 1, 4, hair);
    }
    KindFace(p, cx, cy - 1, b.facing, skin);
    // The curled moustache of a man who talks for a living.
    if (side) {
      p.Rect(cx + 2, cy + 1, 4, 1, hair);
      p.Set(cx + 1, cy, hair);
    } else {
      p.Rect(cx - 3, cy + 1, 3, 1, hair);
      p.Rect(cx + 1, cy + 1, 3, 1, hair);
      p.Set(cx - 4, cy, hair);
      p.Set(cx + 4, cy, hair);
    }
  }
  // The pointed felt cap, its tip bent back, and the red feather in its band.
  p.Ellipse(cx, cy - 4, 7, 2, cap);
  if (side) {
    p.Triangle(cx - 6, cy - 4, cx + 5, cy - 4, cx - 7, cy - 9, cap);
  } else {
    p.Triangle(cx - 6, cy - 4, cx + 6, cy - 4, cx + 2, cy - 9, cap);
  }
  p.Rect(cx - 7, cy - 3, 15, 1, Shade(cap, 65));  // the brim's shadow
  p.Rect(cx - 6, cy - 5, 13, 1, Hex(0xD8B040));   // the brass band
  const int fx = side ? cx - 3 : cx + 5;
  p.Line(fx, cy - 5, fx + (side ? -4 : 3), cy - 10, feather);
  p.Set(fx + (side ? -3 : 2), cy - 9, Shade(feather, 130));
}

}  // namespace

const CreatureLook& CreatureLookOf(Creature creature) {
  // skin, coat, coatDark, sleeve, legs, boots, halfWidth, drop, legWidth, armWidth, dress,
  // carried, its colour, ranged move, missile.
  static const CreatureLook looks[13] = {
      {Hex(0x8A8E9A), Hex(0x6A5A8A), Hex(0x4A3E66), Hex(0x8A8E9A), Hex(0x6E7280), Hex(0x4A4E5A), 6,
       0, 3, 2, false, Carried::Claws, Hex(0xF4F0E0), Ranged::Throw, Hex(0x9A968E)},
      {Hex(0x8AA04A), Hex(0x8A6A3A), Hex(0x5E4424), Hex(0x8AA04A), Hex(0x5E4424), Hex(0x3A2A1A), 8,
       0, 4, 3, false, Carried::Club, Hex(0x7A5230), Ranged::Throw, Hex(0x9A968E)},
      {Hex(0xEAE6D4), Hex(0xDAD6C2), Hex(0xA8A490), Hex(0xEAE6D4), Hex(0xDAD6C2), Hex(0xB4B09C), 5,
       0, 2, 2, false, Carried::Bow, Hex(0x5E4A2E), Ranged::Bow, Hex(0xD8D0B0)},
      {Hex(0x6AB03A), Hex(0x8A5A2A), Hex(0x5E3A1A), Hex(0x6AB03A), Hex(0x5A4030), Hex(0x3A2A1A), 5,
       3, 3, 2, false, Carried::Dagger, Hex(0xB8BCC4), Ranged::Throw, Hex(0xF0EAD8)},
      {Hex(0xE0A478), Hex(0xA8402E), Hex(0x74281C), Hex(0xE0A478), Hex(0x4A4A52), Hex(0x2A2420), 7,
       0, 3, 2, false, Carried::Hammer, Hex(0x7A7E88), Ranged::Throw, Hex(0x8A8E98)},
      {Hex(0xF0C8A0), Hex(0xF0ECE0), Hex(0xC8C0B0), Hex(0xF0ECE0), Hex(0x8A7A60), Hex(0x5A4630), 6,
       0, 3, 2, false, Carried::Sack, Hex(0xE0D2A8), Ranged::Throw, Hex(0xE0D2A8)},
      {Hex(0xF0C8A8), Hex(0x9A6AAA), Hex(0x6A4A7A), Hex(0x9A6AAA), Hex(0x6A3A6A), Hex(0x3A2A2A), 6,
       1, 3, 2, true, Carried::Cane, Hex(0x7A5230), Ranged::Throw, Hex(0xD84A6A)},
      {Hex(0xF8D8C0), Hex(0xF08AC0), Hex(0xC85A98), Hex(0xF8D8C0), Hex(0xF8A8D0), Hex(0xF8E070), 4,
       4, 2, 2, true, Carried::Wand, Hex(0xF0E0A0), Ranged::Throw, Hex(0xFFE060)},
      {Hex(0xEEBC98), Hex(0x3A7AA0), Hex(0x2A5878), Hex(0x3A7AA0), Hex(0x4A5A6E), Hex(0x2E2E36), 6,
       0, 3, 2, true, Carried::Rod, Hex(0x8A6A3A), Ranged::Throw, Hex(0xC8C8D0)},
      {Hex(0xE6BC9C), Hex(0x4A6A3A), Hex(0x2E4A24), Hex(0x4A6A3A), Hex(0x3E5A30), Hex(0x3A2A1A), 6,
       1, 3, 2, true, Carried::Staff, Hex(0x6B4A2B), Ranged::Throw, Hex(0x9A968E)},
      {Hex(0xC8906C), Hex(0x4A4644), Hex(0x2E2A28), Hex(0x5A5450), Hex(0x3A3430), Hex(0x1E1A18), 7,
       0, 3, 2, false, Carried::Shovel, Hex(0x7A5230), Ranged::Throw, Hex(0x2A2624)},
      {Hex(0xE4A880), Hex(0x7A5A3A), Hex(0x54391F), Hex(0x8A6A4A), Hex(0x4A4A52), Hex(0x2A2420), 7,
       2, 3, 2, false, Carried::Pick, Hex(0x7A7E88), Ranged::Throw, Hex(0x8A8E98)},
      {Hex(0xE2AC84), Hex(0xB0582A), Hex(0x7C3A1A), Hex(0xB0582A), Hex(0x5A5E3A), Hex(0x3A2A1A), 6,
       0, 3, 2, false, Carried::Bell, Hex(0xE0B040), Ranged::Throw, Hex(0xE0B040)},
  };
  return looks[static_cast<int>(creature)];
}

void DrawCreatureHead(Picture& p, Creature creature, const Body& b) {
  switch (creature) {
    case Creature::Wolf:
      return WolfHead(p, b);
    case Creature::Ogre:
      return OgreHead(p, b);
    case Creature::Skeleton:
      return Skull(p, b);
    case Creature::Goblin:
      return GoblinHead(p, b);
    case Creature::Smith:
      return SmithHead(p, b);
    case Creature::Miller:
      return MillerHead(p, b);
    case Creature::Grandmother:
      return GrandmotherHead(p, b);
    case Creature::Fairy:
      return FairyHead(p, b);
    case Creature::Fisherwoman:
      return FisherwomanHead(p, b);
    case Creature::Elder:
      return ElderHead(p, b);
    case Creature::CharcoalBurner:
      return CharcoalBurnerHead(p, b);
    case Creature::Miner:
      return MinerHead(p, b);
    case Creature::Peddler:
      return PeddlerHead(p, b);
  }
}

void DrawBehind(Picture& p, Creature creature, const Body& b) {
  const int top = b.torsoTop;
  if (creature == Creature::Wolf) {
    // The bushy tail: out behind in the side view, hanging down in the back view.
    const Rgba fur = Hex(0x8A8E9A);
    if (b.facing == Facing::Right) {
      p.Ellipse(9, top + 5, 4, 2, fur);
      p.Ellipse(6, top + 4, 2, 1, Hex(0xDADBE0));
    } else if (b.facing == Facing::Up) {
      p.Ellipse(16, 25, 2, 4, fur);
      p.Ellipse(16, 28, 1, 1, Hex(0xDADBE0));
    }
  } else if (creature == Creature::Fairy) {
    // Gauzy wings on both sides of the back; one shows behind in the side view.
    const Rgba wing = Hex(0xC8F0FF, 210), vein = Hex(0x8ACCE8, 230);
    if (b.facing == Facing::Right) {
      p.Ellipse(11, top + 1, 4, 5, wing);
      p.Line(11, top - 2, 11, top + 4, vein);
    } else {
      for (const int side : {-1, 1}) {
        p.Ellipse(16 + side * 7, top, 4, 5, wing);
        p.Line(16 + side * 5, top + 2, 16 + side * 9, top - 3, vein);
      }
    }
  } else if (creature == Creature::Peddler) {
    // The pack of wares on his back, a rolled blanket on top: it stands out behind him seen
    // from the side and over his shoulders seen from the front.
    const Rgba pack = Hex(0xA88A58), blanket = Hex(0x3A5AA0);
    if (b.facing == Facing::Right) {
      p.Rect(7, top - 2, 6, 10, pack);
      p.Rect(7, top + 4, 6, 1, Shade(pack, 75));
      p.Rect(6, top - 4, 7, 3, blanket);
      p.Rect(6, top - 3, 7, 1, Shade(blanket, 75));
      p.Circle(8, top + 9, 1, Hex(0x8A8E98));  // a tin cup hanging from it
    } else if (b.facing == Facing::Down) {
      p.Rect(9, top - 3, 14, 5, pack);
      p.Rect(8, top - 5, 16, 3, blanket);
      p.Rect(8, top - 4, 16, 1, Shade(blanket, 75));
    }
  }
}

void DrawFront(Picture& p, Creature creature, const Body& b) {
  const int top = b.torsoTop;
  const bool side = b.facing == Facing::Right;
  switch (creature) {
    case Creature::Skeleton:
      // The gaps between the ribs, and the spine between them.
      for (int y = top + 2; y < 23; y += 2) {
        p.Rect(side ? 13 : 12, y, side ? 5 : 9, 1, Hex(0x3A2E26));
      }
      if (!side) p.Rect(16, top + 1, 1, 8, Hex(0xEAE6D4));
      break;
    case Creature::Ogre:
      p.Rect(side ? 12 : 8, 21, side ? 9 : 16, 2, Hex(0x3A2A1A));  // the rope belt
      if (!side) p.Rect(15, 21, 2, 2, Hex(0xC8A860));
      break;
    case Creature::Goblin:
      for (int x = 12; x < 21; x += 3) p.Set(x, 23, Hex(0x3A2614));  // ragged hem
      break;
    case Creature::Smith:
      // The leather apron, with its strap over the shoulders.
      if (b.facing == Facing::Down) {
        p.Rect(13, top + 2, 6, 24 - top - 1, Hex(0x7A5A3A));
        p.Line(13, top + 2, 12, top, Hex(0x5A3E26));
        p.Line(18, top + 2, 19, top, Hex(0x5A3E26));
      } else if (side) {
        p.Rect(18, top + 2, 2, 24 - top - 1, Hex(0x7A5A3A));
      } else {
        p.Rect(15, top, 2, 24 - top, Hex(0x5A3E26));
      }
      break;
    case Creature::Miller:
      p.Rect(side ? 12 : 10, 21, side ? 8 : 12, 1, Hex(0x8A6A3A));  // the belt
      p.Set(13, top + 3, Hex(0xD8D2C4));                            // flour dust
      p.Set(18, top + 5, Hex(0xD8D2C4));
      break;
    case Creature::Grandmother:
      // The shawl over her shoulders.
      if (b.facing == Facing::Down) {
        p.Triangle(10, top, 22, top, 16, top + 7, Hex(0xC88AB8));
      } else if (b.facing == Facing::Up) {
        p.Triangle(10, top, 22, top, 16, top + 8, Hex(0xC88AB8));
      } else {
        p.Triangle(12, top, 19, top, 14, top + 7, Hex(0xC88AB8));
      }
      break;
    case Creature::Fairy:
      p.Set(16, top + 2, Hex(0xFFF0A0));  // a sparkle on the dress
      break;
    case Creature::Wolf:
      if (!side) p.Rect(14, top + 1, 4, 3, Hex(0xDADBE0));  // the pale chest fur
      break;
    case Creature::Fisherwoman:
      // A white apron, and the basket's strap across her body.
      if (b.facing == Facing::Down) {
        p.Rect(13, top + 4, 6, 24 - top - 3, Hex(0xE8E4D8));
        p.Line(11, top, 20, top + 6, Hex(0x8A6A3A));
      } else if (side) {
        p.Rect(18, top + 4, 2, 24 - top - 3, Hex(0xE8E4D8));
      } else {
        p.Line(20, top, 11, top + 6, Hex(0x8A6A3A));
        p.Rect(10, top + 5, 4, 4, Hex(0xB08A4A));  // the basket on her back
      }
      break;
    case Creature::Elder:
      // The beard over the robe's chest, and the rope round his waist.
      if (b.facing == Facing::Down) {
        p.Triangle(12, top, 20, top, 16, top + 8, Hex(0xF2F0EA));
      } else if (side) {
        p.Triangle(17, top, 21, top, 19, top + 6, Hex(0xF2F0EA));
      }
      p.Rect(side ? 12 : 10, 21, side ? 8 : 12, 1, Hex(0xC8A860));
      break;
    case Creature::CharcoalBurner:
      // Soot on his coat and a rope belt.
      p.Set(13, top + 2, Hex(0x1A1614));
      p.Set(19, top + 4, Hex(0x1A1614));
      p.Rect(14, top + 5, 2, 1, Hex(0x1A1614));
      p.Rect(side ? 12 : 10, 21, side ? 8 : 12, 1, Hex(0x8A7A5A));
      break;
    case Creature::Miner:
      // The broad belt with its pouch.
      p.Rect(side ? 12 : 9, 20, side ? 9 : 14, 2, Hex(0x3A2A1A));
      p.Rect(side ? 17 : 18, 20, 3, 3, Hex(0x8A6A3A));
      break;
    case Creature::Peddler:
      if (b.facing == Facing::Up) {
        // Seen from behind the pack hides his back: buckled straps, the blanket, a cup.
        const Rgba pack = Hex(0xA88A58);
        p.Rect(9, top - 2, 14, 11, pack);
        p.Rect(9, top + 3, 14, 1, Shade(pack, 75));
        p.Rect(12, top + 5, 2, 2, Hex(0xD8B040));
        p.Rect(18, top + 5, 2, 2, Hex(0xD8B040));
        p.Rect(8, top - 4, 16, 3, Hex(0x3A5AA0));
        p.Rect(8, top - 3, 16, 1, Hex(0x2C4478));
        p.Circle(21, top + 10, 1, Hex(0x8A8E98));
      } else if (side) {
        p.Rect(13, top, 2, 7, Hex(0x5A3E26));  // the pack's strap
        p.Rect(12, 21, 8, 1, Hex(0x3A2A1A));
      } else {
        p.Rect(11, top, 2, 7, Hex(0x5A3E26));  // the pack's straps over both shoulders
        p.Rect(19, top, 2, 7, Hex(0x5A3E26));
        p.Rect(10, 21, 12, 1, Hex(0x3A2A1A));
      }
      // The purse at his belt, heavy with coins.
      p.Rect(side ? 17 : 13, 21, 3, 3, Hex(0x6A4A2A));
      p.Set(side ? 18 : 14, 22, Hex(0xE8C040));
      break;
  }
}

void DrawCarried(Picture& p, const CreatureLook& look, int hx, int hy, Step v, bool moving) {
  const Rgba c = look.carriedColour;
  switch (look.carried) {
    case Carried::Claws:
      if (!moving) return;  // claws only show as the streaks of a swipe
      for (int i = -1; i <= 1; ++i) {
        const int ox = v.y != 0 ? i * 2 : 0, oy = v.x != 0 ? i * 2 : 0;
        p.Line(hx + ox + v.x, hy + oy + v.y, hx + ox + v.x * 3, hy + oy + v.y * 3, c);
      }
      return;
    case Carried::Club:
      Stroke(p, hx, hy, hx + v.x * 3, hy + v.y * 3, 2, c);
      p.Circle(hx + v.x * 3, hy + v.y * 3, 2, Shade(c, 120));
      p.Set(hx + v.x * 3 + 1, hy + v.y * 3 - 1, kInk);  // a nail in it
      return;
    case Carried::Dagger:
      p.Line(hx, hy, hx + v.x * 2, hy + v.y * 2, c);
      p.Set(hx + v.x * 2, hy + v.y * 2, kWhite);
      return;
    case Carried::Bow: {
      // Carried, the bow hangs by its grip: its two limbs cross the way it points.
      const Step across{-v.y, v.x};
      p.Line(hx + v.x - across.x * 2, hy + v.y - across.y * 2, hx + v.x * 2, hy + v.y * 2, c);
      p.Line(hx + v.x * 2, hy + v.y * 2, hx + v.x + across.x * 2, hy + v.y + across.y * 2, c);
      p.Line(hx + v.x - across.x * 2, hy + v.y - across.y * 2, hx + v.x + across.x * 2,
             hy + v.y + across.y * 2, Hex(0xE8E0C8));
      return;
    }
    case Carried::Hammer: {
      const int ex = hx + v.x * 2, ey = hy + v.y * 2;
      p.Line(hx, hy, ex, ey, Hex(0x7A5230));
      p.Rect(ex - 1, ey - 1, 3, 3, c);
      p.Set(ex - 1, ey - 1, Shade(c, 140));
      return;
    }
    case Carried::Sack:
      p.Ellipse(hx + v.x, hy + 3 + v.y, 3, 3, c);
      p.Rect(hx, hy + 1, 2, 1, Hex(0x8A6A3A));  // the tie
      p.Set(hx + v.x - 1, hy + 3 + v.y, Shade(c, 80));
      return;
    case Carried::Cane:
      p.Line(hx, hy, hx + v.x * 3, hy + v.y * 3, c);
      p.Set(hx - 1, hy - 1, c);  // the crook
      return;
    case Carried::Rod: {
      // A long rod held up, with its line hanging from the tip and a red float on it.
      const int ex = hx + v.x * 3 + 3, ey = hy - 11;
      p.Line(hx, hy, ex, ey, c);
      p.Line(ex, ey, ex, ey + 6, Hex(0xD8D8E0));
      p.Set(ex, ey + 6, Hex(0xE03A2A));
      return;
    }
    case Carried::Staff:
      // A staff taller than he is, with a knot at its head.
      p.Line(hx, hy + 3, hx + v.x * 3, hy + v.y * 3 - 9, c);
      p.Circle(hx + v.x * 3, hy + v.y * 3 - 9, 1, Shade(c, 125));
      return;
    case Carried::Shovel: {
      const int ex = hx + v.x * 3, ey = hy + v.y * 3;
      p.Line(hx, hy, ex, ey, c);
      p.Rect(ex - 1, ey - 1, 3, 4, Hex(0x5A5E66));  // the blade, black with soot at its edge
      p.Rect(ex - 1, ey + 2, 3, 1, Hex(0x2A2624));
      return;
    }
    case Carried::Pick: {
      const int ex = hx + v.x * 3, ey = hy + v.y * 3;
      p.Line(hx, hy, ex, ey, Hex(0x7A5230));
      // The iron head across the handle's end, pointed both ways.
      const Step across{-v.y, v.x};
      p.Line(ex - across.x * 2, ey - across.y * 2 + 1, ex + across.x * 2, ey + across.y * 2 + 1, c);
      p.Line(ex - across.x * 2, ey - across.y * 2, ex + across.x * 2, ey + across.y * 2,
             Shade(c, 130));
      return;
    }
    case Carried::Bell: {
      // The hand bell he rings in the square: a short handle, the brass hanging mouth down.
      const int ex = hx + v.x, ey = hy + v.y;
      p.Line(hx, hy, ex, ey, Hex(0x6B4A2B));
      p.Rect(ex - 1, ey + 1, 3, 2, c);
      p.Rect(ex - 2, ey + 3, 5, 1, Shade(c, 85));
      p.Set(ex - 1, ey + 1, Shade(c, 135));
      p.Set(ex, ey + 4, Hex(0x5A4A2A));  // the clapper
      return;
    }
    case Carried::Wand: {
      const int ex = hx + v.x * 2, ey = hy + v.y * 2;
      p.Line(hx, hy, ex, ey, c);
      p.Rect(ex - 1, ey, 3, 1, Hex(0xFFE060));  // the star at its tip
      p.Rect(ex, ey - 1, 1, 3, Hex(0xFFE060));
      p.Set(ex, ey, kWhite);
      return;
    }
  }
}

void DrawMissile(Picture& p, const CreatureLook& look, int x, int y, int turn) {
  if (look.carried != Carried::Dagger) {
    p.Circle(x, y, 1, look.missile);
    return;
  }
  // The goblin's bone, turning end over end.
  if (turn % 2 == 0) {
    p.Rect(x - 2, y, 5, 1, look.missile);
    p.Rect(x - 3, y - 1, 1, 3, look.missile);
    p.Rect(x + 3, y - 1, 1, 3, look.missile);
  } else {
    p.Rect(x, y - 2, 1, 5, look.missile);
    p.Rect(x - 1, y - 3, 3, 1, look.missile);
    p.Rect(x - 1, y + 3, 3, 1, look.missile);
  }
}

}  // namespace quillmoor::tools
