#pragma once

#include "art_canvas.hpp"

namespace quillmoor::tools {

// The journey's end: the moor by night under its stars, the goblins' tower with the Lantern of
// the Moor lit again at its top, its light warm on the heather, the village's windows lit. The
// ending shows it covering the screen at a whole scale, as the title screen: sideways the tower
// stands a quarter across, clear of the figures' panel on the right; upright it stands in the
// middle of the upper half, above the panel.
constexpr int kEndingWideWidth = 288, kEndingWideHeight = 162;  // a screen held sideways (16:9)
constexpr int kEndingTallWidth = 144, kEndingTallHeight = 256;  // held upright (9:16)
Picture EndingScene(int width, int height);

}  // namespace quillmoor::tools
