/*
 * Converts text between UTF-8 and UTF-16 and shortens UTF-16 without splitting a surrogate pair.
 * Malformed input never stops a conversion: U+FFFD takes the place of each bad byte or lone
 * surrogate, and reading goes on right after it. Both directions pass through whole code points.
 */
#include "platform/utf16.hpp"

namespace quillmoor::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The code point that starts at `i`, which moves past it; U+FFFD for a bad sequence, which
// moves one byte on.
char32_t NextCodePoint(std::string_view utf8, std::size_t& i) {
  // Where char is signed, a byte such as 0xE2 would be negative and pass for ASCII below.
  const auto lead = static_cast<unsigned char>(utf8[i]);
  std::size_t length = lead < 0x80             ? 1
                       : (lead & 0xE0) == 0xC0 ? 2
                       : (lead & 0xF0) == 0xE0 ? 3
                       : (lead & 0xF8) == 0xF0 ? 4
                                               : 0;
  if (length == 0 || i + length > utf8.size()) {
    ++i;
    return kReplacement;
  }
  // The mask drops the length bits: for E2 82 AC it is 0x0F, leaving 2, and the loop then builds
  // 0x82 and 0x20AC.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(utf8[i + k]);
    if ((next & 0xC0) != 0x80) {
      // Skipping only the lead byte keeps what follows: E2 41 gives U+FFFD and then A.
      ++i;
      return kReplacement;
    }
    code = (code << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not letters.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // The table is indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must reach,
  // so it is refused.
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += length;
  return code;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::u16string Utf16::FromUtf8(std::string_view utf8) {
  std::u16string out;
  // Enough for any input, since no sequence yields more units than it has bytes.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t code = NextCodePoint(utf8, i);
    if (code < 0x10000) {
      out += static_cast<char16_t>(code);
    } else {
      // U+1F600 leaves 0xF600 after the subtraction: its top ten bits, 0x3D, give D83D and its low
      // ten, 0x200, give DE00.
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
    // The length test must precede the read of the next unit, as a high surrogate may end the
    // text.
    if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

// The result is a view into the given text, so it must not outlive it. It is one unit shorter than
// asked when the cut would split a pair; asking for 1 unit of a leading pair gives an empty view.
std::u16string_view Utf16::WholePrefix(std::u16string_view text, std::size_t units) {
  if (units >= text.size()) return text;
  // Cutting between the two halves of a letter would show a broken glyph.
  if (units > 0 && IsHighSurrogate(text[units - 1]) && IsLowSurrogate(text[units])) --units;
  return text.substr(0, units);
}

}  // namespace quillmoor::platform
