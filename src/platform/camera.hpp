#pragma once

#include <optional>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace quillmoor::platform {

// An orthographic camera: its object's position is the world point at the centre of the screen.
// Screen points are in pixels with the origin at the top left, y going down.
class Camera : public ComponentOf<Camera> {
 public:
  float orthographicSize = 5.0f;  // half the visible height, in world units
  // When set, the zoom follows the screen so that this world rectangle is wholly in view around
  // the camera's centre at any window size and aspect, and orthographicSize is not used.
  std::optional<Rect> fitWorldRect;
  Color background = Color::Black();
  // Reference pixels (as the interface counts them) along the right edge that the interface
  // covers: the view centres on, and fits into, the rest of the screen.
  float rightInsetReference = 0.0f;

  void Awake() override;  // the first camera of the scene becomes the main camera
  void OnDestroy() override;

  Vec3 ScreenToWorld(Vec3 screen) const;  // z of the result is the camera's z
  Vec3 WorldToScreen(Vec3 world) const;   // z of the result is the depth from the camera
  float PixelsPerUnit() const;            // screen pixels per world unit
  Rect VisibleWorldRect() const;          // the world rectangle on screen (x, y lower left)
  float RightInsetPixels() const;         // the covered strip, in screen pixels

 private:
  Vec2 ScreenSize() const;
};

}  // namespace quillmoor::platform
