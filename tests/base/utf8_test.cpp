#include "base/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmoor::platform {
namespace {

std::vector<char32_t> Decoded(std::string_view text) {
  std::vector<char32_t> codes;
  for (std::size_t i = 0; i < text.size();) codes.push_back(Utf8::Decode(text, i));
  return codes;
}

TEST(Utf8, DecodesWellFormedSequencesAndOneReplacementPerBadByte) {
  constexpr char32_t r = Utf8::kReplacement;
  struct Case {
    std::string text;
    std::vector<char32_t> codes;
  };
  const std::vector<Case> cases = {
      {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {U'a', 0xE9, 0x20AC, 0x1F600}},
      {"\x85", {r}},                       // a lone continuation byte is no letter (not U+0085)
      {"\xC0\xA0", {r, r}},                // an overlong space is no space
      {"\xED\xA0\x80", {r, r, r}},         // a surrogate written as UTF-8
      {"\xF4\x90\x80\x80", {r, r, r, r}},  // past U+10FFFF
      {"\xE2\x82", {r, r}},                // cut short
      {"a\xFF"
       "b",
       {U'a', r, U'b'}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decoded(c.text), c.codes) << c.text;
}

TEST(Utf8, AppendWritesWhatDecodeReads) {
  std::string text;
  for (char32_t code : {char32_t{0x41}, char32_t{0x7FF}, char32_t{0xFFFD}, char32_t{0x10FFFF}}) {
    Utf8::Append(text, code);
  }
  EXPECT_TRUE(Utf8::IsValid(text));
  EXPECT_EQ(Decoded(text), (std::vector<char32_t>{0x41, 0x7FF, 0xFFFD, 0x10FFFF}));
}

}  // namespace
}  // namespace quillmoor::platform
