#pragma once

#include <string_view>

#include "base/math.hpp"

namespace quillmoor::platform {

// The size in pixels of a text as the screen draws it: in the game's font at `pixelSize`,
// wrapped into lines no wider than `wrapWidth` pixels (0: one line per line of the text). Zero
// when the font cannot be opened. Lays the text out afresh at every call: for tests and tools,
// not for every frame.
Vec2 MeasureText(std::string_view utf8, float pixelSize, float wrapWidth);

}  // namespace quillmoor::platform
