#pragma once

#include "art_canvas.hpp"

namespace quillmoor::tools {

// The title screen: a scene of the world behind the main menu, and the game's name lettered.
// The menu shows the scene covering the screen at a whole scale, so what matters stands where
// every screen of its orientation shows it: the tower three quarters across, the path in the
// middle; the edges are sky, moor and trees that may be cut.
constexpr int kTitleWideWidth = 288, kTitleWideHeight = 162;  // a screen held sideways (16:9)
constexpr int kTitleTallWidth = 144, kTitleTallHeight = 256;  // held upright (9:16)
Picture TitleScene(int width, int height);
Picture TitleName();  // "Quillmoor" in gold letters with an ink outline and a bronze depth

// The main menu's elements, drawn in nine parts, 24x24 with a border of 8 on every side.
// The buttons are light and warm so that the menu's colours tint them: raised, and pressed in.
Picture MenuButtonFrame(bool pressed);
Picture MenuPanelFrame();  // a wooden edge round a dark inside through which the scene shows

}  // namespace quillmoor::tools
