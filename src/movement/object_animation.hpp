#pragma once

#include <vector>

#include "platform/component.hpp"
#include "platform/image.hpp"
#include "platform/task.hpp"

namespace quillmoor {

// A short animation that plays once where it stands and then removes its object: the puffs of
// the player's dash.
class ObjectAnimation : public platform::ComponentOf<ObjectAnimation> {
 public:
  std::vector<platform::Sprite> sprites;  // played in order
  float SecsPerFrame = 0.08f;             // seconds per picture

  void Launch();  // plays the pictures once in place, then the object goes

 private:
  platform::Task PlayOnce();
};

}  // namespace quillmoor
