/*
 * Checks, decodes, repairs and writes UTF-8. SequenceAt alone decides what is well formed; Decode,
 * IsValid and Repaired walk a text by the length it returns, so they agree on which bytes are bad.
 * Append goes the other way and does not check its code point.
 */
#include "base/utf8.hpp"

namespace quillmoor::platform {
namespace {

bool IsContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
  return byte >= low && byte <= high;
}

}  // namespace

std::size_t Utf8::SequenceAt(std::string_view text) {
  if (text.empty()) return 0;
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  // The second byte's range depends on the lead: it rules out overlong forms (E0, F0),
  // surrogates (ED) and code points above U+10FFFF (F4).
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  // C0 and C1 could only start overlong forms, so they end in the last branch with stray
  // continuation bytes and F5 to FF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The size test must come first, since at(1) would otherwise read past a cut-off sequence.
  if (text.size() < length || !IsContinuation(at(1), low, high)) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(at(i))) return 0;
  }
  return length;
}

char32_t Utf8::Decode(std::string_view text, std::size_t& i) {
  // Needs `i` below text.size(): at the end the length is 0 too, which would give U+FFFD and move
  // `i` past the text.
  const std::size_t length = SequenceAt(text.substr(i));
  if (length == 0) {
    ++i;
    return kReplacement;
  }
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  // The shift strips the lead's length bits. For E2 82 AC the mask is 0x0F, leaving 2; the next
  // bytes make it 0x82, then 0x20AC.
  char32_t code = length == 1 ? at(0) : at(0) & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (at(k) & 0x3Fu);
  i += length;
  return code;
}

bool Utf8::IsValid(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = SequenceAt(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::string Utf8::Repaired(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = SequenceAt(text);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte goes, so a cut-off E2 82 becomes two U+FFFD and a good sequence right after
      // a bad byte survives.
      text.remove_prefix(1);
    } else {
      out.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  return out;
}

void Utf8::Append(std::string& out, char32_t code) {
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

}  // namespace quillmoor::platform
