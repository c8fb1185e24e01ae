#pragma once

#include <string>
#include <string_view>

#include "base/math.hpp"
#include "engine/image.hpp"

namespace quillmoor::platform {

enum class TextAlign { Left, Center, Right };

// Draws on the screen, in screen pixels with the origin at the top left. Pixel art is scaled with
// nearest-neighbour filtering.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual Vec2 OutputSize() const = 0;  // the drawable size in pixels
  virtual void Clear(Color color) = 0;
  // Draws `sprite` into `destination`, turned by `rotation` degrees counter-clockwise about the
  // destination's centre, multiplied by `tint`; with `flat` every opaque pixel takes the tint.
  virtual void DrawSprite(const Sprite& sprite, Rect destination, float rotation, Color tint,
                          bool flat) = 0;
  virtual void FillRect(Rect rect, Color color) = 0;
  virtual void OutlineRect(Rect rect, Color color, float thickness) = 0;
  // Draws UTF-8 text inside `box`, wrapped to its width, `pixelSize` pixels high, centred
  // vertically.
  virtual void DrawText(std::string_view utf8, Rect box, float pixelSize, Color color,
                        TextAlign align) = 0;
  // Limits what is drawn next to `clip` (screen pixels); null lifts the limit.
  virtual void SetClip(const Rect* clip) { (void)clip; }
  // A picture of the screen kept between frames: the engine draws the world's still layers into
  // it once, then only copies it, until the camera, the screen or one of those layers changes.
  virtual bool BeginCache() { return false; }  // drawing goes to the cache; false when none
  virtual void EndCache() {}                   // drawing goes to the screen again
  // Copies the cache over the whole screen; false when there is none of the screen's size.
  virtual bool DrawCache() { return false; }
  // The world drawn larger by `scale`, into a picture that EndWorld then shrinks smoothly onto
  // the screen: pixel art scaled by a whole number first keeps its pixels even at any final size.
  // Drawing goes to a surface `scale` times the screen's size, cleared to `background`; false
  // when the renderer cannot, and drawing stays on the screen.
  virtual bool BeginWorld(float scale, Color background) {
    (void)scale;
    (void)background;
    return false;
  }
  virtual void EndWorld() {}   // copies the enlarged world onto the screen, filtered
  virtual void Present() = 0;  // shows the finished frame
  virtual bool SaveScreenshot(const std::string& path) = 0;  // what the screen shows, as a PNG
};

}  // namespace quillmoor::platform
