#pragma once

#include <vector>

#include "art_canvas.hpp"
#include "art_objects.hpp"

namespace quillmoor::tools {

// The pictures of fighting and talking: blows, projectiles, speech bubbles, the mark under a
// villager one can talk to, the death panel's picture, and what villagers and monsters give.
//
// Blows are drawn for an attack to the left (the game turns them for the other directions);
// projectiles that fly straight point to the lower left, which the game turns toward the
// target; a projectile whose name holds "rotate" spins as it flies.
std::vector<ArtSheet> EffectSheets();

}  // namespace quillmoor::tools
