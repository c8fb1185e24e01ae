/*
 * Builds level IDs as text; a number already four characters or longer, such as 12345, is never
 * cut.
 */
#include "game/level_id.hpp"

namespace quillmoor {

std::string LevelID(const std::string& world, std::int32_t number) {
  return world + "_" + LevelNumberText(number);
}

std::string LevelNumberText(std::int32_t number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return digits;
}

}  // namespace quillmoor
