#pragma once

#include <cstdint>
#include <optional>

#include "base/math.hpp"
#include "engine/input.hpp"
#include "engine/renderer.hpp"

namespace quillmoor::platform {

// What the engine needs from the machine: time, input events and a screen to draw on.
class Backend {
 public:
  virtual ~Backend() = default;
  // Waits until the next frame is due: in the background until something happens, otherwise
  // until the screen can show another frame. Returns at once where time is virtual.
  virtual void WaitForFrame() {}
  // Waits while the screen is still: until an event comes or `micros` pass (none: until an
  // event), the time waited counting whole in the next frame's time step. Returns at once where
  // time is virtual or frames come from elsewhere.
  virtual void WaitStill(std::optional<std::int64_t> micros) { (void)micros; }
  // True once after the screen lost its picture (uncovered, resized, its textures gone): the next
  // frame draws, whether anything changed or not.
  virtual bool TakeRepaint() { return false; }
  // Reads pending events into `input`; false once the player asked to quit.
  virtual bool PumpEvents(Input& input) = 0;
  // Game time to add for the next frame, in microseconds (the virtual clock's step in headless).
  virtual std::int64_t NextFrameMicros() = 0;
  virtual Renderer& renderer() = 0;
  virtual Vec2 ScreenSize() const = 0;  // pixels
  // The same screen in the window's own points (a page's CSS pixels), which a high-density
  // screen shows with several pixels each; the pixels themselves where there is no difference.
  virtual Vec2 WindowSize() const { return ScreenSize(); }
  virtual bool headless() const = 0;
  // Makes the screen `width` x `height` pixels where the program sets its size (the offscreen
  // screen, replaying a window that was resized); false where it cannot: a window's size is
  // the player's.
  virtual bool Resize(int width, int height) {
    (void)width;
    (void)height;
    return false;
  }
  // False while the application is in the background: the game pauses.
  virtual bool foreground() const { return true; }
};

}  // namespace quillmoor::platform
