#pragma once

#include <cstdint>

namespace quillmoor {

// Where a character goes or looks. Idle is both standing still and "no direction".
enum class Directions : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3, Idle = 4 };

}  // namespace quillmoor
