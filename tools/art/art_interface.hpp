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

// Frames drawn in nine parts around the windows' elements, 24x24 each: a third of the picture
// on every side is the border, the middle stretches.
Picture WindowFrame();  // a window: a carved wooden edge round a dark inside
Picture ButtonFrame();  // a button: a raised violet plate
Picture SlotMarker();   // the chosen character's slot: a gold ring, open in the middle
Picture MapCell();      // an empty place of the world map
Picture MapMarker();    // the current level on the map, laid over its cell (32x32)

}  // namespace quillmoor::tools
