#pragma once

#include <cstdint>

#include "base/math.hpp"
#include "engine/component.hpp"
#include "engine/image.hpp"

namespace quillmoor::platform {

class Renderer;
class Camera;

// Draw layers of the world, back to front. Within the sprite layer, larger z is drawn first, so a
// smaller z stands in front.
enum class DrawLayer { Background = 0, Tiles = 1, Sprites = 2 };

// Where a drawable stands in this frame's drawing order, and whether it shows at all.
struct DrawPlace {
  DrawLayer layer = DrawLayer::Sprites;
  float depth = 0.0f;
  bool inView = true;  // false only when drawing it now would put nothing on the screen
};

// A component that draws itself in the world through the main camera.
class Drawable : public Component {
 public:
  virtual DrawLayer layer() const { return DrawLayer::Sprites; }
  virtual float depth() const;  // the world z of its object
  // Its layer and depth, and whether it would show through `camera` as it stands: asked once a
  // frame, so that the order is sorted on values worked out once and only over what shows.
  virtual DrawPlace Place(const Camera& camera) const;
  // A still drawable looks the same from frame to frame while its revision stays the same and
  // the camera does not move, so the engine may keep its drawing in the renderer's cache.
  virtual bool still() const { return false; }
  virtual std::uint64_t revision() const { return 0; }
  virtual void Draw(Renderer& renderer, const Camera& camera) const = 0;

  // Left out of the drawing while set, its object going on as ever: what stands behind many
  // pictures on the very same spot cannot be seen, only paid for.
  bool leftOut = false;
};

// A picture standing in the world at its object's position.
class SpriteRenderer : public ComponentOf<SpriteRenderer, Drawable> {
 public:
  Sprite sprite;                 // the shown picture; nothing is drawn when it is invalid
  Color color = Color::White();  // tint
  bool flatColor = false;        // draw every opaque pixel in `color` (the flat-colour shader)
  Vec2 size{0.0f, 0.0f};         // drawn size in world units; zero for the sprite's own size

  Vec2 DrawnSize() const;  // world units, scaled by the object's world scale
  DrawPlace Place(const Camera& camera) const override;
  void Draw(Renderer& renderer, const Camera& camera) const override;

 private:
  // The screen rectangle of the picture with its object at `anchor`, and whether any of it is
  // on the screen.
  bool OnScreen(const Camera& camera, Vec3 anchor, Rect& destination) const;
};

}  // namespace quillmoor::platform
