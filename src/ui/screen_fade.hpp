#pragma once

#include "engine/component.hpp"

namespace quillmoor {

// A black veil over the whole level, interface included: the level fades in as it starts, and
// out as the player goes through a door, within the door's own delay. It takes no taps.
class ScreenFade : public platform::ComponentOf<ScreenFade> {
 public:
  static constexpr float kFadeInSeconds = 0.15f;

  float alpha = 1.0f;  // 1 black, 0 clear: a level starts black and clears at once

  void FadeOut(float seconds);  // to black in `seconds`
  void FixedUpdate() override;  // moves the veil a step toward clear or black
  bool AtRest() const override { return alpha == target_; }  // clear, or black, for good
  // The scene's veil fades out, if the scene has one.
  static void FadeOutScene(float seconds);

 private:
  void Apply();
  float target_ = 0.0f;
  float perSecond_ = 1.0f / kFadeInSeconds;
};

}  // namespace quillmoor
