#pragma once

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace quillmoor::testing {

// A press and release on the middle of the button `name` of the running scene, as a finger
// gives them, a frame each. Fails the test when the scene has no such button.
inline void TouchButton(platform::Engine& engine, const char* name) {
  platform::Button* button = platform::Ui::FindButton(engine.SceneRoot(), name);
  ASSERT_NE(button, nullptr) << name;
  const platform::Rect r = button->object().GetComponent<platform::RectTransform>()->ScreenRect();
  const platform::Vec2 middle{r.x + r.w / 2, r.y + r.h / 2};
  engine.input().PushTouchDown(3, middle);
  engine.RunFrame();
  engine.input().PushTouchUp(3, middle);
  engine.RunFrame();
}

}  // namespace quillmoor::testing
