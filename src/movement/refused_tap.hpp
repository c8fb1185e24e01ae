#pragma once

#include "base/math.hpp"
#include "engine/component.hpp"

namespace quillmoor {

// The short red mark on a tapped cell the player cannot reach: shown for kSeconds, then hidden.
class RefusedTap : public platform::ComponentOf<RefusedTap> {
 public:
  static constexpr float kSeconds = 0.5f;

  void Show(platform::Vec3 pos);  // at (pos x, pos y), keeping its own z; again: shown anew
  void Hide();
};

}  // namespace quillmoor
