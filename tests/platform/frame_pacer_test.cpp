#include "platform/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace quillmoor::platform {
namespace {

TEST(FramePacerTest, ShortestFrameFollowsTheScreen) {
  const struct {
    int hz;
    bool waits;
    std::int64_t micros;
  } cases[] = {
      {60, false, 16'666}, {0, false, 16'666},  // a screen that does not say: 60 a second
      {-1, false, 16'666}, {120, false, 8'333},
      {60, true, 8'333},  // the screen paces; only a screen that does not keep its word is caught
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FramePacer::ShortestFrameMicros(c.hz, c.waits), c.micros)
        << c.hz << " Hz, waits " << c.waits;
  }
}

// Frames ask to start at `asks` (microseconds); each is expected to wait `waits`.
struct Beat {
  const char* what;
  std::vector<std::int64_t> asks;
  std::vector<std::int64_t> waits;
};

void PrintTo(const Beat& beat, std::ostream* out) {
  *out << beat.what;
}

class FramePacerBeatTest : public ::testing::TestWithParam<Beat> {};

TEST_P(FramePacerBeatTest, WaitsOnlyWhatKeepsTheBeat) {
  const Beat& beat = GetParam();
  FramePacer pacer(10'000);
  std::vector<std::int64_t> waits;
  for (const std::int64_t ask : beat.asks) waits.push_back(pacer.WaitBeforeFrame(ask));
  EXPECT_EQ(waits, beat.waits);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FramePacerBeatTest,
    ::testing::Values(
        // A loop that would spin: every frame waits for its turn, one every 10 ms.
        Beat{"QuickFramesWaitTheirTurn", {0, 1'000, 11'000, 21'000}, {0, 9'000, 9'000, 9'000}},
        // Frames slower than the beat never wait.
        Beat{"SlowFramesNeverWait", {0, 12'000, 25'000, 40'000}, {0, 0, 0, 0}},
        // One late frame does not push the next ones back: they keep to 10, 20, 30 ms.
        Beat{"ALateFrameKeepsTheBeat", {0, 14'000, 15'000, 21'000}, {0, 0, 5'000, 9'000}},
        // After a long stall the beat starts again there, with no burst of frames to catch up.
        Beat{"AStallStartsTheBeatAgain", {0, 500'000, 501'000}, {0, 0, 9'000}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace quillmoor::platform
