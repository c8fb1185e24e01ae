#include "entities/monster.hpp"

namespace quillmoor {

std::string Monster::GetMonsterUniqueID() const {
  // A monster without a route has no first cell; it is keyed as if it started at (0, 0).
  const platform::Cell first = pathToFollow.empty() ? platform::Cell{} : pathToFollow.front();
  return characterID + "_" + std::to_string(first.x) + "x" + std::to_string(first.y);
}

}  // namespace quillmoor
