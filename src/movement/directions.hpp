#pragma once

#include <cstdint>

namespace quillmoor {

// Where a character looks or walks; `Idle` is also the state of standing still.
enum class Directions : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3, Idle = 4 };

}  // namespace quillmoor
