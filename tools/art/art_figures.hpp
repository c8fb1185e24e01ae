#pragma once

#include <vector>

#include "art_canvas.hpp"

namespace quillmoor::tools {

// Pictures of things that stand on the grid, one cell each.
std::vector<Picture> DoorFrames();  // a door: shut, opening, open

}  // namespace quillmoor::tools
