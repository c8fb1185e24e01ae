// Pixel art at a zoom that gives no whole number of screen pixels per art pixel: the world is
// drawn enlarged to a whole number and shrunk smoothly, so every art pixel weighs the same.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/camera.hpp"
#include "engine/drawable.hpp"
#include "engine/engine.hpp"
#include "engine/image.hpp"
#include "engine/object.hpp"
#include "platform/backends.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor::platform {
namespace {

TEST(CameraPrescale, EnlargesToTheNextWholeNumberOfPixelsPerArtPixel) {
  Engine engine;  // 1280x720 without a backend
  Object& holder = engine.CreateObject("camera");
  auto& camera = holder.AddComponent<Camera>();
  const struct {
    float art;       // art pixels per world unit
    float halfView;  // world units, half the screen's height
    float expected;
  } cases[] = {
      {16, 15, 32.0f / 24.0f},  // 24 px a unit: 1.5 px an art pixel, drawn at 2
      {16, 22.5f, 1.0f},        // 16 px a unit: whole already
      {16, 11.25f, 1.0f},       // 32 px a unit: twice, whole already
      {16, 18, 1.6f},           // 20 px a unit: drawn at 32
      {0, 15, 1.0f},            // no art size: drawn as it is
  };
  for (const auto& c : cases) {
    camera.artPixelsPerUnit = c.art;
    camera.orthographicSize = c.halfView;
    EXPECT_NEAR(camera.Prescale(), c.expected, 1e-4f) << c.art << " " << c.halfView;
  }
}

// Eight art columns, white and black in turn, drawn 1.5 screen pixels each.
class CrispPixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = CreateHeadlessBackend({240, 240, "crisp"});
    if (!backend) GTEST_SKIP() << "no offscreen SDL renderer on this machine";
    engine = std::make_unique<Engine>(backend.get());
    Object& eye = engine->CreateObject("camera");
    eye.transform.position = {0, 0, -10};
    auto& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = 5.0f;  // 240 px for 10 units: 24 px a unit
    camera.artPixelsPerUnit = 16.0f;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const std::uint8_t v = x % 2 == 0 ? 255 : 0;
        rgba.insert(rgba.end(), {v, v, v, 255});
      }
    }
    Sprite sprite;
    sprite.image = std::make_shared<Image>(8, 8, std::move(rgba), "columns");
    sprite.rect = {0, 0, 8, 8};
    sprite.pixelsPerUnit = 16.0f;
    Object& picture = engine->CreateObject("columns");
    picture.transform.position = {0.1f, 0, 0};  // off the pixel grid
    picture.AddComponent<SpriteRenderer>().sprite = sprite;
  }
  // The white each art column leaves on the middle row of the screen, in units of a full pixel.
  std::vector<float> InkPerColumn() {
    engine->Draw();
    const std::string shot = folder.Path("shot.png");
    EXPECT_TRUE(backend->renderer().SaveScreenshot(shot));
    const auto image = Image::LoadPng(shot);
    std::vector<float> ink(8, 0.0f);
    if (!image) return ink;
    const Vec3 left = engine->mainCamera()->WorldToScreen({0.1f - 0.25f, 0, 0});
    const int y = image->height() / 2;
    for (int x = 0; x < image->width(); ++x) {
      const float v =
          image->pixels()[(static_cast<std::size_t>(y) * image->width() + x) * 4] / 255.0f;
      // A screen pixel's centre falls in one art column.
      const int column =
          static_cast<int>(std::floor((static_cast<float>(x) + 0.5f - left.x) / 1.5f));
      if (column >= 0 && column < 8) ink[static_cast<std::size_t>(column)] += v;
    }
    return ink;
  }

  testing::ScratchFolder folder{"crisp-pixels"};
  std::unique_ptr<Backend> backend;
  std::unique_ptr<Engine> engine;
};

TEST_F(CrispPixelsTest, EveryWhiteColumnLeavesTheSameInk) {
  const std::vector<float> ink = InkPerColumn();
  // Nearest-pixel scaling by 1.5 gives runs of one and two pixels: 1 and 2. Drawn at 2 then
  // shrunk, every white column comes out alike.
  const float first = ink[0] + ink[1];
  for (std::size_t pair = 1; pair < 4; ++pair) {
    EXPECT_NEAR(ink[pair * 2] + ink[pair * 2 + 1], first, 0.35f) << "columns " << pair * 2;
  }
  EXPECT_NEAR(first, 1.5f, 0.35f);
}

}  // namespace
}  // namespace quillmoor::platform
