#pragma once

#include <memory>
#include <vector>

#include "movement/animated.hpp"
#include "platform/grid.hpp"

namespace quillmoor {

// A character that walks a fixed route of cells: the base of monsters and non-player
// characters. The walking itself arrives with the moving characters.
class Movable : public platform::ComponentOf<Movable, Animated> {
 public:
  std::vector<platform::Cell> pathToFollow;  // the route, z = 0; the first cell is its start
  float movementSpeed = 5.0f;                // world units per second
};

}  // namespace quillmoor
