#pragma once

#include <string>
#include <vector>

namespace quillmoor {

// What the player changed in one visited level, kept in the player record under the level ID.
// A new memory has three empty lists.
struct LevelMemory {
  std::vector<std::string> openDoors;          // unique IDs of doors gone through
  std::vector<std::string> killedMonsters;     // unique IDs of monsters killed; not created again
  std::vector<std::string> interactedObjects;  // unique IDs of objects used

  bool operator==(const LevelMemory&) const = default;
};

}  // namespace quillmoor
