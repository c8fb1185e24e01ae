/*
 * Checks that Decimal gives an int for a text that is a number from end to end, and nullopt for
 * the rest.
 */
#include "base/decimal.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace quillmoor::platform {
namespace {

TEST(Decimal, ReadsOnlyAWholeTextThatIsOneNumber) {
  EXPECT_EQ(Decimal("0007"), 7);
  EXPECT_EQ(Decimal("-3"), -3);
  // The largest 32-bit int; one more, in the list below, is refused.
  EXPECT_EQ(Decimal("2147483647"), 2147483647);
  for (const char* text : {"", "+1", " 1", "1 ", "1.5", "7a", "-", "2147483648", "0x10"}) {
    EXPECT_EQ(Decimal(text), std::nullopt) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace quillmoor::platform
