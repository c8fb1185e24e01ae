/*
 * Turns text into a 32-bit integer only when from_chars consumes all of it.
 */
#include "base/decimal.hpp"

#include <charconv>
#include <system_error>

namespace quillmoor::platform {

std::optional<std::int32_t> Decimal(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // "12a" stops early; "2147483648" is out of range.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace quillmoor::platform
