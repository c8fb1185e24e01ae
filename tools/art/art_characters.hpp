#pragma once

#include <functional>
#include <string>
#include <vector>

#include "art_canvas.hpp"

namespace quillmoor::tools {

// The four playable characters, each drawn as a full 164-picture sheet: idle 5, thrust 8,
// walk 9, attack 6 and ranged attack 13 pictures, every block in the order up, left, down, right.
enum class Facing { Up, Left, Down, Right };

enum class Hero { RedRidingHood, Hansel, Beast, Dwarf };

// What one picture shows: how far into a move the body is. Zero everywhere is standing still.
struct Pose {
  int bob = 0;     // the body lowered by this many pixels (breathing, the stride's low point)
  int stride = 0;  // -2..2: how far the first leg is ahead of the second
  int reach = 0;   // thrust: the weapon hand pushed forward by this many pixels
  int swing = -1;  // attack: the weapon's angle step, 0 raised behind .. 4 low in front; -1 none
  int draw = -1;   // ranged: 0..5 pulling back, 6 just released, 7 following through; -1 none
  int shot = 0;    // ranged, after the release: how far the missile has flown, pixels
};

struct HeroSheet {
  Hero hero;
  const char* spriteName;  // the name under "Characters/"
};

const std::vector<HeroSheet>& PlayableHeroes();

// One 32x32 picture of a character, seen from above at three quarters like the tiles.
Picture HeroPicture(Hero hero, Facing facing, const Pose& pose);

// The 164 pictures of a character's sheet in sheet order.
std::vector<Picture> HeroSheetFrames(Hero hero);
// The 164 pictures of any figure drawn by `draw`, in the same order: every move's block, each
// in the directions up, left, down, right. Monsters and villagers share the layout.
std::vector<Picture> FullSheetFrames(const std::function<Picture(Facing, const Pose&)>& draw);
// The picture flipped left to right: the left view is the right one mirrored.
Picture Mirror(const Picture& p);

// The pose tables of each move, one entry per picture; exposed for the tests.
std::vector<Pose> IdlePoses();
std::vector<Pose> ThrustPoses();
std::vector<Pose> WalkPoses();
std::vector<Pose> AttackPoses();
std::vector<Pose> RangedPoses();

}  // namespace quillmoor::tools
