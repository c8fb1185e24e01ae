/*
 * Converts between screen pixels and world units for an orthographic view. Both conversions and
 * the visible rectangle take their scale from PixelsPerUnit and put the camera in the middle of
 * the width left of the inset, so the conversions undo each other in x and y. A camera that wakes
 * while no main one is set takes that role, and gives it up when destroyed.
 */
#include "platform/camera.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/object.hpp"
#include "platform/ui.hpp"

namespace quillmoor::platform {

void Camera::Awake() {
  if (!engine().mainCamera()) engine().SetMainCamera(this);
}

void Camera::OnDestroy() {
  if (engine().mainCamera() == this) engine().SetMainCamera(nullptr);
}

Vec2 Camera::ScreenSize() const {
  return engine().ScreenSize();
}

float Camera::RightInsetPixels() const {
  if (rightInsetReference <= 0.0f) return 0.0f;
  const Vec2 screen = ScreenSize();
  const float scale =
      std::min(screen.x / Canvas::kReferenceWidth, screen.y / Canvas::kReferenceHeight);
  // Capped at half the screen, so a narrow window still leaves width for the view.
  return std::min(rightInsetReference * scale, screen.x * 0.5f);
}

float Camera::PixelsPerUnit() const {
  const Vec2 screen{ScreenSize().x - RightInsetPixels(), ScreenSize().y};
  if (fitWorldRect && fitWorldRect->w > 0.0f && fitWorldRect->h > 0.0f) {
    // The rectangle need not be centred on the camera: fit its farther side on each axis.
    const Vec3 c = object().WorldPosition();
    const Rect& r = *fitWorldRect;
    // With the camera at x 0 and a rectangle from -2 to 8, the sides are 2 and 8: 16 units must
    // fit across.
    const float halfWidth = std::max(c.x - r.x, r.x + r.w - c.x);
    const float halfHeight = std::max(c.y - r.y, r.y + r.h - c.y);
    if (halfWidth > 0.0f && halfHeight > 0.0f) {
      return std::min(screen.x / (2.0f * halfWidth), screen.y / (2.0f * halfHeight));
    }
  }
  const float size = orthographicSize > 0.0f ? orthographicSize : 1.0f;
  return screen.y / (2.0f * size);
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
  const Vec2 s{ScreenSize().x - RightInsetPixels(), ScreenSize().y};
  const Vec3 centre = object().WorldPosition();
  const float ppu = PixelsPerUnit();
  // Screen y grows downwards and world y upwards, hence the minus.
  return {centre.x + (screen.x - s.x * 0.5f) / ppu, centre.y - (screen.y - s.y * 0.5f) / ppu,
          centre.z};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  const Vec2 s{ScreenSize().x - RightInsetPixels(), ScreenSize().y};
  const Vec3 centre = object().WorldPosition();
  const float ppu = PixelsPerUnit();
  return {s.x * 0.5f + (world.x - centre.x) * ppu, s.y * 0.5f - (world.y - centre.y) * ppu,
          world.z - centre.z};
}

Rect Camera::VisibleWorldRect() const {
  // The whole screen, the strip under the interface included: it is drawn too.
  const Vec2 s = ScreenSize();
  const float ppu = PixelsPerUnit();
  const Vec3 centre = object().WorldPosition();
  // For 1000 pixels, an inset of 200 and 100 pixels per unit, the view reaches 4 units left of the
  // camera and 6 right.
  const float left = (s.x - RightInsetPixels()) * 0.5f / ppu;
  const float h = s.y / ppu;
  return {centre.x - left, centre.y - h * 0.5f, s.x / ppu, h};
}

}  // namespace quillmoor::platform
