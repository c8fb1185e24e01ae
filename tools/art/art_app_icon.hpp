#pragma once

#include <string>

#include "art_canvas.hpp"

namespace quillmoor::tools {

// The game's icon, as a phone shows the page once it is installed: the heroine on the moor at
// dusk, 64 pixels a side. The plain one has round corners and shows her large; the maskable one
// fills its square to the edges (the phone cuts its own shape from it) and keeps her inside the
// middle circle that every such shape leaves whole.
Picture AppIcon(bool maskable);

// The picture with each pixel made `factor` pixels a side: the icon's sizes, kept sharp.
Picture Enlarged(const Picture& picture, int factor);

// The page's icons as plain PNG files (no frame list: the game never loads them), under
// OUT/Icons: 192 and 512 pixels a side, and the maskable one of 512.
inline constexpr const char* kAppIconFolder = "Icons";
bool WriteAppIcons(const std::string& out);

}  // namespace quillmoor::tools
