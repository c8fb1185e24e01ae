#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmoor::platform {

// Strict UTF-8, the game's one decoder: no overlong forms, no encoded surrogates, nothing above
// U+10FFFF (as the .NET reader decodes the save file's strings). A byte that starts no
// well-formed sequence stands for one U+FFFD.
class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;

  // The length of the well-formed sequence at the start of `text`; 0 when there is none.
  static std::size_t SequenceAt(std::string_view text);
  // The code point at byte `i`, moving `i` past it; U+FFFD for a bad byte, moving one byte on.
  static char32_t Decode(std::string_view text, std::size_t& i);
  static bool IsValid(std::string_view text);  // every byte belongs to a well-formed sequence
  // `text` with each byte that starts no well-formed sequence replaced by U+FFFD.
  static std::string Repaired(std::string_view text);
  // Appends the UTF-8 form of a code point (one that is not a surrogate, at most U+10FFFF).
  static void Append(std::string& out, char32_t code);
};

}  // namespace quillmoor::platform
