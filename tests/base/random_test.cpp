/*
 * Checks that a seed fixes the draws of Random, that integer ranges leave out their end and that
 * float ranges may reach it. The generator is shared static state, so each test seeds it before
 * drawing and does not depend on which test ran earlier.
 */
#include "base/random.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace quillmoor::platform {
namespace {

TEST(RandomTest, ASeedRepeatsTheSameSequence) {
  auto draw = [] {
    std::vector<float> values;
    for (int i = 0; i < 20; ++i) {
      // Integer and float draws alternate, so the seed has to govern both overloads.
      values.push_back(static_cast<float>(Random::Range(0, 1000)));
      values.push_back(Random::Range(0.0f, 1.0f));
    }
    return values;
  };
  Random::Seed(7);
  const auto first = draw();
  Random::Seed(7);
  EXPECT_EQ(draw(), first);
  Random::Seed(8);
  EXPECT_NE(draw(), first);
}

TEST(RandomTest, IntegerRangeIsHalfOpenAndCoversEveryValue) {
  Random::Seed(1);
  std::set<int> seen;
  // With 2000 draws over five values, missing one by chance is practically impossible.
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(Random::Range(5, 5), 5);  // an empty range gives its start
  EXPECT_EQ(Random::Range(5, 1), 5);
}

TEST(RandomTest, FloatRangeStaysInsideTheClosedRange) {
  Random::Seed(2);
  for (int i = 0; i < 2000; ++i) {
    const float v = Random::Range(0.25f, 0.5f);
    ASSERT_GE(v, 0.25f);
    ASSERT_LE(v, 0.5f);
  }
  EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
}  // namespace quillmoor::platform
