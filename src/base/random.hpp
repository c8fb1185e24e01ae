#pragma once

#include <cstdint>

namespace quillmoor::platform {

// The game's one random generator; seedable so that runs and tests repeat.
class Random {
 public:
  static void Seed(std::uint64_t seed);  // restart the sequence from this seed
  static int Range(int minInclusive,
                   int maxExclusive);  // uniform integer; min when the range is empty
  static float Range(float minInclusive, float maxInclusive);  // uniform float in the closed range
};

}  // namespace quillmoor::platform
