#include <cstdlib>

#include "art_characters.hpp"

namespace quillmoor::tools {

const std::vector<HeroSheet>& PlayableHeroes() {
  static const std::vector<HeroSheet> heroes = {
      {Hero::RedRidingHood, "Player_RedRidingHood"},
      {Hero::Hansel, "Player_Hansel"},
      {Hero::Beast, "Player_Beast"},
      {Hero::Dwarf, "Player_Dwarf"},
  };
  return heroes;
}

std::vector<Pose> IdlePoses() {
  // Breathing: the chest and head sink one pixel for two of the five slow pictures.
  std::vector<Pose> poses(5);
  poses[2].bob = poses[3].bob = 1;
  return poses;
}

std::vector<Pose> ThrustPoses() {
  std::vector<Pose> poses;
  for (const int reach : {0, 1, 3, 5, 6, 5, 3, 1}) poses.push_back({.reach = reach});
  return poses;
}

std::vector<Pose> WalkPoses() {
  // One stride a loop: the legs pass each other at pictures 0 and 4-5, the body is lowest
  // when they are farthest apart, and the last picture leads back into the first.
  std::vector<Pose> poses;
  for (const int stride : {0, 1, 2, 2, 1, -1, -2, -2, -1}) {
    poses.push_back({.bob = std::abs(stride) == 2 ? 1 : 0, .stride = stride});
  }
  return poses;
}

std::vector<Pose> AttackPoses() {
  // Wind up behind the head, strike down in front, come back half way.
  std::vector<Pose> poses;
  for (const int swing : {0, 1, 2, 3, 4, 2}) {
    poses.push_back({.bob = swing >= 3 ? 1 : 0, .swing = swing});
  }
  return poses;
}

std::vector<Pose> RangedPoses() {
  // Six pictures of drawing or winding up, a held aim, the release, and the missile flying off.
  std::vector<Pose> poses;
  poses.reserve(13);
  const int draw[13] = {0, 1, 2, 3, 4, 5, 5, 6, 6, 7, 7, 7, 0};
  const int shot[13] = {0, 0, 0, 0, 0, 0, 0, 2, 6, 10, 14, 0, 0};
  for (int i = 0; i < 13; ++i) {
    poses.push_back({.reach = draw[i] >= 6 ? 2 : 0, .draw = draw[i], .shot = shot[i]});
  }
  poses.back().draw = 0;
  return poses;
}

std::vector<Picture> FullSheetFrames(const std::function<Picture(Facing, const Pose&)>& draw) {
  std::vector<Picture> frames;
  for (const auto& move : {IdlePoses(), ThrustPoses(), WalkPoses(), AttackPoses(), RangedPoses()}) {
    for (const Facing facing : {Facing::Up, Facing::Left, Facing::Down, Facing::Right}) {
      for (const Pose& pose : move) frames.push_back(draw(facing, pose));
    }
  }
  return frames;
}

std::vector<Picture> HeroSheetFrames(Hero hero) {
  return FullSheetFrames(
      [hero](Facing facing, const Pose& pose) { return HeroPicture(hero, facing, pose); });
}

}  // namespace quillmoor::tools
