// The figure of the monsters and villagers: legs or a long skirt, a torso, two arms, a head and
// what the hand carries, posed by the playable characters' pose tables.

#include "art_creatures.hpp"

#include <algorithm>
#include <cstdlib>

#include "art_creature_parts.hpp"
#include "art_hero_parts.hpp"
#include "art_tiles.hpp"

namespace quillmoor::tools {
namespace {

const Rgba kInk = Hex(0x2A1A14);

// The direction the figure looks, as a step on the picture (y goes down).
Step Ahead(Facing f) {
  switch (f) {
    case Facing::Up:
      return {0, -1};
    case Facing::Down:
      return {0, 1};
    default:
      return {1, 0};
  }
}

// Where the carried thing points during a swing, from raised behind (0) to low in front (4):
// seen from the side, from the front and from behind.
constexpr Step kSwingSide[5] = {{-1, -2}, {1, -2}, {2, -1}, {2, 1}, {1, 2}};
constexpr Step kSwingFront[5] = {{-1, -2}, {1, -2}, {2, 0}, {1, 2}, {0, 2}};
constexpr Step kSwingBack[5] = {{1, 1}, {2, -1}, {1, -2}, {0, -2}, {-1, -2}};

Body Place(const CreatureLook& look, Facing facing, const Pose& pose) {
  Body b;
  b.facing = facing;
  b.headY = 10 + look.drop + pose.bob;
  b.torsoTop = 15 + look.drop + pose.bob;
  b.shoulderY = 16 + look.drop + pose.bob;
  const Step ahead = Ahead(facing);
  const int restX = facing == Facing::Right  ? 17
                    : facing == Facing::Down ? 16 + look.halfWidth + 1
                                             : 15 - look.halfWidth;
  b.handX = restX + ahead.x * pose.reach;
  b.handY = 20 + pose.bob + ahead.y * pose.reach - (pose.swing >= 0 ? 1 : 0);
  // Walking, the free arm swings against the legs.
  if (facing == Facing::Right && pose.swing < 0 && pose.draw < 0) b.handX -= pose.stride;
  return b;
}

void DrawLegs(Picture& p, const CreatureLook& look, Facing facing, const Pose& pose) {
  const int hip = 22 + pose.bob / 2, w = look.legWidth;
  if (look.dress) {
    // A long skirt to the ground; the feet peep out under its hem as they step.
    const int half = look.halfWidth + 1, hem = 27;
    for (int y = 20 + pose.bob; y < hem; ++y) {
      const int spread = half + (y - 20) / 3;
      p.Rect(16 - spread, y, 2 * spread, 1, look.legs);
    }
    p.Rect(16, 21 + pose.bob, half + 2, hem - 21 - pose.bob, Shade(look.legs, 80));
    const int s = facing == Facing::Right ? pose.stride : 0;
    p.Rect(12 + s, hem, 3, 1, look.boots);
    p.Rect(17 - s, hem, 3, 1, look.boots);
    return;
  }
  if (facing == Facing::Right) {
    const int s = pose.stride;
    Stroke(p, 15, hip, 15 - s, 26, w, Shade(look.legs, 75));  // the far leg
    p.Rect(15 - s, 26, w + 1, 2, Shade(look.boots, 75));
    Stroke(p, 15, hip, 15 + s, 26, w, look.legs);
    p.Rect(15 + s, 26, w + 1, 2, look.boots);
    return;
  }
  const int lift[2] = {std::max(0, pose.stride), std::max(0, -pose.stride)};
  for (int leg = 0; leg < 2; ++leg) {
    const int x = leg == 0 ? 15 - w - 1 : 17, bottom = 27 - lift[leg];
    p.Rect(x, hip, w, bottom - hip - 1, look.legs);
    p.Rect(x, bottom - 1, w, 2, look.boots);
  }
}

void DrawTorso(Picture& p, const CreatureLook& look, const Body& b) {
  const int half = b.facing == Facing::Right ? look.halfWidth - 2 : look.halfWidth;
  const int top = b.torsoTop, bottom = 24;
  p.Rect(16 - half, top + 1, 2 * half, bottom - top - 1, look.coat);
  p.Rect(16 - half + 1, top, 2 * half - 2, 1, look.coat);
  p.Rect(16, top + 1, half, bottom - top - 1, look.coatDark);  // the shaded side
}

void DrawArm(Picture& p, const CreatureLook& look, int sx, int sy, int hx, int hy, bool far) {
  Stroke(p, sx, sy, hx, hy, look.armWidth, far ? Shade(look.coatDark, 80) : look.sleeve);
  p.Rect(hx, hy, 2, 2, far ? Shade(look.skin, 85) : look.skin);
}

void DrawArms(Picture& p, const CreatureLook& look, const Body& b, const Pose& pose,
              bool nearOnly) {
  if (b.facing == Facing::Right) {
    if (nearOnly) {
      DrawArm(p, look, 16, b.shoulderY, b.handX, b.handY, false);
    } else {
      DrawArm(p, look, 16, b.shoulderY, 16 + pose.stride, b.shoulderY + 4, true);
    }
    return;
  }
  const bool front = b.facing == Facing::Down;
  const int carrying = front ? 16 + look.halfWidth : 15 - look.halfWidth;
  const int other = front ? 15 - look.halfWidth : 16 + look.halfWidth;
  const int otherHandY = b.shoulderY + 4 - (front ? pose.stride : -pose.stride) / 2;
  DrawArm(p, look, carrying, b.shoulderY, b.handX, b.handY, false);
  DrawArm(p, look, other, b.shoulderY, other + (front ? -1 : 0), otherHandY, false);
}

// A bow held out ahead with its string pulled back by `pull`, an arrow nocked while drawing.
void DrawBow(Picture& p, int hx, int hy, Step ahead, int pull, bool nocked, Rgba wood, Rgba arrow) {
  const Step side = {-ahead.y, ahead.x};
  auto at = [&](int along, int across) {
    return Step{hx + ahead.x * along + side.x * across, hy + ahead.y * along + side.y * across};
  };
  const Step tipA = at(0, -5), bendA = at(2, -2), grip = at(2, 0), bendB = at(2, 2);
  const Step tipB = at(0, 5), nock = at(-pull, 0);
  p.Line(tipA.x, tipA.y, bendA.x, bendA.y, wood);
  p.Line(bendA.x, bendA.y, grip.x, grip.y, wood);
  p.Line(grip.x, grip.y, bendB.x, bendB.y, wood);
  p.Line(bendB.x, bendB.y, tipB.x, tipB.y, wood);
  p.Line(tipA.x, tipA.y, nock.x, nock.y, Hex(0xE8E0C8));
  p.Line(nock.x, nock.y, tipB.x, tipB.y, Hex(0xE8E0C8));
  if (!nocked) return;
  const Step head = at(4, 0);
  p.Line(nock.x, nock.y, head.x, head.y, arrow);
  p.Set(head.x, head.y, Hex(0xF4F0E0));
}

// The ranged move: a bow is drawn and shot; anything else is wound back and thrown overarm.
void DrawRanged(Picture& p, const CreatureLook& look, Body& b, const Pose& pose) {
  const Step ahead = Ahead(b.facing);
  if (look.ranged == Ranged::Bow) {
    const int pull = pose.draw <= 5 ? pose.draw : 0;
    DrawBow(p, b.handX + ahead.x * 2, b.handY + ahead.y * 2, ahead, pull, pose.draw <= 5,
            look.carriedColour, look.missile);
  } else if (pose.draw <= 5) {
    b.handX -= ahead.x * pose.draw / 2;  // wound back and up
    b.handY -= ahead.y * pose.draw / 2 + pose.draw / 2;
    DrawMissile(p, look, b.handX + 1, b.handY - 1, pose.draw);
  }
  if (pose.shot > 0) {
    const int x = b.handX + ahead.x * (pose.shot + 3), y = b.handY + ahead.y * (pose.shot + 3);
    if (look.ranged == Ranged::Bow) {
      p.Line(x - ahead.x * 4, y - ahead.y * 4, x, y, look.missile);
    } else {
      DrawMissile(p, look, x, y, pose.shot / 2);
    }
  }
}

void DrawHeld(Picture& p, const CreatureLook& look, Body& b, const Pose& pose) {
  if (pose.draw >= 0) return DrawRanged(p, look, b, pose);
  const Step ahead = Ahead(b.facing);
  if (pose.swing >= 0) {
    const Step* table = b.facing == Facing::Right  ? kSwingSide
                        : b.facing == Facing::Down ? kSwingFront
                                                   : kSwingBack;
    return DrawCarried(p, look, b.handX, b.handY, table[pose.swing], true);
  }
  // At rest the thing hangs from the hand; in a thrust it points straight ahead.
  const Step v = pose.reach > 0 ? Step{ahead.x * 2, ahead.y * 2} : Step{ahead.x, 2};
  DrawCarried(p, look, b.handX, b.handY, v, pose.reach > 0);
}

Picture Figure(Creature creature, Facing facing, const Pose& pose) {
  const CreatureLook& look = CreatureLookOf(creature);
  Body b = Place(look, facing, pose);
  Picture figure(kTileSize, kTileSize);
  DrawBehind(figure, creature, b);
  if (facing == Facing::Right) DrawArms(figure, look, b, pose, false);
  DrawLegs(figure, look, facing, pose);
  DrawTorso(figure, look, b);
  DrawFront(figure, creature, b);
  // The ranged move moves the hand before the arm is drawn to it.
  Picture held(kTileSize, kTileSize);
  DrawHeld(held, look, b, pose);
  DrawArms(figure, look, b, pose, true);
  DrawCreatureHead(figure, creature, b);
  figure.Draw(held, 0, 0);
  figure.Outline(kInk);
  Picture p(kTileSize, kTileSize);
  SoftShadow(p, 16, 28, 8, 2);
  p.Draw(figure, 0, 0);
  return p;
}

}  // namespace

const std::vector<CreatureSheet>& CreatureSheets() {
  static const std::vector<CreatureSheet> sheets = {
      {Creature::Wolf, "Monsters/Wolf"},
      {Creature::Ogre, "Monsters/Ogre"},
      {Creature::Skeleton, "Monsters/Skeleton"},
      {Creature::Goblin, "Monsters/Goblin"},
      {Creature::Smith, "Characters/Smith"},
      {Creature::Miller, "Characters/Miller"},
      {Creature::Grandmother, "Characters/Grandmother"},
      {Creature::Fairy, "Folk/Fairy"},
      {Creature::Fisherwoman, "Characters/Fisherwoman"},
      {Creature::Elder, "Characters/Elder"},
      {Creature::CharcoalBurner, "Characters/CharcoalBurner"},
      {Creature::Miner, "Characters/Miner"},
      {Creature::Peddler, "Characters/Peddler"},
  };
  return sheets;
}

Picture CreaturePicture(Creature creature, Facing facing, const Pose& pose) {
  if (facing == Facing::Left) return Mirror(Figure(creature, Facing::Right, pose));
  return Figure(creature, facing, pose);
}

}  // namespace quillmoor::tools
