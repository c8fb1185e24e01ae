#pragma once

#include "level/tile_palettes.hpp"

namespace quillmoor {

class PlayerInterface;

// Fills the world map window of `ui` for the player's current world: one line of cells per map
// line, with an empty cell all round the world's levels. A level the player has visited, or
// stands in, shows the picture of its ground tile from `grounds` and its number; the current one
// carries the marker. The lines are built anew at every call, and the map surface is placed by
// the position of the current level.
void FillWorldMap(PlayerInterface& ui, const TilePalette& grounds);

}  // namespace quillmoor
