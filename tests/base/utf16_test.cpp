#include "base/utf16.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quillmoor::platform {
namespace {

TEST(Utf16Test, CountsLettersOutsideTheBasicPlaneAsTwoUnits) {
  const struct {
    const char* utf8;
    std::u16string units;
  } cases[] = {
      {"", u""},
      {"Level", u"Level"},
      {"Succ\xC3\xA8s", u"Succ\u00e8s"},  // è, two bytes, one unit
      {"\xE2\x80\x99", u"\u2019"},        // ’, three bytes, one unit
      {"a\xF0\x9F\x98\x80"
       "b",
       u"a\U0001F600b"},  // a smile, four bytes, two units
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf16::FromUtf8(c.utf8), c.units) << c.utf8;
    EXPECT_EQ(Utf16::ToUtf8(c.units), c.utf8) << c.utf8;
  }
  EXPECT_EQ(Utf16::FromUtf8("a\xF0\x9F\x98\x80").size(), 3u);
}

TEST(Utf16Test, BrokenBytesAndLoneHalvesBecomeReplacementCharacters) {
  const std::u16string r = u"\uFFFD";
  EXPECT_EQ(Utf16::FromUtf8("a\xFF"
                            "b"),
            u"a" + r + u"b");
  EXPECT_EQ(Utf16::FromUtf8("\xC3"), r);                  // cut short
  EXPECT_EQ(Utf16::FromUtf8("\xC0\xAF"), r + r);          // overlong
  EXPECT_EQ(Utf16::FromUtf8("\xED\xA0\x80"), r + r + r);  // a surrogate written as UTF-8
  EXPECT_EQ(Utf16::ToUtf8(u"x\xD83D"), "x\xEF\xBF\xBD");
  EXPECT_EQ(Utf16::ToUtf8(std::u16string(1, u'\xDE00') + u"y"), "\xEF\xBF\xBDy");
}

TEST(Utf16Test, APrefixNeverEndsInHalfALetter) {
  const std::u16string text = u"a\U0001F600b";
  EXPECT_EQ(Utf16::WholePrefix(text, 0), u"");
  EXPECT_EQ(Utf16::WholePrefix(text, 1), u"a");
  EXPECT_EQ(Utf16::WholePrefix(text, 2), u"a");
  EXPECT_EQ(Utf16::WholePrefix(text, 3), u"a\U0001F600");
  EXPECT_EQ(Utf16::WholePrefix(text, 99), text);
  // A lone first half at the end is kept: nothing follows it to pair with.
  EXPECT_EQ(Utf16::WholePrefix(u"a\xD83D", 2), u"a\xD83D");
}

}  // namespace
}  // namespace quillmoor::platform
