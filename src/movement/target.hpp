#pragma once

#include "base/math.hpp"
#include "engine/component.hpp"
#include "engine/drawable.hpp"
#include "engine/image.hpp"
#include "engine/task.hpp"

namespace quillmoor {

// The marker on the cell the player walks to: it pops up in four pictures, then pulses between
// the last two until hidden.
class Target : public platform::ComponentOf<Target> {
 public:
  platform::Sprite img01, img02, img03, img04;  // the marker's pictures
  int index = 1;                                // number of the picture shown
  platform::SpriteRenderer* sp = nullptr;       // the marker's own renderer
  float SecsPerFrame = 0.25f;                   // seconds per picture

  void Awake() override;          // takes its renderer
  void Show(platform::Vec3 pos);  // shown at (pos x, pos y), keeping its own z
  void Hide();                    // stops and hides

 private:
  platform::Task Pictures();
  void ShowPicture(const platform::Sprite& picture);
};

}  // namespace quillmoor
