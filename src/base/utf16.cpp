/*
 * Converts between UTF-8 and UTF-16 one code point at a time, leaving the UTF-8 side to
 * Utf8::Decode and Utf8::Append. Bad input never stops a conversion, as both directions put in
 * U+FFFD and go on.
 */
#include "base/utf16.hpp"

#include "base/utf8.hpp"

namespace quillmoor::platform {
namespace {

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string Utf16::FromUtf8(std::string_view utf8) {
  std::u16string out;
  // Enough for the whole result: no sequence gives more units than it has bytes.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t code = Utf8::Decode(utf8, i);
    if (code < 0x10000) {
      out += static_cast<char16_t>(code);
    } else {
      // U+1F600 leaves 0xF600 after the subtraction: the top bits 0x3D give D83D, the low ten bits
      // 0x200 give DE00.
      out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string Utf16::ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      Utf8::Append(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      Utf8::Append(out, Utf8::kReplacement);
    } else {
      Utf8::Append(out, unit);
    }
  }
  return out;
}

std::u16string_view Utf16::WholePrefix(std::u16string_view text, std::size_t units) {
  // Returning here also keeps text[units] below inside the text.
  if (units >= text.size()) return text;
  // Cutting between the two halves of a letter would show a broken glyph.
  if (units > 0 && IsHighSurrogate(text[units - 1]) && IsLowSurrogate(text[units])) --units;
  return text.substr(0, units);
}

}  // namespace quillmoor::platform
