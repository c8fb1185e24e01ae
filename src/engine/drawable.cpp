#include "engine/drawable.hpp"

#include <algorithm>

#include "engine/camera.hpp"
#include "engine/object.hpp"
#include "engine/renderer.hpp"

namespace quillmoor::platform {

float Drawable::depth() const {
  return object().WorldPosition().z;
}

Vec2 SpriteRenderer::DrawnSize() const {
  const Vec2 own = (size.x > 0.0f && size.y > 0.0f) ? size : sprite.WorldSize();
  const Vec2 scale = object().WorldScale();
  return {own.x * scale.x, own.y * scale.y};
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) const {
  if (!sprite.valid()) return;
  const Vec2 drawn = DrawnSize();
  const Vec3 anchor = object().WorldPosition();
  // The pivot is measured from the sprite's lower left; the screen's y goes down.
  const Vec3 topLeft{anchor.x - drawn.x * sprite.pivot.x,
                     anchor.y + drawn.y * (1.0f - sprite.pivot.y), anchor.z};
  const Vec3 screen = camera.WorldToScreen(topLeft);
  const float ppu = camera.PixelsPerUnit();
  const Rect destination{screen.x, screen.y, drawn.x * ppu, drawn.y * ppu};
  const Vec2 surface = camera.DrawSurfaceSize();
  const Rect view{0, 0, surface.x, surface.y};
  // A mirrored picture has a negative width or height: test the span it covers.
  const float x0 = std::min(destination.x, destination.x + destination.w);
  const float x1 = std::max(destination.x, destination.x + destination.w);
  const float y0 = std::min(destination.y, destination.y + destination.h);
  const float y1 = std::max(destination.y, destination.y + destination.h);
  if (x0 >= view.w || y0 >= view.h || x1 <= 0 || y1 <= 0) return;  // off screen, or on its edge
  renderer.DrawSprite(sprite, destination, object().transform.rotation, color, flatColor);
}

}  // namespace quillmoor::platform
