#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillmoor::platform {

// The whole number `text` writes in decimal: "0007" and "7" give 7, "-3" gives -3. None unless
// the whole text is such a number and it fits: no "+", no space, no fraction, nothing after it.
std::optional<std::int32_t> Decimal(const std::string& text);

}  // namespace quillmoor::platform
