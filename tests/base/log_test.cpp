/*
 * Writes numbered lines into the log and checks which of them are still kept. The log is reached
 * through static calls and shared by the whole process, so the fixture empties it around each
 * test; otherwise counts and marks would include lines from other tests.
 */
#include "base/log.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quillmoor::platform {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
  void TearDown() override { Log::Clear(); }
};

TEST_F(LogTest, KeepsABoundedTailWhileCountingEveryLine) {
  const std::size_t written = 10 * Log::kKeptLines + 7;
  for (std::size_t i = 0; i < written; ++i) Log::Info("line " + std::to_string(i));

  EXPECT_EQ(Log::Count(), written);
  EXPECT_GE(Log::Lines().size(), Log::kKeptLines);
  EXPECT_LE(Log::Lines().size(), 2 * Log::kKeptLines);
  EXPECT_EQ(Log::Dropped() + Log::Lines().size(), written);
  EXPECT_EQ(Log::Lines().back(), "line " + std::to_string(written - 1));
  EXPECT_EQ(Log::Lines().front(), "line " + std::to_string(Log::Dropped()));
  EXPECT_TRUE(Log::Contains("line " + std::to_string(written - 1)));
  EXPECT_FALSE(Log::Contains("line 0"));
}

TEST_F(LogTest, SinceCountsLinesByTheirNumberEvenAfterOlderOnesWent) {
  Log::Error("first");
  const std::size_t mark = Log::Count();
  for (std::size_t i = 0; i < 3 * Log::kKeptLines; ++i) Log::Info("tap " + std::to_string(i));

  // What came after the mark and is still kept; the oldest of it is gone.
  const auto since = Log::Since(mark);
  ASSERT_FALSE(since.empty());
  // At most 2 * kKeptLines of the 3 * kKeptLines + 1 lines remain, so "first" is gone and all that
  // is kept came after the mark.
  EXPECT_EQ(since.size(), Log::Lines().size());
  EXPECT_EQ(since.back(), "tap " + std::to_string(3 * Log::kKeptLines - 1));
  EXPECT_GT(Log::Dropped(), mark);

  const std::size_t last = Log::Count();
  Log::Info("new");
  EXPECT_EQ(Log::Since(last), std::vector<std::string>{"new"});
  EXPECT_TRUE(Log::Since(Log::Count()).empty());
}

}  // namespace
}  // namespace quillmoor::platform
