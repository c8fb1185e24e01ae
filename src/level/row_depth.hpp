#pragma once

#include <cstdint>

namespace quillmoor {

// The world depth (z) of what stands on row `row` of a level: each row up stands 0.2 farther
// back, so of two things that overlap on the screen the lower one is drawn in front (a smaller
// z is in front). `nearer` brings it that much closer, to put one thing before another on the
// same row: a character before the objects of its row (kCharacterNearer).
constexpr float RowDepth(std::int32_t row, float nearer = 0.0f) {
  return static_cast<float>(row) / 5.0f - (8.0f + nearer);
}

// Characters stand this much nearer than the objects of their row.
constexpr float kCharacterNearer = 0.1f;

}  // namespace quillmoor
