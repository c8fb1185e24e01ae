#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "base/log.hpp"
#include "engine/image.hpp"
#include "platform/backends.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor::platform {
namespace {

namespace fs = std::filesystem;

// True when `backend` can still draw text and read it back, which needs the font library up.
bool DrawsText(Backend& backend) {
  const testing::ScratchFolder scratch("backend");
  const fs::path shot = scratch / "shot.png";
  backend.renderer().Clear(Color::Black());
  backend.renderer().DrawText("Ready", {0, 0, 120, 40}, 16, Color::White(), TextAlign::Left);
  if (!backend.renderer().SaveScreenshot(shot.string())) return false;
  auto image = Image::LoadPng(shot.string());
  if (image == nullptr) return false;
  // Steps by whole RGBA pixels and looks at red alone: the black ground has 0 there, so a higher
  // value comes from the white text.
  for (std::size_t i = 0; i < image->pixels().size(); i += 4) {
    if (image->pixels()[i] != 0) return true;
  }
  return false;
}

TEST(HeadlessBackendTest, ClockRunsSixtyFramesASecondWithoutDrift) {
  auto backend = CreateHeadlessBackend({});
  ASSERT_NE(backend, nullptr);
  std::int64_t total = 0;
  for (int frame = 1; frame <= 3600; ++frame) {
    // A 60th of a second is 16'666.67 microseconds, so steps must mix both lengths: 20 of 16'666
    // and 40 of 16'667 make exactly 1'000'000.
    const std::int64_t step = backend->NextFrameMicros();
    ASSERT_TRUE(step == 16'666 || step == 16'667) << "frame " << frame << " took " << step;
    total += step;
    if (frame % 60 == 0) {
      ASSERT_EQ(total, frame / 60 * 1'000'000) << "after frame " << frame;
    }
  }
}

TEST(HeadlessBackendTest, IsOffscreenAndInjectsNoInput) {
  auto backend = CreateHeadlessBackend({320, 200, "offscreen"});
  ASSERT_NE(backend, nullptr);
  Input input;

  EXPECT_TRUE(backend->headless());
  EXPECT_TRUE(backend->foreground());
  EXPECT_EQ(backend->ScreenSize(), (Vec2{320, 200}));
  EXPECT_EQ(backend->renderer().OutputSize(), (Vec2{320, 200}));
  EXPECT_TRUE(backend->PumpEvents(input));
  EXPECT_EQ(input.pendingEvents(), 0u);
}

TEST(SdlBackendTest, OpensAWindowAndReportsRealTimeUpToTheCap) {
  auto backend = CreateSdlBackend({640, 360, "window"});
  ASSERT_NE(backend, nullptr) << (Log::Lines().empty() ? "" : Log::Lines().back());
  Input input;

  EXPECT_FALSE(backend->headless());
  EXPECT_EQ(backend->ScreenSize(), (Vec2{640, 360}));
  EXPECT_TRUE(backend->PumpEvents(input));
  // Its result is dropped: it only sets the point from which the next call measures, which keeps
  // the time spent opening the window out.
  backend->NextFrameMicros();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::int64_t step = backend->NextFrameMicros();
  // Leaves 1 ms of slack below the 20 ms slept.
  EXPECT_GE(step, 19'000);
  EXPECT_LT(step, 250'000);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(backend->NextFrameMicros(), 250'000) << "a long stall must not be chased";
}

TEST(SdlBackendTest, AStillScreensSleepCountsWholeInTheNextFrame) {
  auto backend = CreateSdlBackend({320, 200, "still"});
  ASSERT_NE(backend, nullptr);
  Input input;
  backend->PumpEvents(input);  // the window's own first events
  backend->NextFrameMicros();
  // Longer than a stall, which is not chased: a still screen's sleep is game time all the same,
  // or a notice shown for three seconds would stay for twelve.
  backend->WaitStill(300'000);
  const std::int64_t slept = backend->NextFrameMicros();
  EXPECT_GT(slept, 280'000);  // SDL's timer may end a millisecond early
  EXPECT_LT(slept, 2'000'000);
}

TEST(SdlBackendTest, BackendsComeAndGoInAnyOrder) {
  // The second round starts after both backends of the first are gone, so fonts and pictures must
  // work again after a full shutdown.
  for (int round = 0; round < 2; ++round) {
    auto window = CreateSdlBackend({200, 100, "first"});
    auto offscreen = CreateHeadlessBackend({200, 100, "second"});
    ASSERT_NE(window, nullptr);
    ASSERT_NE(offscreen, nullptr);
    EXPECT_TRUE(DrawsText(*window));
    window.reset();  // the first made goes first: the other must keep fonts and pictures
    EXPECT_TRUE(DrawsText(*offscreen)) << "round " << round;
  }
}

}  // namespace
}  // namespace quillmoor::platform
