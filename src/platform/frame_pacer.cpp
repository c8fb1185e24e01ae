#include "platform/frame_pacer.hpp"

#include <algorithm>

namespace quillmoor::platform {

std::int64_t FramePacer::ShortestFrameMicros(int refreshHz, bool screenWaitsForRefresh) {
  const std::int64_t hz = refreshHz > 0 ? refreshHz : kDefaultRefreshHz;
  const std::int64_t frame = 1'000'000 / hz;
  return screenWaitsForRefresh ? frame / 2 : frame;
}

std::int64_t FramePacer::WaitBeforeFrame(std::int64_t now) {
  if (!started_ || now >= nextFrame_ + shortestFrame_) {
    // The first frame, or one after a stall of more than a frame: the beat starts again here.
    started_ = true;
    nextFrame_ = now + shortestFrame_;
    return 0;
  }
  const std::int64_t wait = std::max<std::int64_t>(0, nextFrame_ - now);
  nextFrame_ += shortestFrame_;
  return wait;
}

}  // namespace quillmoor::platform
