// The stand-ins for what older standard libraries lack (the browser build's libc++ 13), checked
// against the real thing in this build.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "base/compat/bit_cast.hpp"
#include "base/compat/float_text.hpp"

namespace quillmoor::platform::compat {
namespace {

// What std::to_chars's shortest form of `value` reads back as, in double.
double ToCharsDecimal(float value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double number = 0;
  std::from_chars(text, written.ptr, number);
  return number;
}

// Whole numbers are left out: callers write those as integers, and to_chars writes the large
// ones digit for digit (134217728, not 134217730) where the shortest digits would do.
void ExpectSameDecimal(float value) {
  if (value == std::trunc(value) && value != 0.0f) return;
  EXPECT_EQ(ShortestDecimalBySearch(value), ToCharsDecimal(value))
      << "float bits 0x" << std::hex << std::bit_cast<std::uint32_t>(value);
}

TEST(CompatFloatText, GivesTheShortestDecimalOfHandPickedFloats) {
  using limits = std::numeric_limits<float>;
  const std::vector<float> values = {0.1f,
                                     0.2f,
                                     0.3f,
                                     1.0f / 3.0f,
                                     2.5f,
                                     -2.5f,
                                     100.5f,
                                     1e-7f,
                                     123456.7f,
                                     3.4028235e38f,
                                     8388607.5f,
                                     0.0f,
                                     -0.0f,
                                     9.999999e-5f,
                                     1.00000012f,
                                     0.99999994f,
                                     limits::min(),         // the smallest normal float
                                     limits::denorm_min(),  // the smallest subnormal: 1e-45
                                     -limits::denorm_min(),
                                     std::nextafter(limits::min(), 0.0f),  // the largest subnormal
                                     limits::max(),
                                     limits::epsilon(),
                                     -limits::max()};
  for (const float value : values) ExpectSameDecimal(value);
  EXPECT_EQ(ShortestDecimalBySearch(0.1f), 0.1);
  EXPECT_EQ(ShortestDecimalBySearch(limits::denorm_min()), 1e-45);
}

// Just above a power of two the floats below are twice as dense: there the nearest decimal of a
// length may not read back while the next one up does.
TEST(CompatFloatText, GivesTheShortestDecimalAtEveryPowerOfTwo) {
  for (int exponent = -149; exponent <= 127; ++exponent) {
    const float value = std::ldexp(1.0f, exponent);
    ExpectSameDecimal(value);
    ExpectSameDecimal(std::nextafter(value, 0.0f));
    ExpectSameDecimal(-value);
  }
}

TEST(CompatFloatText, GivesTheShortestDecimalAcrossAllFloats) {
  // Every 40 009th bit pattern (a prime step), positive and negative, subnormals included.
  for (std::uint64_t bits = 1; bits < 0xFFFFFFFFu; bits += 40009) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    if (std::isfinite(value)) ExpectSameDecimal(value);
  }
}

// The text reads back as the float; past whole numbers its digits are to_chars's.
TEST(CompatFloatText, TextReadsBackWithTheShortestDigitsAcrossAllFloats) {
  // Every 199 999th bit pattern: the digits themselves are checked more densely above.
  for (std::uint64_t bits = 1; bits < 0xFFFFFFFFu; bits += 199999) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    if (!std::isfinite(value)) continue;
    const std::string text = ShortestTextBySearch(value);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    if (value != std::trunc(value)) {
      EXPECT_EQ(std::strtod(text.c_str(), nullptr), ToCharsDecimal(value)) << text;
    }
  }
}

TEST(CompatFloatText, WritesTextsAsALogLineWants) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {2.0f, "2"},
      {-0.5f, "-0.5"},
      {0.1f, "0.1"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1e20f, "1e+20"},
      {1e-45f, "1e-45"},
      {0.0001f, "0.0001"},
      {16777216.0f, "16777216"},
      {3.4028235e38f, "3.4028235e+38"},
      {kInfinity, "inf"},
      {-kInfinity, "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortestTextBySearch(c.value), c.text) << c.text;
}

TEST(CompatFloatText, ThisBuildUsesToChars) {
  EXPECT_EQ(ShortestDecimal(0.3f), ToCharsDecimal(0.3f));
  EXPECT_EQ(ShortestDecimal(-1e-40f), ToCharsDecimal(-1e-40f));
  char text[64];
  EXPECT_EQ(ShortestText(1e-5f), std::string(text, std::to_chars(text, text + 64, 1e-5f).ptr));
}

TEST(CompatBitCast, ReadsTheBitsAsStdBitCastDoes) {
  static_assert(BitCast<std::uint32_t>(1.0f) == 0x3F800000u);  // usable in constant expressions
  for (const float value : {0.0f, -0.0f, 1.5f, -1e-45f, std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(BitCast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(value));
    EXPECT_EQ(BitCast<float>(BitCast<std::uint32_t>(value)), value);
  }
  EXPECT_EQ(BitCast<std::int32_t>(0xFFFFFFFFu), -1);
}

}  // namespace
}  // namespace quillmoor::platform::compat
