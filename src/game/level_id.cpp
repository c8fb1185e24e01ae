/*
 * Builds level IDs from a world name and a number, and splits them again from a file path.
 */
#include "game/level_id.hpp"

#include "base/decimal.hpp"

namespace quillmoor {

std::string LevelID(const std::string& world, std::int32_t number) {
  return world + "_" + LevelNumberText(number);
}

std::string LevelNumberText(std::int32_t number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return digits;
}

bool SplitLevelID(const std::string& filePath, std::string& world, std::int32_t& number) {
  const std::size_t slash = filePath.find_last_of("/\\");
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t u = filePath.rfind('_');
  // In "Levels/world00_0002.json" start is 7 and u is 14. An underscore before start belongs to a
  // folder, and one at start leaves no world name.
  if (u == std::string::npos || u < start || u == start) return false;
  std::size_t d = filePath.rfind('.');
  if (d == std::string::npos || d < u) d = filePath.size();
  const auto parsed = platform::Decimal(filePath.substr(u + 1, d - u - 1));
  // Both outputs are written only after this check, so a failure leaves them untouched.
  if (!parsed) return false;
  world = filePath.substr(start, u - start);
  number = *parsed;
  return true;
}

}  // namespace quillmoor
