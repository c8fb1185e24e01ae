
/*
 * Draws small scenes on an offscreen screen and judges the renderer by the pixels it leaves. A
 * typical test clears the screen, draws, saves a screenshot as a PNG in a scratch folder, loads it
 * back as an image, and compares single pixels or the bounding box of what is lit. Pictures and
 * expected pixels are written as RGBA channels from 0 to 255, while tints and fills are floats
 * from 0 to 1. Where textures, enlarged copies or text may be kept between draws, the tests draw
 * again and compare, with Present ending a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "base/files.hpp"
#include "base/log.hpp"
#include "platform/backends.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor::platform {
namespace {

namespace fs = std::filesystem;
using Rgba = std::array<int, 4>;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Pixels are listed row by row from the top left. The list must hold width times height entries,
// and channels must stay within 0 to 255, or the cast wraps them.
std::shared_ptr<Image> MakeImage(int width, int height, const std::vector<Rgba>& pixels) {
  std::vector<std::uint8_t> rgba;
  for (const Rgba& p : pixels) {
    for (int c : p) rgba.push_back(static_cast<std::uint8_t>(c));
  }
  return std::make_shared<Image>(width, height, std::move(rgba), "made-in-test");
}

Sprite Whole(std::shared_ptr<Image> image) {
  Sprite sprite;
  // The size is read before the pointer is moved away; in the other order this line would
  // dereference a null image.
  sprite.rect = {0, 0, image->width(), image->height()};
  sprite.image = std::move(image);
  return sprite;
}

Rgba At(const Image& image, int x, int y) {
  // Four bytes a pixel, row by row: (5, 2) in a picture 160 wide starts at byte (2 * 160 + 5) * 4
  // = 1300. Nothing checks the range, so x and y must lie inside the image.
  const auto* p = &image.pixels()[(static_cast<std::size_t>(y) * image.width() + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Each channel within `tolerance` of the expected value: blending rounds differently per path.
::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance = 2) {
  for (int c = 0; c < 4; ++c) {
    if (std::abs(actual[c] - expected[c]) > tolerance) {
      return ::testing::AssertionFailure()
             << "got (" << actual[0] << ", " << actual[1] << ", " << actual[2] << ", " << actual[3]
             << "), expected about (" << expected[0] << ", " << expected[1] << ", " << expected[2]
             << ", " << expected[3] << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// The pixels that differ from black, as a bounding box; empty when there are none.
struct Lit {
  int count = 0;
  // The minimums start above any coordinate used here and the maximums below zero, so the first
  // lit pixel sets all four. With nothing lit, the box stays inside out.
  int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
};

// Looks at rows from fromRow up to, but not including, toRow, which is cut to the image height.
Lit LitPixels(const Image& image, int fromRow = 0, int toRow = 1 << 20) {
  Lit lit;
  for (int y = fromRow; y < std::min(image.height(), toRow); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgba p = At(image, x, y);
      // Alpha plays no part, so callers must clear to black first or the whole background counts
      // as lit.
      if (p[0] + p[1] + p[2] == 0) continue;
      ++lit.count;
      lit.minX = std::min(lit.minX, x);
      lit.maxX = std::max(lit.maxX, x);
      lit.minY = std::min(lit.minY, y);
      lit.maxY = std::max(lit.maxY, y);
    }
  }
  return lit;
}

// An offscreen screen of 160x64 pixels and a folder for its screenshots.
class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = CreateHeadlessBackend({160, 64, "test"});
    // A fatal failure here makes GoogleTest skip the test body, which would otherwise use a null
    // backend.
    ASSERT_NE(backend_, nullptr);
    // Cleared after the backend is made, so what its start-up logs does not count in tests that
    // compare the log.
    Log::Clear();
  }
  void TearDown() override { backend_.reset(); }

  Renderer& screen() { return backend_->renderer(); }
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
  // Reads what has been drawn so far, so tests call it before Present. Each call overwrites the
  // same file, but the returned image keeps its own pixels, so earlier and later screenshots can
  // be compared.
  std::shared_ptr<Image> Screenshot() {
    const std::string path = PathOf("screen.png");
    EXPECT_TRUE(screen().SaveScreenshot(path));
    auto image = Image::LoadPng(path);
    EXPECT_NE(image, nullptr);
    return image;
  }

  testing::ScratchFolder folder_{"renderer"};
  std::unique_ptr<Backend> backend_;
};

// Mixes fractional positions, translucency, a turned sprite, a flat tinted one and centred text,
// so that a difference in any of these paths shows up when two results are compared.
void DrawEverything(Renderer& renderer) {
  auto picture =
      MakeImage(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}, {0, 0, 0, 0}});
  renderer.Clear({0.1f, 0.2f, 0.3f, 1});
  renderer.FillRect({5.5f, 3.25f, 40, 20}, {1, 1, 0, 0.4f});
  renderer.OutlineRect({50, 5, 30, 30}, kRed, 3);
  renderer.DrawSprite(Whole(picture), {90, 10, 24, 24}, 30.0f, Color::White(), false);
  renderer.DrawSprite(Whole(picture), {120, 10, 16, 16}, 0.0f, {1, 0, 1, 0.7f}, true);
  renderer.DrawText("Quillmoor 123", {0, 30, 160, 34}, 13, Color::White(), TextAlign::Center);
}

TEST_F(SdlRendererTest, ScreenshotsAreIdenticalFromRunToRun) {
  DrawEverything(screen());
  ASSERT_TRUE(screen().SaveScreenshot(PathOf("first.png")));
  // The new backend is made before the assignment releases the old one, so both exist for a
  // moment. The second drawing starts with a renderer that has not drawn anything yet.
  backend_ = CreateHeadlessBackend({160, 64, "again"});
  ASSERT_NE(backend_, nullptr);
  DrawEverything(screen());
  ASSERT_TRUE(screen().SaveScreenshot(PathOf("second.png")));

  const auto first = Files::ReadAllBytes(PathOf("first.png"));
  const auto second = Files::ReadAllBytes(PathOf("second.png"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, *second);
  // The log was last cleared in SetUp, so making the second backend has to be silent too.
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SdlRendererTest, TheCacheShowsWhatWasDrawnIntoIt) {
  DrawEverything(screen());
  const auto direct = Screenshot();
  // Black makes the later check meaningful: any drawing that leaked past the cache onto the screen
  // would be lit.
  screen().Clear(Color::Black());
  ASSERT_TRUE(screen().BeginCache());
  // The scene's own Clear now fills the cache, so the cache carries its background as well as its
  // shapes.
  DrawEverything(screen());
  screen().EndCache();
  const auto nothingYet = Screenshot();
  EXPECT_EQ(LitPixels(*nothingYet).count, 0);  // drawing went to the cache, not the screen
  screen().Present();
  screen().Clear(Color::Black());
  ASSERT_TRUE(screen().DrawCache());  // and it stays there from frame to frame
  EXPECT_TRUE(Screenshot()->pixels() == direct->pixels());
}

// Frame after frame of the enlarged world: whatever a frame draws (nothing, a sprite, the cache
// of the still layers), nothing of the frame before shows through.
TEST_F(SdlRendererTest, EachFrameOfTheEnlargedWorldStartsFromItsBackground) {
  auto white = MakeImage(1, 1, {{255, 255, 255, 255}});
  auto yellow = MakeImage(1, 1, {{255, 255, 0, 255}});
  auto frame = [&](Color background, const std::function<void()>& draw) {
    screen().Clear(Color::Black());
    // A failed ASSERT leaves this lambda but not the test around it. Present is left to the
    // caller, so that the screenshot can be taken first.
    ASSERT_TRUE(screen().BeginWorld(1.5f, background));
    draw();
    screen().EndWorld();
  };
  // A yellow square in the enlarged world's cache, kept for the later frames.
  frame(kGreen, [&] {
    ASSERT_TRUE(screen().BeginCache());
    screen().Clear(kBlue);
    screen().DrawSprite(Whole(yellow), {0, 0, 30, 30}, 0, Color::White(), false);
    screen().EndCache();
    ASSERT_TRUE(screen().DrawCache());
  });
  auto shot = Screenshot();
  EXPECT_EQ(At(*shot, 5, 5), (Rgba{255, 255, 0, 255}));
  // Screen point (100, 40) is world point (150, 60), well outside the yellow square, so the blue
  // that the cache was cleared to must hide the green background.
  EXPECT_EQ(At(*shot, 100, 40), (Rgba{0, 0, 255, 255})) << "the cache covers the background";
  screen().Present();

  frame(kRed, [&] {
    // Positions here are world pixels, 1.5 to a screen pixel. The square from 150 to 180 across
    // and 60 to 90 down lands at 100 to 120 and 40 to 60 on the screen, around the point (105, 45)
    // read below.
    screen().DrawSprite(Whole(white), {150, 60, 30, 30}, 0, Color::White(), false);
  });
  shot = Screenshot();
  EXPECT_EQ(At(*shot, 5, 5), (Rgba{255, 0, 0, 255})) << "the cache of the frame before";
  EXPECT_EQ(At(*shot, 105, 45), (Rgba{255, 255, 255, 255}));
  screen().Present();

  frame(kGreen, [] {});
  shot = Screenshot();
  EXPECT_EQ(At(*shot, 5, 5), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(At(*shot, 105, 45), (Rgba{0, 255, 0, 255})) << "the sprite of the frame before";
  screen().Present();

  // Two frames have passed without the cache being drawn, and its yellow square must still be
  // there.
  frame(kRed, [&] { ASSERT_TRUE(screen().DrawCache()); });
  EXPECT_EQ(At(*Screenshot(), 5, 5), (Rgba{255, 255, 0, 255})) << "the cache, kept";
}

TEST_F(SdlRendererTest, FillRectBlendsOverWhatIsThere) {
  screen().Clear(kBlue);
  screen().FillRect({10, 10, 20, 20}, {1, 0, 0, 0.5f});

  auto shot = Screenshot();
  // Half red over blue: 255 * 0.5 gives about 128 red and leaves about 127 blue.
  EXPECT_TRUE(Near(At(*shot, 15, 15), {128, 0, 127, 255}));
  EXPECT_TRUE(Near(At(*shot, 9, 15), {0, 0, 255, 255}, 0));
  // The rectangle covers pixels 10 to 29, so 9 and 30 are the first ones outside and must match
  // the background exactly.
  EXPECT_TRUE(Near(At(*shot, 30, 30), {0, 0, 255, 255}, 0));
}

TEST_F(SdlRendererTest, OutlineIsEvenAllRoundEvenWhenTranslucent) {
  screen().Clear(Color::Black());
  // Sides that overlapped would blend twice in the corners and give about 191 there instead of
  // 128; the points (10, 10), (11, 11) and (29, 25) would show it.
  screen().OutlineRect({10, 10, 20, 16}, {1, 1, 1, 0.5f}, 2);

  auto shot = Screenshot();
  const Rgba border{128, 128, 128, 255};
  for (auto [x, y] : {std::pair{10, 10}, {11, 11}, {20, 10}, {29, 25}, {10, 18}, {28, 18}}) {
    EXPECT_TRUE(Near(At(*shot, x, y), border)) << "at " << x << ", " << y;
  }
  // The first pixel inside the border, the middle, and the nearest pixels outside two opposite
  // corners.
  for (auto [x, y] : {std::pair{12, 12}, {20, 18}, {9, 9}, {30, 26}}) {
    EXPECT_TRUE(Near(At(*shot, x, y), {0, 0, 0, 255}, 0)) << "at " << x << ", " << y;
  }
}

TEST_F(SdlRendererTest, TintMultipliesThePicture) {
  auto picture = MakeImage(1, 1, {{200, 100, 50, 255}});
  screen().Clear(Color::Black());
  screen().DrawSprite(Whole(picture), {0, 0, 8, 8}, 0, {0.5f, 1, 0.5f, 1}, false);
  screen().DrawSprite(Whole(picture), {10, 0, 8, 8}, 0, {1, 1, 1, 0.5f}, false);

  auto shot = Screenshot();
  // 200 * 0.5, 100 * 1 and 50 * 0.5. The second sprite keeps its colours, but its half alpha over
  // black halves them to 100, 50, 25.
  EXPECT_TRUE(Near(At(*shot, 4, 4), {100, 100, 25, 255}));
  EXPECT_TRUE(Near(At(*shot, 14, 4), {100, 50, 25, 255}));
}

TEST_F(SdlRendererTest, FlatPaintsEveryVisiblePixelInTheTint) {
  // Opaque, transparent and half-transparent pixels, each drawn 10 pixels wide.
  auto picture = MakeImage(3, 1, {{200, 100, 50, 255}, {90, 90, 90, 0}, {10, 20, 30, 128}});
  screen().Clear(kBlue);
  screen().DrawSprite(Whole(picture), {0, 0, 30, 10}, 0, kGreen, true);
  screen().DrawSprite(Whole(picture), {0, 20, 30, 10}, 0, kGreen, false);

  auto shot = Screenshot();
  EXPECT_TRUE(Near(At(*shot, 5, 5), {0, 255, 0, 255}, 0));
  EXPECT_TRUE(Near(At(*shot, 15, 5), {0, 0, 255, 255}, 0)) << "transparent stays transparent";
  // The picture's own (10, 20, 30) has no say here: its alpha of 128 mixes the green tint about
  // evenly with the blue below.
  EXPECT_TRUE(Near(At(*shot, 25, 5), {0, 128, 127, 255}));
  EXPECT_TRUE(Near(At(*shot, 5, 25), {0, 100, 0, 255})) << "without flat the tint multiplies";
}

TEST_F(SdlRendererTest, ScalingUpKeepsHardEdges) {
  auto picture = MakeImage(2, 1, {{0, 0, 0, 255}, {255, 255, 255, 255}});
  // Red appears in neither half of the picture, so a gap at an edge shows as well as a blur.
  // Smoothing would put greys around x = 20, where black must turn to white at once.
  screen().Clear(kRed);
  screen().DrawSprite(Whole(picture), {0, 0, 40, 20}, 0, Color::White(), false);

  auto shot = Screenshot();
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      const Rgba expected = x < 20 ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
      ASSERT_EQ(At(*shot, x, y), expected) << "blurred at " << x << ", " << y;
    }
  }
}

TEST_F(SdlRendererTest, ASpriteDrawsOnlyItsRegionOfThePicture) {
  auto sheet =
      MakeImage(4, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
  Sprite third = Whole(sheet);
  // The blue pixel, between a green and a white one. Both far corners of the result are read,
  // since a neighbour bleeding in would show at the edges.
  third.rect = {2, 0, 1, 1};
  screen().Clear(Color::Black());
  screen().DrawSprite(third, {0, 0, 10, 10}, 0, Color::White(), false);

  auto shot = Screenshot();
  EXPECT_EQ(At(*shot, 0, 0), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(At(*shot, 9, 9), (Rgba{0, 0, 255, 255}));
}

// A sprite drawn a whole number of times larger: every picture pixel becomes a square block of
// that many screen pixels, its corner cut to whole pixels as for any other size.
struct Enlargement {
  // Also becomes the test's name, so it must be unique in the list and hold only letters and
  // digits.
  const char* what;
  PixelRect region;  // of the 3x2 sheet below
  // Must be the region's size times one whole number in both directions, because the test works
  // out the factor from the width alone.
  Rect destination;
  bool flat;
  Color tint;
};

// GoogleTest finds this by argument-dependent lookup and uses it in its messages; without it a
// parameter would be shown as raw bytes.
void PrintTo(const Enlargement& c, std::ostream* out) {
  *out << c.what;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class EnlargedSpriteTest : public SdlRendererTest,
                           public ::testing::WithParamInterface<Enlargement> {};

TEST_P(EnlargedSpriteTest, EveryPicturePixelBecomesOneBlock) {
  // Holds opaque pixels, a fully transparent one and a half-transparent one, so that each way of
  // blending is met.
  const std::vector<Rgba> pixels{{255, 0, 0, 255},    {0, 255, 0, 255}, {0, 0, 255, 255},
                                 {200, 100, 50, 255}, {0, 0, 0, 0},     {90, 180, 30, 128}};
  auto sheet = MakeImage(3, 2, pixels);
  const Enlargement& c = GetParam();
  Sprite sprite = Whole(sheet);
  sprite.rect = c.region;
  const Rgba background{30, 40, 50, 255};
  // The same colour as the background above, in the renderer's 0 to 1 range; the two must be
  // changed together.
  const Color clear{30 / 255.0f, 40 / 255.0f, 50 / 255.0f, 1};
  // Twice: the second draw comes from what the first one made.
  for (int round = 0; round < 2; ++round) {
    screen().Clear(clear);
    screen().DrawSprite(sprite, c.destination, 0, c.tint, c.flat);
    auto shot = Screenshot();
    // Rounded, because the size may carry float error: 8.0001 / 2 is 4.00005 and counts as 4.
    const int factor = static_cast<int>(std::lround(c.destination.w / c.region.w));
    // The cast drops the fraction, so 7.6 becomes 7. That is rounding towards zero, so a negative
    // corner in the list must be a whole number, as -5 and -3 are.
    const int left = static_cast<int>(c.destination.x), top = static_cast<int>(c.destination.y);
    for (int y = 0; y < shot->height(); ++y) {
      for (int x = 0; x < shot->width(); ++x) {
        // Pixels outside the enlarged region are compared too, so painting beyond it fails the
        // test.
        Rgba expected = background;
        const int column = x - left, row = y - top;
        if (column >= 0 && row >= 0 && column < c.region.w * factor && row < c.region.h * factor) {
          // Integer division finds the picture pixel behind a screen pixel. In CornerThreeTimes,
          // screen (14, 11) is column 4, row 1, which gives (1 + 0) * 3 + 1 + 1 = 5, the sheet's
          // last pixel.
          const int index = (c.region.y + row / factor) * 3 + c.region.x + column / factor;
          Rgba p = pixels[static_cast<std::size_t>(index)];
          // White times the tint is the tint itself, while the pixel's own alpha still decides how
          // much of it shows.
          if (c.flat) p = {255, 255, 255, p[3]};
          const float tint[3] = {c.tint.r, c.tint.g, c.tint.b};
          const float a = static_cast<float>(p[3]) / 255.0f * c.tint.a;
          for (int k = 0; k < 3; ++k) {
            // Ordinary alpha blending. For the last sheet pixel with a white tint, a is 128 / 255,
            // so red is 90 * 0.502 + 30 * 0.498, about 60. The expected alpha stays at the
            // background's 255.
            expected[static_cast<std::size_t>(k)] = static_cast<int>(std::lround(
                static_cast<float>(p[static_cast<std::size_t>(k)]) * tint[k] * a +
                static_cast<float>(background[static_cast<std::size_t>(k)]) * (1.0f - a)));
          }
        }
        ASSERT_TRUE(Near(At(*shot, x, y), expected, 3))
            << "at " << x << ", " << y << " in round " << round;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Regions, EnlargedSpriteTest,
    ::testing::Values(
        Enlargement{"WholeSheetTwice", {0, 0, 3, 2}, {4, 6, 6, 4}, false, Color::White()},
        // The lower right corner: the region's offset in the sheet is enlarged too.
        Enlargement{"CornerThreeTimes", {1, 1, 2, 1}, {10, 10, 6, 3}, false, Color::White()},
        // Corners between pixels are cut as for any size; float error in the size is no
        // reason to give up the whole number.
        Enlargement{
            "BetweenPixels", {0, 0, 2, 2}, {7.6f, 3.3f, 8.0001f, 7.9999f}, false, Color::White()},
        Enlargement{"PartlyOffTheScreen", {0, 0, 3, 2}, {-5, -3, 12, 8}, false, Color::White()},
        Enlargement{"Tinted", {0, 0, 3, 2}, {20, 20, 15, 10}, false, {0.5f, 1, 0.25f, 0.8f}},
        Enlargement{"Flat", {0, 0, 3, 2}, {40, 4, 12, 8}, true, {1, 0, 1, 0.7f}},
        // A region with no transparent pixel covers what is under it, unless the tint is
        // translucent.
        Enlargement{"Opaque", {0, 0, 3, 1}, {2, 40, 6, 2}, false, Color::White()},
        Enlargement{"OpaqueTranslucent", {0, 0, 3, 1}, {20, 40, 12, 4}, false, {1, 1, 1, 0.5f}},
        // Larger than enlarged copies go: drawn scaled, alike.
        Enlargement{"TwelveTimes", {0, 0, 3, 2}, {60, 2, 36, 24}, false, Color::White()}),
    [](const auto& info) { return std::string(info.param.what); });

// A red-then-blue bar centred on (32, 24); where its blue end lands shows the turn.
struct Turn {
  const char* what;
  float degrees;
  // A negative width counts leftwards from x: 42 with -20 spans 22 to 42, so the mirrored bar
  // keeps the same centre.
  Rect destination;
  std::pair<int, int> bluePoint;
  std::pair<int, int> redPoint;
};

void PrintTo(const Turn& c, std::ostream* out) {
  *out << c.what;
}

class SpriteTurnTest : public SdlRendererTest, public ::testing::WithParamInterface<Turn> {};

// Each point lies 6 pixels from the centre, well inside its half of the bar. Unturned, blue is
// read at (38, 24); a quarter turn to the left moves that to (32, 18). Reading both ends tells a
// turn from a mirror image.
TEST_P(SpriteTurnTest, PutsTheEndsWhereExpected) {
  auto bar = MakeImage(2, 1, {{255, 0, 0, 255}, {0, 0, 255, 255}});
  screen().Clear(Color::Black());
  screen().DrawSprite(Whole(bar), GetParam().destination, GetParam().degrees, Color::White(),
                      false);

  auto shot = Screenshot();
  auto [bx, by] = GetParam().bluePoint;
  auto [rx, ry] = GetParam().redPoint;
  EXPECT_EQ(At(*shot, bx, by), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(At(*shot, rx, ry), (Rgba{255, 0, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(
    Turns, SpriteTurnTest,
    ::testing::Values(Turn{"Unturned", 0, {22, 19, 20, 10}, {38, 24}, {26, 24}},
                      // Counter-clockwise on screen: the right end rises.
                      Turn{"QuarterLeft", 90, {22, 19, 20, 10}, {32, 18}, {32, 30}},
                      Turn{"QuarterRight", -90, {22, 19, 20, 10}, {32, 30}, {32, 18}},
                      // A negative width mirrors the bar.
                      Turn{"Mirrored", 0, {42, 19, -20, 10}, {26, 24}, {38, 24}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SdlRendererTest, ABackdropEnlargedForAnEarlierScreenIsMadeAgainWhenShownAgain) {
  // A backdrop whose copy four times larger takes a megabyte: one frame without it lets that
  // copy go, and so does a new enlarged world. Drawn after either, it shows the same.
  std::vector<Rgba> pixels;
  // Neither 251 nor 13 fits evenly into a row of 128, so the pattern shifts from row to row and a
  // misplaced copy does not match by chance. The largest values, 250 and 228, still fit in a byte.
  for (int i = 0; i < 128 * 128; ++i) pixels.push_back({i % 251, i % 13 * 19, 90, 255});
  Sprite backdrop = Whole(MakeImage(128, 128, pixels));
  const Rgba red{255, 0, 0, 255};
  Sprite small = Whole(MakeImage(2, 2, {red, red, red, red}));
  auto frame = [&](bool withBackdrop) {
    screen().Clear(Color::Black());
    if (withBackdrop) {
      // Four times larger and shifted so that it covers the whole screen, which shows the copy
      // from column 100 and row 200 on.
      screen().DrawSprite(backdrop, {-100, -200, 512, 512}, 0, Color::White(), false);
    }
    // Drawn in every frame, with or without the backdrop, so the comparisons also catch harm done
    // to a picture that stays in use.
    screen().DrawSprite(small, {150, 50, 8, 8}, 0, Color::White(), false);
    auto shot = Screenshot();
    screen().Present();
    return shot;
  };
  const auto first = frame(true);
  const auto without = frame(false);
  // Makes sure that the backdrop really shows; otherwise the equal frames below would prove
  // nothing.
  EXPECT_NE(without->pixels(), first->pixels());
  EXPECT_EQ(frame(true)->pixels(), first->pixels());
  ASSERT_TRUE(screen().BeginWorld(2.0f, Color::Black()));
  screen().EndWorld();
  EXPECT_EQ(frame(true)->pixels(), first->pixels());
  EXPECT_EQ(frame(false)->pixels(), without->pixels());
}

TEST_F(SdlRendererTest, TexturesFollowTheImageNotItsAddress) {
  // Stays alive through the whole test and is drawn beside each short-lived picture, so letting go
  // of their textures must not disturb its own.
  auto kept = MakeImage(1, 1, {{255, 255, 0, 255}});
  auto check = [&](const std::shared_ptr<Image>& picture, Rgba expected) {
    screen().Clear(Color::Black());
    screen().DrawSprite(Whole(picture), {0, 0, 4, 4}, 0, Color::White(), false);
    screen().DrawSprite(Whole(kept), {10, 0, 4, 4}, 0, Color::White(), false);
    auto shot = Screenshot();
    EXPECT_EQ(At(*shot, 1, 1), expected);
    EXPECT_EQ(At(*shot, 11, 1), (Rgba{255, 255, 0, 255}));
  };
  // Made apart from its control block, a dropped image's memory goes straight to the next one
  // made; each must still show its own pixels.
  for (int i = 0; i < 5; ++i) {
    const Rgba colour{i * 50, 255 - i * 50, 7, 255};
    std::vector<std::uint8_t> rgba(colour.begin(), colour.end());
    // The only lasting reference is this temporary, so the image is freed at the end of the
    // statement, before the next round allocates. The colours run from (0, 255, 7) to (200, 55,
    // 7), so a stale texture would show.
    check(std::shared_ptr<Image>(new Image(1, 1, std::move(rgba), "short-lived")), colour);
  }
  for (int frame = 0; frame < 300; ++frame) screen().Present();  // lets unused textures go
  // The kept picture was not drawn during those frames either, so its yellow must come back even
  // if its texture has to be made again.
  check(MakeImage(1, 1, {{9, 8, 7, 255}}), {9, 8, 7, 255});
}

TEST_F(SdlRendererTest, NothingToDrawLeavesTheScreenAlone) {
  screen().Clear(Color::Black());
  // A sprite without an image.
  screen().DrawSprite(Sprite{}, {0, 0, 50, 50}, 0, Color::White(), false);
  Sprite outside = Whole(MakeImage(2, 2, std::vector<Rgba>(4, {255, 255, 255, 255})));
  // The region starts beyond the 2x2 picture, so there are no pixels to take.
  outside.rect = {5, 5, 2, 2};
  screen().DrawSprite(outside, {0, 0, 50, 50}, 0, Color::White(), false);
  // For a filled rectangle a negative width means nothing to draw, whereas for a sprite it mirrors
  // the picture.
  screen().FillRect({0, 0, -10, 10}, Color::White());
  screen().OutlineRect({0, 0, 50, 50}, Color::White(), 0);
  screen().DrawText("", {0, 0, 160, 64}, 12, Color::White(), TextAlign::Left);

  // Whatever was drawn above would be white or near it on black, so a single check covers all five
  // calls.
  EXPECT_EQ(LitPixels(*Screenshot()).count, 0);
}

TEST_F(SdlRendererTest, TextTakesItsColourAndStaysInItsBox) {
  const Rect box{20, 10, 120, 44};
  screen().Clear(Color::Black());
  screen().DrawText("Hello there", box, 16, kRed, TextAlign::Left);

  auto shot = Screenshot();
  const Lit lit = LitPixels(*shot);
  // Without this the box checks would pass on a blank screen, where the minimums are huge and the
  // maximums are -1.
  EXPECT_GT(lit.count, 30);
  EXPECT_GE(lit.minX, box.x);
  EXPECT_LT(lit.maxX, box.x + box.w);
  EXPECT_GE(lit.minY, box.y);
  EXPECT_LT(lit.maxY, box.y + box.h);
  for (int y = lit.minY; y <= lit.maxY; ++y) {
    for (int x = lit.minX; x <= lit.maxX; ++x) {
      const Rgba p = At(*shot, x, y);
      // Smoothed letter edges over black are darker reds, so green and blue must stay at zero even
      // there.
      ASSERT_EQ(p[1] + p[2], 0) << "not pure red at " << x << ", " << y;
    }
  }
}

// The first row below `row` with nothing drawn on it.
int NextEmptyRow(const Image& image, int row) {
  while (row < image.height() && LitPixels(image, row, row + 1).count > 0) ++row;
  // Gives back the starting row if that is already empty, and the image height if the text runs
  // down to the bottom edge.
  return row;
}

}  // namespace

// Test output names the alignment (the enumeration lives in this namespace).
void PrintTo(TextAlign align, std::ostream* out) {
  *out << (align == TextAlign::Left ? "Left" : align == TextAlign::Center ? "Center" : "Right");
}

namespace {

// The parameter is the alignment itself, so the one test body has to hold for all three.
class TextAlignTest : public SdlRendererTest, public ::testing::WithParamInterface<TextAlign> {};

TEST_P(TextAlignTest, PlacesEachLineInsideTheBox) {
  const Rect box{10, 8, 140, 48};
  screen().Clear(Color::Black());
  screen().DrawText("Short\nA longer line", box, 14, Color::White(), GetParam());

  auto shot = Screenshot();
  const Lit all = LitPixels(*shot);
  ASSERT_GT(all.count, 0);
  // The box's middle is 8 + 48 / 2 = 32. The slack of 4 pixels is there because the lit part of
  // the letters need not fill the lines evenly.
  EXPECT_NEAR((all.minY + all.maxY) / 2.0f, box.y + box.h / 2, 4) << "not centred vertically";
  // The short first line shows whether lines are aligned one by one.
  for (const Lit& line : {LitPixels(*shot, 0, NextEmptyRow(*shot, all.minY)), all}) {
    // Runs for the first line alone and then for both together. In a block aligned as a whole,
    // "Short" would keep the left edge of the longer line and fail for Center and Right.
    switch (GetParam()) {
      case TextAlign::Left:
        EXPECT_LE(line.minX, box.x + 3);
        break;
      case TextAlign::Center:
        EXPECT_NEAR((line.minX + line.maxX) / 2.0f, box.x + box.w / 2, 3);
        break;
      case TextAlign::Right:
        EXPECT_GE(line.maxX, box.x + box.w - 4);
        break;
    }
  }
}

// PrintToString goes through PrintTo above, so its words are the test names too; changing them
// renames the tests.
INSTANTIATE_TEST_SUITE_P(Aligns, TextAlignTest,
                         ::testing::Values(TextAlign::Left, TextAlign::Center, TextAlign::Right),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

TEST_F(SdlRendererTest, TextWrapsToTheBoxWidth) {
  const std::string words = "one two three four";
  screen().Clear(Color::Black());
  screen().DrawText(words, {0, 0, 160, 64}, 12, Color::White(), TextAlign::Left);
  const Lit wide = LitPixels(*Screenshot());
  screen().Clear(Color::Black());
  screen().DrawText(words, {0, 0, 45, 64}, 12, Color::White(), TextAlign::Left);
  const Lit narrow = LitPixels(*Screenshot());

  // With nothing lit, the height below would be a large negative number and the wrapping check
  // would pass for no reason.
  ASSERT_GT(wide.count, 0);
  EXPECT_LT(narrow.maxX, 45);
  // More than twice the height of the single wide line cannot come from one line at the same size.
  EXPECT_GT(narrow.maxY - narrow.minY, 2 * (wide.maxY - wide.minY)) << "did not wrap";
}

TEST_F(SdlRendererTest, TextStillDrawsAfterTheCacheOverflows) {
  // Each text is different, so none can be served from an earlier one. What these draws leave on
  // the screen is not looked at.
  for (int i = 0; i < 300; ++i) {
    screen().DrawText("line " + std::to_string(i), {0, 0, 160, 64}, 12, Color::White(),
                      TextAlign::Left);
  }
  // The oldest, the newest and one from the middle, so that both texts still kept and texts
  // already dropped are likely to be met. Clearing before each keeps one from being counted for
  // another.
  for (const char* text : {"line 0", "line 299", "line 150"}) {
    screen().Clear(Color::Black());
    screen().DrawText(text, {0, 0, 160, 64}, 12, Color::White(), TextAlign::Left);
    EXPECT_GT(LitPixels(*Screenshot()).count, 0) << text;
  }
}

// A text far longer than a screen shows (a title read from a broken file) is tried once: laying
// it out every frame again would cost seconds a frame.
TEST_F(SdlRendererTest, ATextTooLongToShowIsTriedOnceAndLoggedOnce) {
  const std::string huge(4097, 'W');  // one byte more than a text may be
  for (int frame = 0; frame < 3; ++frame) {
    screen().Clear(Color::Black());
    screen().DrawText(huge, {0, 0, 160, 64}, 12, Color::White(), TextAlign::Left);
  }
  EXPECT_EQ(LitPixels(*Screenshot()).count, 0);
  // Comparing the whole log shows both that three frames gave one line and that nothing else was
  // logged.
  EXPECT_EQ(Log::Lines(), std::vector<std::string>{"Cannot draw a text of 4097 bytes: more than "
                                                   "4096; it is not shown"});
  screen().Clear(Color::Black());
  screen().DrawText(huge.substr(0, 40), {0, 0, 160, 64}, 12, Color::White(), TextAlign::Left);
  EXPECT_GT(LitPixels(*Screenshot()).count, 0) << "a shorter text is drawn";
}

TEST_F(SdlRendererTest, AMissingFontLogsOnceAndDrawsNothing) {
  const std::string assets = Files::AssetsFolder();
  // The scratch folder has no fonts folder in it, so the font file cannot be found.
  Files::SetAssetsFolder(folder_.string());
  screen().Clear(Color::Black());
  screen().DrawText("Hello", {0, 0, 160, 64}, 12, Color::White(), TextAlign::Left);
  // Another size of the same font: its failure must not add a second line to the log.
  screen().DrawText("Hello", {0, 0, 160, 64}, 20, Color::White(), TextAlign::Left);
  const Lit lit = LitPixels(*Screenshot());
  // The assets folder is shared by the whole program. It is put back before the checks, because a
  // failed ASSERT returns at once and would leave later tests without a font.
  Files::SetAssetsFolder(assets);

  EXPECT_EQ(lit.count, 0);
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_THAT(Log::Lines()[0], ::testing::HasSubstr(folder_.string() + "/fonts/DejaVuSans.ttf"));

  // The same text and size as the first failed draw, so neither the missing font nor an empty
  // result may be remembered once the folder changes. The screen is still black, as the count of
  // zero showed.
  screen().DrawText("Hello", {0, 0, 160, 64}, 12, Color::White(), TextAlign::Left);
  EXPECT_GT(LitPixels(*Screenshot()).count, 0) << "the shipped font was not picked up again";
}

}  // namespace
}  // namespace quillmoor::platform
