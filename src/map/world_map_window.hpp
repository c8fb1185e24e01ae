#pragma once

#include <cstdint>

#include "level/tile_palettes.hpp"

namespace quillmoor {

class PlayerInterface;

// Lines, and cells in a line, the window draws at most: a world that spans more (levels placed
// far apart, by hand or by mistake) shows the part around the current level. Its cells are
// built and laid out at every opening, so what is drawn must stay small.
inline constexpr std::int64_t kMapSpan = 41;

// Fills the world map window of `ui` for the player's current world: one line of cells per map
// line, with an empty cell all round the world's levels. A level the player has visited, or
// stands in, shows the picture of its ground tile from `grounds` and its number; the current one
// carries the marker. The lines are built anew at every call, and the map surface is placed by
// the position of the current level, always in view.
void FillWorldMap(PlayerInterface& ui, const TilePalette& grounds);

}  // namespace quillmoor
