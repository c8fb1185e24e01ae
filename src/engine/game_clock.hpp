#pragma once

#include <cmath>
#include <cstdint>

namespace quillmoor::platform {

// Game time, kept in integer microseconds so that adding frame after frame never drifts.
class GameClock {
 public:
  static constexpr std::int64_t kMicrosPerSecond = 1'000'000;
  static constexpr std::int64_t kFixedStepMicros = 20'000;  // one fixed physics step, 0.02 s

  std::int64_t now() const { return now_; }  // microseconds since the game started
  double seconds() const { return static_cast<double>(now_) / kMicrosPerSecond; }
  void Set(std::int64_t micros) { now_ = micros; }

  static std::int64_t ToMicros(double seconds) {
    return static_cast<std::int64_t>(std::llround(seconds * kMicrosPerSecond));
  }

 private:
  std::int64_t now_ = 0;
};

}  // namespace quillmoor::platform
