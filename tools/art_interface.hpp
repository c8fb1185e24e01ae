#pragma once

#include <vector>

#include "art_canvas.hpp"

namespace quillmoor::tools {

// Pictures of the in-level interface and of small effects, 32x32 each.
std::vector<Picture> TargetFrames();  // the destination marker: appears, grows, then pulses
std::vector<Picture> HeartFrames();   // full, three quarters, half, one quarter, empty
Picture PotionIcon();                 // the potion button's bottle
Picture CoinIcon();                   // the money box's coin
std::vector<Picture> CloudFrames();   // a dust puff growing and fading, played once

}  // namespace quillmoor::tools
