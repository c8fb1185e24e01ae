#pragma once

#include <vector>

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

// Pieces of a landscape, shared with the ending's scene.
// An ordered dither between two colours: `percent` of the pixels take `b`, spread evenly.
Rgba Dither(int x, int y, Rgba a, Rgba b, int percent);
// A smooth line of heights across the picture: random points every `step` pixels between
// `low` and `high`, joined by smoothstep curves. Integers only, so every run draws the same.
std::vector<int> Ridge(ArtRandom& random, int width, int step, int low, int high);
// Rolling land from a ridge line down to the bottom of the picture.
void Land(Picture& p, const std::vector<int>& ridge, Rgba top, Rgba body);
void Fir(Picture& p, int x, int foot, int h, Rgba c);  // a dark fir on far hills, h pixels tall

}  // namespace quillmoor::tools
