#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmoor::platform::nrbf {

// Strict UTF-8, as the .NET reader decodes stream strings: no overlong forms, no encoded
// surrogates, nothing above U+10FFFF.
class Utf8 {
 public:
  // The length of the well-formed sequence at the start of `text`; 0 when there is none.
  static std::size_t SequenceAt(std::string_view text);
  static bool IsValid(std::string_view text);  // every byte belongs to a well-formed sequence
  // `text` with each byte that starts no well-formed sequence replaced by U+FFFD.
  static std::string Repaired(std::string_view text);
};

}  // namespace quillmoor::platform::nrbf
