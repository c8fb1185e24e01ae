/*
 * Writes the steps not yet walked as text, nothing for an empty path.
 */
#include "movement/path.hpp"

namespace quillmoor {

std::string Path::ToString() const {
  std::string text;
  for (const Node n : nodes) {
    text += "[" + std::to_string(n.cellX()) + "," + std::to_string(n.cellY()) + "] > ";
  }
  return text;
}

}  // namespace quillmoor
