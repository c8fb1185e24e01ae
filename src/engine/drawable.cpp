#include "engine/drawable.hpp"

#include <algorithm>

#include "engine/camera.hpp"
#include "engine/object.hpp"
#include "engine/renderer.hpp"

namespace quillmoor::platform {

float Drawable::depth() const {
  return object().WorldPosition().z;
}

DrawPlace Drawable::Place(const Camera&) const {
  return {layer(), depth(), true};
}

Vec2 SpriteRenderer::DrawnSize() const {
  const Vec2 own = (size.x > 0.0f && size.y > 0.0f) ? size : sprite.WorldSize();
  const Vec2 scale = object().WorldScale();
  return {own.x * scale.x, own.y * scale.y};
}

bool SpriteRenderer::OnScreen(const Camera& camera, Vec3 anchor, Rect& destination) const {
  const Vec2 drawn = DrawnSize();
  // The pivot is measured from the sprite's lower left; the screen's y goes down.
  const Vec3 topLeft{anchor.x - drawn.x * sprite.pivot.x,
                     anchor.y + drawn.y * (1.0f - sprite.pivot.y), anchor.z};
  const Vec3 screen = camera.WorldToScreen(topLeft);
  const float ppu = camera.PixelsPerUnit();
  destination = {screen.x, screen.y, drawn.x * ppu, drawn.y * ppu};
  const Vec2 surface = camera.DrawSurfaceSize();
  // A mirrored picture has a negative width or height: test the span it covers.
  const float x0 = std::min(destination.x, destination.x + destination.w);
  const float x1 = std::max(destination.x, destination.x + destination.w);
  const float y0 = std::min(destination.y, destination.y + destination.h);
  const float y1 = std::max(destination.y, destination.y + destination.h);
  return x0 < surface.x && y0 < surface.y && x1 > 0 && y1 > 0;  // not off it, nor on its edge
}

DrawPlace SpriteRenderer::Place(const Camera& camera) const {
  // The object's world position is worked out once, for the depth and the view alike.
  const Vec3 anchor = object().WorldPosition();
  Rect destination;
  return {layer(), anchor.z, sprite.valid() && OnScreen(camera, anchor, destination)};
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) const {
  if (!sprite.valid()) return;
  Rect destination;
  if (!OnScreen(camera, object().WorldPosition(), destination)) return;
  renderer.DrawSprite(sprite, destination, object().transform.rotation, color, flatColor);
}

}  // namespace quillmoor::platform
