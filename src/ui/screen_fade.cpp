/*
 * Moves a black veil's opacity toward a target one step at a time and copies it to the image on
 * the same object; a fade-out only changes the target and the speed.
 */
#include "ui/screen_fade.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace quillmoor {

void ScreenFade::FadeOut(float seconds) {
  target_ = 1.0f;
  perSecond_ = seconds > 0.0f ? 1.0f / seconds : 1e6f;
}

void ScreenFade::FixedUpdate() {
  const float step = perSecond_ * platform::Engine::kFixedDeltaTime;
  // The clamp lands alpha exactly on target_, which AtRest() compares with ==.
  alpha = alpha < target_ ? std::min(target_, alpha + step) : std::max(target_, alpha - step);
  Apply();
}

void ScreenFade::Apply() {
  if (auto* veil = object().GetComponent<platform::UiImage>()) {
    veil->color = platform::Color{0, 0, 0, alpha};
    veil->enabled = alpha > 0.0f;
  }
}

void ScreenFade::FadeOutScene(float seconds) {
  if (!platform::Engine::HasCurrent()) return;
  if (auto* fade = platform::Engine::Current().FindFirst<ScreenFade>()) fade->FadeOut(seconds);
}

}  // namespace quillmoor
