#pragma once

#include <string>
#include <string_view>

namespace quillmoor::platform {

// Texts are UTF-8 everywhere in the game, but lengths and positions shown to the player count
// 16-bit units (a letter outside the basic plane is two units). These convert between the two.
class Utf16 {
 public:
  // Bytes that are not UTF-8 become U+FFFD, one for each bad byte.
  static std::u16string FromUtf8(std::string_view utf8);
  // A lone half of a two-unit letter becomes U+FFFD.
  static std::string ToUtf8(std::u16string_view utf16);
  // The longest prefix of at most `units` units that does not end in half of a letter.
  static std::u16string_view WholePrefix(std::u16string_view text, std::size_t units);
};

}  // namespace quillmoor::platform
