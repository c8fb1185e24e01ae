#pragma once

#include "engine/drawable.hpp"
#include "engine/handle.hpp"

namespace quillmoor {

class Monster;

// The life a hurt monster has left, as a small bar over its head: drawn on the monster's own
// object from the moment a hit takes some of its life until it dies. A monster never hit shows
// none.
class MonsterLifeBar : public platform::ComponentOf<MonsterLifeBar, platform::Drawable> {
 public:
  // World units at a grid scale of 1 (the monster's scale enlarges them): 24 by 4 art pixels
  // of a 32-pixel cell, a pixel of frame round them, above the head.
  static constexpr float kWidth = 0.75f;
  static constexpr float kHeight = 0.125f;
  static constexpr float kFrame = 1.0f / 32.0f;
  static constexpr float kAboveMiddle = 0.62f;  // from the monster's middle to the bar's

  void Start() override;  // the monster it belongs to
  platform::DrawPlace Place(const platform::Camera& camera) const override;
  void Draw(platform::Renderer& renderer, const platform::Camera& camera) const override;
  // The share of its life shown, 0 to 1, or a negative number while no bar is shown.
  float Shown() const;

 private:
  platform::Handle<Monster> monster_;
  // The bar's rectangle on the draw surface, frame included.
  platform::Rect OnSurface(const platform::Camera& camera) const;
};

}  // namespace quillmoor
