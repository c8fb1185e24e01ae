#pragma once

#include "art_canvas.hpp"
#include "art_creatures.hpp"

namespace quillmoor::tools {

// A small step on the picture, in pixels (y goes down).
struct Step {
  int x, y;
};

// What the ranged move does: shoot a bow, or throw the missile overarm.
enum class Ranged { Bow, Throw };

// What the hand carries, drawn along the swing.
enum class Carried {
  Claws,
  Club,
  Dagger,
  Bow,
  Hammer,
  Sack,
  Cane,
  Wand,
  Rod,
  Staff,
  Shovel,
  Pick,
  Bell
};

// A creature's colours and proportions.
struct CreatureLook {
  Rgba skin;            // hands (and the head painters' base)
  Rgba coat, coatDark;  // the torso, lit and shaded
  Rgba sleeve;          // the arms
  Rgba legs, boots;     // legs, or the skirt and the feet under it
  int halfWidth = 6;    // half the torso's width seen from the front
  int drop = 0;         // a short figure stands this many pixels lower at the head and chest
  int legWidth = 3;
  int armWidth = 2;
  bool dress = false;  // a long skirt instead of legs
  Carried carried;
  Rgba carriedColour;  // the wood, bone or iron of what it carries
  Ranged ranged;
  Rgba missile;  // the arrow's shaft or the thrown thing
};

// Where the parts of one picture stand, after the pose.
struct Body {
  Facing facing = Facing::Down;  // Left is drawn as Right and mirrored
  int headY = 0, torsoTop = 0, shoulderY = 0;
  int handX = 0, handY = 0;  // the carrying hand
};

const CreatureLook& CreatureLookOf(Creature creature);

// What is seen behind the body (tails, wings) and over the torso (ribs, aprons, shawls).
void DrawBehind(Picture& p, Creature creature, const Body& b);
void DrawFront(Picture& p, Creature creature, const Body& b);
void DrawCreatureHead(Picture& p, Creature creature, const Body& b);
// The carried thing from the hand at (hx, hy) along v (about two pixels long); `moving` in a
// swing or a thrust, when claws show their streaks.
void DrawCarried(Picture& p, const CreatureLook& look, int hx, int hy, Step v, bool moving);
// The thrown thing, turned a quarter `turn` times.
void DrawMissile(Picture& p, const CreatureLook& look, int x, int y, int turn);

}  // namespace quillmoor::tools
