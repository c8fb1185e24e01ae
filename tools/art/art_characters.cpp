#include "art_characters.hpp"

#include <cstdlib>

#include "art_hero_parts.hpp"
#include "art_tiles.hpp"

namespace quillmoor::tools {
namespace {

const Rgba kInk = Hex(0x2A1A14);

int RoundDiv(int a, int b) {
  return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b));
}

// Unit-ish vectors (length about 2) of the attack swing in each view, raised to low.
struct Vec {
  int x, y;
};
constexpr Vec kSwingSide[5] = {{-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2}};
constexpr Vec kSwingDown[5] = {{-1, -2}, {1, -2}, {2, 0}, {1, 2}, {0, 2}};
constexpr Vec kSwingUp[5] = {{1, 1}, {2, -1}, {1, -2}, {0, -2}, {-1, -2}};

Vec Forward(Facing f) {
  switch (f) {
    case Facing::Up:
      return {0, -1};
    case Facing::Down:
      return {0, 1};
    default:
      return {1, 0};
  }
}

// The legs: in the side view they swing fore and aft, seen from the front one knee lifts.
void DrawLegs(Picture& p, const HeroLook& look, Facing facing, const Pose& pose) {
  const int hip = 22 + pose.bob / 2;
  if (facing == Facing::Right) {
    const int s = pose.stride;
    Stroke(p, 15, hip, 15 - s, 26, 3, Shade(look.legs, 75));  // the far leg
    p.Rect(15 - s, 26, 4, 2, Shade(look.boots, 75));
    Stroke(p, 15, hip, 15 + s, 26, 3, look.legs);
    p.Rect(15 + s, 26, 4, 2, look.boots);
    return;
  }
  const int lift[2] = {std::max(0, pose.stride), std::max(0, -pose.stride)};
  for (int leg = 0; leg < 2; ++leg) {
    const int x = leg == 0 ? 12 : 17, bottom = 27 - lift[leg];
    p.Rect(x, hip, 3, bottom - hip - 1, look.legs);
    p.Rect(x, bottom - 1, 3, 2, look.boots);
  }
}

void DrawTorso(Picture& p, const HeroLook& look, const Frame3q& f) {
  const int half = f.facing == Facing::Right ? look.halfWidth - 2 : look.halfWidth;
  const int top = f.torsoTop, bottom = 24;
  p.Rect(16 - half, top + 1, 2 * half, bottom - top - 1, look.coat);
  p.Rect(16 - half + 1, top, 2 * half - 2, 1, look.coat);
  p.Rect(16, top + 1, half, bottom - top - 1, look.coatDark);            // shade on the right
  p.Rect(16 - half, bottom - 3, 2 * half, 1, Shade(look.coatDark, 70));  // belt
}

// An arm from its shoulder to its hand, with the hand in skin or fur.
void DrawArm(Picture& p, const HeroLook& look, int sx, int sy, int hx, int hy, bool far) {
  const Rgba sleeve = far ? Shade(look.coatDark, 80) : look.coat;
  Stroke(p, sx, sy, hx, hy, 2, sleeve);
  p.Rect(hx, hy, 2, 2, far ? Shade(look.skin, 85) : look.skin);
}

}  // namespace

Picture Mirror(const Picture& p) {
  Picture out(p.width(), p.height());
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) out.Set(p.width() - 1 - x, y, p.At(x, y));
  }
  return out;
}

void Stroke(Picture& p, int x0, int y0, int x1, int y1, int w, Rgba c) {
  const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= n; ++i) {
    const int x = n == 0 ? x0 : x0 + RoundDiv((x1 - x0) * i, n);
    const int y = n == 0 ? y0 : y0 + RoundDiv((y1 - y0) * i, n);
    p.Rect(x - w / 2, y - w / 2, w, w, c);
  }
}

