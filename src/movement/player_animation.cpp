/*
 * Cuts a character's sprite sheet into direction sets, choosing the layout by how many pictures
 * the sheet holds, and plays one set on the renderer. Load comes first, as it fills the sets the
 * direction methods choose from. SetDirection and ManageIdleDirection turn a movement or a pair of
 * cells into a direction and copy its set into currentSprites; AnimateSprite then shows the
 * picture at spriteIndex and moves the index on. A set the sheet cannot fill is an empty optional,
 * so readers test it before use.
 */
#include "movement/player_animation.hpp"

#include <cstddef>

#include "engine/resources.hpp"

namespace quillmoor {
namespace {

constexpr float kStill = 0.001f;  // movements this small are no movement

// Pictures `first` to `first + count - 1`, or none when the sheet stops before the last of them:
// a sheet that fits no layout is never read past its end.
SpriteSet Block(const std::vector<platform::Sprite>& images, std::size_t first, std::size_t count) {
  if (first + count > images.size()) return std::nullopt;
  return std::vector<platform::Sprite>(images.begin() + static_cast<std::ptrdiff_t>(first),
                                       images.begin() + static_cast<std::ptrdiff_t>(first + count));
}

// The pictures at the given positions, or none when one of them is missing.
SpriteSet Pick(const std::vector<platform::Sprite>& images, std::initializer_list<std::size_t> at) {
  std::vector<platform::Sprite> set;
  for (std::size_t i : at) {
    if (i >= images.size()) return std::nullopt;
    set.push_back(images[i]);
  }
  return set;
}

}  // namespace

void PlayerAnimation::Load(platform::SpriteRenderer* s, const std::string& characterID,
                           const std::string& characterType) {
  sp = s;
  FillSets(platform::Resources::LoadAllSprites(characterType + "/" + characterID));
  currentDir = Directions::Idle;
  // A copy, so it must follow FillSets: sets filled later would not reach it.
  currentSprites = spIdleDown;
  if (sp && spIdleDown && !spIdleDown->empty()) sp->sprite = spIdleDown->front();
  spriteIndex = 0;
}

void PlayerAnimation::FillSets(const std::vector<platform::Sprite>& images) {
  const std::size_t n = images.size();
  // The blocks start at 0, 20, 52, 88 and 112. With 101 pictures the attack sets for up and left
  // (88 to 99) are filled, but down needs 100 to 105 and becomes none.
  if (n >= 101) {
    // Blocks of 5 idle, 8 thrust, 9 walk, 6 attack and 13 range-attack pictures, each in the
    // order up, left, down, right.
    SpriteSet* idle[] = {&spIdleUp, &spIdleLeft, &spIdleDown, &spIdleRight};
    SpriteSet* thrust[] = {&spThrustUp, &spThrustLeft, &spThrustDown, &spThrustRight};
    SpriteSet* walk[] = {&spMoveUp, &spMoveLeft, &spMoveDown, &spMoveRight};
    SpriteSet* attack[] = {&spAttackUp, &spAttackLeft, &spAttackDown, &spAttackRight};
    SpriteSet* range[] = {&spRangeAttackUp, &spRangeAttackLeft, &spRangeAttackDown,
                          &spRangeAttackRight};
    for (std::size_t d = 0; d < 4; ++d) {
      *idle[d] = Block(images, 0 + 5 * d, 5);
      *thrust[d] = Block(images, 20 + 8 * d, 8);
      *walk[d] = Block(images, 52 + 9 * d, 9);
      *attack[d] = Block(images, 88 + 6 * d, 6);
      // Range pictures start at 112 and a full set of four ends at 163; a sheet that stops between
      // has none for the directions it cuts short.
      if (n > 113) *range[d] = Block(images, 112 + 13 * d, 13);
    }
  } else if (n >= 31) {
    // Four rows of nine, 36 pictures when full. With 31 to 35 the right walk is none, yet picture
    // 27 still serves as the right idle.
    spMoveUp = Block(images, 0, 9);
    spMoveLeft = Block(images, 9, 9);
    spMoveDown = Block(images, 18, 9);
    spMoveRight = Block(images, 27, 9);
    spIdleUp = Pick(images, {0});
    spIdleLeft = Pick(images, {9});
    spIdleDown = Pick(images, {18});
    spIdleRight = Pick(images, {27});
  } else if (n >= 2) {
    // Three pictures a direction (down, left, right, up); a walk ends on the middle one again.
    spMoveDown = Pick(images, {0, 1, 2, 1});
    spMoveLeft = Pick(images, {3, 4, 5, 4});
    spMoveRight = Pick(images, {6, 7, 8, 7});
    spMoveUp = Pick(images, {9, 10, 11, 10});
    spIdleDown = Pick(images, {1});
    spIdleLeft = Pick(images, {4});
    spIdleRight = Pick(images, {7});
    spIdleUp = Pick(images, {10});
  } else if (n == 1) {
    spIdleDown = Pick(images, {0});
  }
}

const SpriteSet& PlayerAnimation::IdleSet(Directions d) const {
  switch (d) {
    case Directions::Up:
      return spIdleUp;
    case Directions::Down:
      return spIdleDown;
    case Directions::Left:
      return spIdleLeft;
    case Directions::Right:
      return spIdleRight;
    case Directions::Idle:
      break;
  }
  return currentSprites;
}

const SpriteSet& PlayerAnimation::WalkSet(Directions d) const {
  switch (d) {
    case Directions::Up:
      return spMoveUp;
    case Directions::Down:
      return spMoveDown;
    case Directions::Left:
      return spMoveLeft;
    case Directions::Right:
      return spMoveRight;
    case Directions::Idle:
      break;
  }
  return currentSprites;
}

void PlayerAnimation::SetIdleDirection(Directions dir) {
  // Idle names no set of its own, so the pictures already playing stay and only the index
  // restarts.
  if (dir != Directions::Idle) currentSprites = IdleSet(dir);
  spriteIndex = 0;
  currentDir = Directions::Idle;
  facingDir = dir;
}

void PlayerAnimation::SetDirection(float Vx, float Vy, bool willStopMoving, bool shouldStopmoving) {
  const Directions old = currentDir;
  if (shouldStopmoving) {
    SetIdleDirection(old);
  } else {
    // Horizontal movement wins: a diagonal step shows the left or right walk.
    std::optional<Directions> d;
    // The movement is position minus target, so the signs look reversed: walking from x 3 to x 4
    // gives Vx = -1, which is Right. In the same way a negative Vy is Up, as y grows upwards.
    if (Vx < -kStill) {
      d = Directions::Right;
    } else if (Vx > kStill) {
      d = Directions::Left;
    } else if (Vy < -kStill) {
      d = Directions::Up;
    } else if (Vy > kStill) {
      d = Directions::Down;
    }
    if (d) {
      // An unchanged direction keeps its set and index, so the walk runs on across steps instead
      // of restarting at each call.
      if (*d != old) {
        currentSprites = WalkSet(*d);
        currentDir = *d;
      }
      facingDir = *d;
    } else if (old != Directions::Idle) {
      // No movement this time: the character turns idle only if the walk is ending, otherwise the
      // walking set plays on.
      if (willStopMoving) {
        SetIdleDirection(old);
      } else {
        facingDir = old;
      }
    }
  }
  // WalkSet's branch leaves the index alone, so a new direction starts at its first picture here.
  if (currentDir != old) spriteIndex = 0;
}

// The x axis is compared first: from (3, 2) a target at (5, 9) faces Right, not Up. Equal cells
// give Idle, which keeps the current pictures.
void PlayerAnimation::ManageIdleDirection(int targetX, int targetY, int thisX, int thisY) {
  Directions facing = Directions::Idle;
  if (thisX < targetX) {
    facing = Directions::Right;
  } else if (targetX < thisX) {
    facing = Directions::Left;
  } else if (thisY < targetY) {
    facing = Directions::Up;
  } else if (targetY < thisY) {
    facing = Directions::Down;
  }
  SetIdleDirection(facing);
}

void PlayerAnimation::AnimateSprite() {
  if (!currentSprites || currentSprites->size() <= 1) return;
  // The index is a public field and may be out of range for the current set; the negative test
  // comes before the cast, which would turn -1 into a huge number.
  if (spriteIndex < 0 || static_cast<std::size_t>(spriteIndex) >= currentSprites->size()) {
    spriteIndex = 0;
  }
  if (sp) sp->sprite = (*currentSprites)[static_cast<std::size_t>(spriteIndex)];
  ++spriteIndex;
  // Wrapped after showing, so a set of nine runs 0 to 8 and then 0 again.
  if (static_cast<std::size_t>(spriteIndex) >= currentSprites->size()) spriteIndex = 0;
}

float PlayerAnimation::GetSecsPerFrame() const {
  return currentDir == Directions::Idle ? SecsPerFrame * 3.0f : SecsPerFrame;
}

platform::Sprite PlayerAnimation::GetIdleDown() const {
  if (!spIdleDown || spIdleDown->empty()) return {};
  return spIdleDown->front();
}

}  // namespace quillmoor
