#pragma once

#include "engine/image.hpp"

namespace quillmoor {

namespace platform {
class Object;
}

// How the menus are drawn: their buttons as raised plates that sink while a finger holds them,
// their panels framed in wood, from the interface's pictures. Without the pictures an element
// keeps the plain colour it was given.
namespace MenuLook {

// Gives a button with a UiImage the plate picture, tinted by the colour the image already has.
void DrawButton(platform::Object& button);
// Gives a panel with a UiImage the wooden frame: with `seeThrough` the scene behind shows
// dimmed through its middle (the main menu's panels), without it the middle is solid (a
// question, the pause menu).
void DrawPanel(platform::Object& panel, bool seeThrough);

}  // namespace MenuLook
}  // namespace quillmoor