namespace {

// The weapon in the hand: a stick, knife, claws or axe along (dx, dy), about 2 long.
void DrawWeapon(Picture& p, Hero hero, const HeroLook& look, int hx, int hy, Vec v, bool swing) {
  const int len = hero == Hero::Hansel ? 3 : 4;
  const int ex = hx + v.x * len, ey = hy + v.y * len;
  if (hero == Hero::Beast) {
    if (!swing) return;  // claws only show as the streaks of a swipe
    for (int i = -1; i <= 1; ++i) {
      const int ox = v.y != 0 ? i * 2 : 0, oy = v.x != 0 ? i * 2 : 0;
      p.Line(hx + ox + v.x, hy + oy + v.y, ex + ox, ey + oy, Hex(0xF4F0E0));
    }
    return;
  }
  p.Line(hx + 1, hy + 1, ex + 1, ey + 1, look.weaponDark);
  p.Line(hx, hy, ex, ey, hero == Hero::Hansel ? Hex(0xC8CCD4) : look.weapon);
  if (hero == Hero::Dwarf) {
    // The axe's blade stands across the handle, its edge away from the hand.
    const Vec side = {-v.y, v.x};
    const int bx = ex - v.x + side.x * 3 / 2, by = ey - v.y + side.y * 3 / 2;
    const int cx = ex + v.x / 2 + side.x * 3 / 2, cy = ey + v.y / 2 + side.y * 3 / 2;
    p.Triangle(ex, ey, bx, by, cx, cy, Hex(0xB8BCC4));
    p.Line(bx, by, cx, cy, Hex(0xF0F2F6));
  }
}

// A bow held forward with its string pulled back by `pull`, an arrow on it while drawing.
void DrawBow(Picture& p, int hx, int hy, Vec fw, int pull, bool arrow) {
  const Vec side = {-fw.y, fw.x};
  const Rgba wood = Hex(0x8A5A2A), string = Hex(0xE8E0C8);
  auto at = [&](int a, int b) {
    return Vec{hx + fw.x * a + side.x * b, hy + fw.y * a + side.y * b};
  };
  const Vec tipA = at(0, -5), tipB = at(0, 5), mid = at(2, 0), nock = at(-pull, 0);
  p.Line(tipA.x, tipA.y, at(2, -2).x, at(2, -2).y, wood);
  p.Line(at(2, -2).x, at(2, -2).y, mid.x, mid.y, wood);
  p.Line(mid.x, mid.y, at(2, 2).x, at(2, 2).y, wood);
  p.Line(at(2, 2).x, at(2, 2).y, tipB.x, tipB.y, wood);
  p.Line(tipA.x, tipA.y, nock.x, nock.y, string);
  p.Line(nock.x, nock.y, tipB.x, tipB.y, string);
  if (!arrow) return;
  const Vec head = at(4, 0);
  p.Line(nock.x, nock.y, head.x, head.y, Hex(0xC89A5A));
  p.Set(head.x, head.y, Hex(0xD0D4DC));
}

// The ranged move: Hansel shoots his bow, the others throw a stone overarm.
void DrawRanged(Picture& p, Hero hero, Frame3q& f, const Pose& pose) {
  const Vec fw = Forward(f.facing);
  if (hero == Hero::Hansel) {
    const int pull = pose.draw <= 5 ? pose.draw : 0;
    DrawBow(p, f.handX + fw.x * 2, f.handY + fw.y * 2, fw, pull, pose.draw <= 5);
  } else if (pose.draw <= 5) {
    f.handX -= fw.x * pose.draw / 2;  // wound back and up
    f.handY -= fw.y * pose.draw / 2 + pose.draw / 2;
    p.Circle(f.handX + 1, f.handY - 1, 1, Hex(0x9A968E));
  }
  if (pose.shot > 0) {
    const int x = f.handX + fw.x * (pose.shot + 3), y = f.handY + fw.y * (pose.shot + 3);
    if (hero == Hero::Hansel) {
      p.Line(x - fw.x * 4, y - fw.y * 4, x, y, Hex(0xC89A5A));
    } else {
      p.Circle(x, y, 1, Hex(0x9A968E));
    }
  }
}

Frame3q Place(Hero hero, Facing facing, const Pose& pose) {
  const HeroLook& look = LookOf(hero);
  Frame3q f{
      facing, 10 + look.drop + pose.bob, 15 + look.drop + pose.bob, 16 + look.drop + pose.bob, 0,
      0};
  const Vec fw = Forward(facing);
  const int restX = facing == Facing::Right  ? 16
                    : facing == Facing::Down ? 16 + look.halfWidth + 1
                                             : 15 - look.halfWidth;
  f.handX = restX + fw.x * pose.reach;
  f.handY = 20 + pose.bob + fw.y * pose.reach + (pose.swing >= 0 ? -1 : 0);
  if (facing == Facing::Right) f.handX -= pose.swing < 0 && pose.draw < 0 ? pose.stride : 0;
  return f;
}

// Both arms: the weapon arm reaches for its hand, the other swings against the legs.
void DrawArms(Picture& p, const HeroLook& look, const Frame3q& f, const Pose& pose, bool nearOnly) {
  if (f.facing == Facing::Right) {
    if (!nearOnly) {
      DrawArm(p, look, 16, f.shoulderY, 16 + pose.stride, f.shoulderY + 4, true);
      return;
    }
    DrawArm(p, look, 16, f.shoulderY, f.handX, f.handY, false);
    return;
  }
  const bool down = f.facing == Facing::Down;
  const int weaponSide = down ? 16 + look.halfWidth : 15 - look.halfWidth;
  const int otherSide = down ? 15 - look.halfWidth : 16 + look.halfWidth;
  const int otherHandY = f.shoulderY + 4 - (down ? pose.stride : -pose.stride) / 2;
  DrawArm(p, look, weaponSide, f.shoulderY, f.handX, f.handY, false);
  DrawArm(p, look, otherSide, f.shoulderY, otherSide + (down ? -1 : 0), otherHandY, false);
}

void DrawHeld(Picture& p, Hero hero, const HeroLook& look, Frame3q& f, const Pose& pose) {
  const Vec fw = Forward(f.facing);
  if (pose.draw >= 0) {
    DrawRanged(p, hero, f, pose);
  } else if (pose.swing >= 0) {
    const Vec* table = f.facing == Facing::Right  ? kSwingSide
                       : f.facing == Facing::Down ? kSwingDown
                                                  : kSwingUp;
    DrawWeapon(p, hero, look, f.handX, f.handY, table[pose.swing], true);
  } else {
    // At rest the weapon hangs from the hand; in a thrust it points straight ahead.
    const Vec v = pose.reach > 0 ? Vec{fw.x * 2, fw.y * 2} : Vec{fw.x, 2};
    DrawWeapon(p, hero, look, f.handX, f.handY, v, pose.reach > 0);
  }
}

}  // namespace

Picture HeroPicture(Hero hero, Facing facing, const Pose& pose) {
  if (facing == Facing::Left) return Mirror(HeroPicture(hero, Facing::Right, pose));
  const HeroLook& look = LookOf(hero);
  Frame3q f = Place(hero, facing, pose);
  Picture figure(kTileSize, kTileSize);
  if (facing == Facing::Right) DrawArms(figure, look, f, pose, false);
  if (facing == Facing::Up) DrawOffHand(figure, hero, f);
  DrawLegs(figure, look, facing, pose);
  DrawTorso(figure, look, f);
  DrawTorsoExtras(figure, hero, f);
  // The ranged move moves the hand before the arm is drawn to it.
  Picture held(kTileSize, kTileSize);
  DrawHeld(held, hero, look, f, pose);
  DrawArms(figure, look, f, pose, true);
  DrawHead(figure, hero, f);
  if (facing != Facing::Up) DrawOffHand(figure, hero, f);
  figure.Draw(held, 0, 0);
  figure.Outline(kInk);
  Picture p(kTileSize, kTileSize);
  SoftShadow(p, 16, 28, 8, 2);
  p.Draw(figure, 0, 0);
  return p;
}

}  // namespace quillmoor::tools
