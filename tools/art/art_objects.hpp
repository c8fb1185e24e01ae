#pragma once

#include <string>
#include <vector>

#include "art_canvas.hpp"

namespace quillmoor::tools {

// One sprite sheet that draw-art writes: its resource path and its pictures in sheet order.
struct ArtSheet {
  std::string path;  // "Objects/Chest", "Items/key" ...
  std::vector<Picture> frames;
};

// The pictures of the things a player takes: shown above the player ("Items/") and, with a
// last picture for the taken state, lying on the level ("Objects/").
std::vector<ArtSheet> PickupSheets();
// Containers, breakable things, levers, torches, small doors and passages ("Objects/"): the
// first picture untouched, the last one used.
std::vector<ArtSheet> ObjectSheets();
// The keys the world gives ("Items/" + the key's code), each in its door's metal.
std::vector<ArtSheet> KeySheets();
// An arrow pointing right, as three of them lie bundled in the arrows found on a level.
Picture ArrowPicture();

}  // namespace quillmoor::tools
