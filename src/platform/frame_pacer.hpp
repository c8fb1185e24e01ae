#pragma once

#include <cstdint>

namespace quillmoor::platform {

// Keeps frames from coming faster than a screen can show them. A screen that waits for its
// refresh paces the game by itself; one that does not (a software renderer, a virtual display)
// would let the loop draw as fast as the processor allows, for nothing but heat and battery.
//
// Times are microseconds of any steady clock.
class FramePacer {
 public:
  static constexpr std::int64_t kDefaultRefreshHz = 60;  // when the screen does not say

  // The shortest frame for a screen of `refreshHz` (kDefaultRefreshHz when 0 or less). A screen
  // that is said to wait for its refresh gets half of it: then the pacer only catches one that
  // claims to wait and does not, and never delays a frame the screen itself would have shown.
  static std::int64_t ShortestFrameMicros(int refreshHz, bool screenWaitsForRefresh);

  explicit FramePacer(std::int64_t shortestFrameMicros) : shortestFrame_(shortestFrameMicros) {}

  // How long to wait, from `now`, before the next frame may start. Frames keep a steady beat:
  // a frame a little late does not push the following ones back, but a long stall is not
  // made up for by frames in a burst.
  std::int64_t WaitBeforeFrame(std::int64_t now);

  std::int64_t shortestFrameMicros() const { return shortestFrame_; }

 private:
  std::int64_t shortestFrame_;
  std::int64_t nextFrame_ = 0;  // the earliest start of the next frame
  bool started_ = false;
};

}  // namespace quillmoor::platform
