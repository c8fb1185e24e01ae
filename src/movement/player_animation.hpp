#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/drawable.hpp"
#include "engine/image.hpp"
#include "movement/directions.hpp"

namespace quillmoor {

// One set of pictures played in a loop; none when the character's sheet has no such set.
using SpriteSet = std::optional<std::vector<platform::Sprite>>;

// A character's pictures, cut from its sprite sheet into twenty sets (idle, walk, attack, range
// attack and thrust, each in four directions), and which of them is playing.
class PlayerAnimation {
 public:
  // Reads the sheet "characterType/characterID" into the sets and stands idle facing down.
  void Load(platform::SpriteRenderer* s, const std::string& characterID,
            const std::string& characterType);
  // Picks the walking set from a movement: (Vx, Vy) is the position minus the point walked to.
  void SetDirection(float Vx, float Vy, bool willStopMoving, bool shouldStopmoving);
  // Stands idle facing the cell `targetPos` from the cell `thisPos` (x and y compared).
  void ManageIdleDirection(int targetX, int targetY, int thisX, int thisY);
  void SetIdleDirection(Directions dir);  // stands idle facing `dir`
  void AnimateSprite();                   // shows the next picture of the playing set
  float GetSecsPerFrame() const;          // seconds before the next picture; thrice when idle
  platform::Sprite GetIdleDown() const;   // the first idle-down picture: the face in dialogs

  SpriteSet spIdleLeft, spIdleRight, spIdleUp, spIdleDown;
  SpriteSet spMoveLeft, spMoveRight, spMoveUp, spMoveDown;
  SpriteSet spAttackLeft, spAttackRight, spAttackUp, spAttackDown;
  SpriteSet spRangeAttackLeft, spRangeAttackRight, spRangeAttackUp, spRangeAttackDown;
  SpriteSet spThrustLeft, spThrustRight, spThrustUp, spThrustDown;
  platform::SpriteRenderer* sp = nullptr;    // the renderer on the character's own object
  int spriteIndex = 0;                       // the next picture of `currentSprites` to show
  SpriteSet currentSprites;                  // the set being played (a copy of one of the above)
  float SecsPerFrame = 0.1f;                 // seconds per picture while walking
  Directions currentDir = Directions::Idle;  // a walking direction, or Idle
  Directions facingDir = Directions::Up;     // where the character looks

 private:
  void FillSets(const std::vector<platform::Sprite>& images);
  const SpriteSet& IdleSet(Directions d) const;
  const SpriteSet& WalkSet(Directions d) const;
};

}  // namespace quillmoor
