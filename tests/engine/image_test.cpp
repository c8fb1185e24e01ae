/*
 * Saves pixel buffers as PNG files, loads them back and compares size and bytes, then checks how
 * loading and saving fail. Pictures to be decoded come either from the saver itself or from two
 * byte arrays written to disk, which cover the RGB and palette formats. The tests share a scratch
 * folder and the global log: failed loads are judged by the lines they leave there, so the log has
 * to be empty before the action under test.
 */
#include "engine/image.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor::platform {
namespace {

namespace fs = std::filesystem;

// 3x2 RGB without alpha, rows of 9 bytes: red, green, blue / white, black, (10, 20, 30).
const std::uint8_t kRgbPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0x12, 0x16, 0xf1,
    0x4d, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0xc0,
    0x00, 0xc1, 0xff, 0xff, 0x83, 0x68, 0x2e, 0x11, 0x39, 0x00, 0x45, 0x33, 0x06, 0x37, 0xd2, 0x39,
    0xf0, 0xf8, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// 2x1 palette picture: entry 0 is magenta marked transparent, entry 1 is (40, 80, 120).
const std::uint8_t kPalettePng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0xc3,
    0xfc, 0x8f, 0xb8, 0x00, 0x00, 0x00, 0x06, 0x50, 0x4c, 0x54, 0x45, 0xff, 0x00, 0xff, 0x28,
    0x50, 0x78, 0x4d, 0x9d, 0xa7, 0xf0, 0x00, 0x00, 0x00, 0x01, 0x74, 0x52, 0x4e, 0x53, 0x00,
    0x40, 0xe6, 0xd8, 0x66, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63,
    0x60, 0x60, 0x04, 0x00, 0x00, 0x04, 0x00, 0x02, 0x2c, 0xde, 0x48, 0xad, 0x00, 0x00, 0x00,
    0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class ImageTest : public ::testing::Test {
 protected:
  // The log is static state, so lines left by an earlier test would otherwise upset the counts
  // below.
  void SetUp() override { Log::Clear(); }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
  // Returns the full path, so a call can stand directly as the argument of LoadPng.
  std::string WriteFile(const std::string& name, const std::uint8_t* bytes, std::size_t size) {
    Files::WriteAllBytes(PathOf(name), std::vector<std::uint8_t>(bytes, bytes + size));
    return PathOf(name);
  }

  testing::ScratchFolder folder_{"image"};
};

TEST_F(ImageTest, SavedPixelsReadBackExactlyIncludingAlpha) {
  // 3 wide so rows are not a multiple of 8 bytes; every alpha level must survive.
  const std::vector<std::uint8_t> rgba = {
      255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4, 90, 80, 70, 255, 12, 34, 56, 200,
  };
  // The third pixel is fully transparent yet must keep its blue of 255, so colour may not be
  // multiplied by alpha or dropped on the way.
  ASSERT_TRUE(Image::SavePng(PathOf("round.png"), 3, 2, rgba));
  auto image = Image::LoadPng(PathOf("round.png"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width(), 3);
  EXPECT_EQ(image->height(), 2);
  EXPECT_EQ(image->pixels(), rgba);
  EXPECT_EQ(image->source(), PathOf("round.png"));
  EXPECT_TRUE(Log::Lines().empty());
}

// Pictures as large and as plain or as busy as the drawn art gets, saved and read back.
TEST_F(ImageTest, PicturesOfEveryTextureReadBackPixelForPixel) {
  std::uint32_t seed = 12345;
  // The fixed seed yields the same bytes on each run. Unsigned arithmetic wraps by definition, and
  // the shift takes bits 16 to 23 because the low bits of such a generator repeat after short
  // periods.
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(seed >> 16);
  };
  struct Case {
    const char* what;
    int width, height;
    std::vector<std::uint8_t> rgba;
  };
  std::vector<Case> cases;
  cases.push_back({"one pixel", 1, 1, {10, 20, 30, 40}});
  cases.push_back({"flat: matches longer than the longest", 300, 7,
                   std::vector<std::uint8_t>(std::size_t{300} * 7 * 4, 0x5A)});
  std::vector<std::uint8_t> noise(std::size_t{64} * 64 * 4);
  for (auto& b : noise) b = next();
  cases.push_back({"noise: no matches at all", 64, 64, noise});
  std::vector<std::uint8_t> stripes(std::size_t{97} * 210 * 4);
  for (std::size_t i = 0; i < stripes.size(); ++i) {
    // The column picks one of eight bands, the channel adds up to 21 and the row adds 0 to 2, so
    // rows repeat every three. The cast wraps: column 96, channel 3, row 2 gives 280 + 21 + 2 =
    // 303, stored as 47.
    stripes[i] = static_cast<std::uint8_t>((i / 4 % 97 / 13) * 40 + (i % 4) * 7 + (i / 4 / 97 % 3));
  }
  cases.push_back({"stripes: matches at every distance", 97, 210, stripes});
  for (const Case& c : cases) {
    ASSERT_TRUE(Image::SavePng(PathOf("picture.png"), c.width, c.height, c.rgba)) << c.what;
    const auto image = Image::LoadPng(PathOf("picture.png"));
    ASSERT_NE(image, nullptr) << c.what;
    EXPECT_EQ(image->width(), c.width) << c.what;
    EXPECT_EQ(image->height(), c.height) << c.what;
    // Comparing inside EXPECT_TRUE reports a mismatch by the case's name, without printing buffers
    // of up to 81480 bytes.
    EXPECT_TRUE(image->pixels() == c.rgba) << c.what;
  }
}

TEST_F(ImageTest, PicturesWithoutAlphaOrWithAPaletteBecomeRgba) {
  auto rgb = Image::LoadPng(WriteFile("rgb.png", kRgbPng, sizeof kRgbPng));
  ASSERT_NE(rgb, nullptr);
  const std::vector<std::uint8_t> expectedRgb = {
      255, 0,   0,   255, 0, 255, 0, 255, 0,  0,  255, 255,
      255, 255, 255, 255, 0, 0,   0, 255, 10, 20, 30,  255,
  };
  EXPECT_EQ(rgb->pixels(), expectedRgb);

  auto palette = Image::LoadPng(WriteFile("palette.png", kPalettePng, sizeof kPalettePng));
  ASSERT_NE(palette, nullptr);
  // Two pixels of four bytes; the index and the iterator offset below rely on this size. For the
  // transparent pixel just the alpha is checked, its colour is left open.
  ASSERT_EQ(palette->pixels().size(), 8u);
  EXPECT_EQ(palette->pixels()[3], 0) << "the transparent palette entry lost its transparency";
  const std::vector<std::uint8_t> opaque(palette->pixels().begin() + 4, palette->pixels().end());
  EXPECT_EQ(opaque, (std::vector<std::uint8_t>{40, 80, 120, 255}));
}

TEST_F(ImageTest, UnreadableFilesGiveNullAndOneLineNamingTheFile) {
  const std::uint8_t notAPicture[] = {'h', 'e', 'l', 'l', 'o'};
  for (const std::string& path : {PathOf("missing.png"), WriteFile("text.png", notAPicture, 5)}) {
    SCOPED_TRACE(path);
    // Cleared for each path, so the count of one line holds per file.
    Log::Clear();
    EXPECT_EQ(Image::LoadPng(path), nullptr);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find(path), std::string::npos) << Log::Lines()[0];
  }
}

TEST_F(ImageTest, SavingRefusesBuffersThatDoNotMatchTheSize) {
  const std::vector<std::uint8_t> fourPixels(16, 255);
  // 3 x 2 pixels need 24 bytes and the buffer has 16. The 0 x 0 picture below does match its empty
  // buffer and is refused all the same.
  EXPECT_FALSE(Image::SavePng(PathOf("short.png"), 3, 2, fourPixels));
  EXPECT_FALSE(Image::SavePng(PathOf("empty.png"), 0, 0, {}));
  EXPECT_FALSE(fs::exists(PathOf("short.png")));
  // Here the buffer fits 2 x 2; the save fails because the folder does not exist.
  EXPECT_FALSE(Image::SavePng(PathOf("no/such/folder.png"), 2, 2, fourPixels));
}

TEST_F(ImageTest, AMismatchedBufferMakesAnEmptyImageRatherThanAnOverread) {
  // 4 x 4 pixels would need 64 bytes. The size drops to zero along with the pixels, so code
  // looping over width and height reads nothing.
  Image image(4, 4, std::vector<std::uint8_t>(10), "made-in-code");
  EXPECT_EQ(image.width(), 0);
  EXPECT_EQ(image.height(), 0);
  EXPECT_TRUE(image.pixels().empty());
  EXPECT_EQ(Log::Lines().size(), 1u);
}

TEST_F(ImageTest, EveryImageHasItsOwnId) {
  std::set<std::uint64_t> ids;
  // Each temporary is gone before the next is made, so their addresses may repeat; the ids must
  // differ even so, and with equal content and source.
  for (int i = 0; i < 100; ++i) ids.insert(Image(1, 1, {0, 0, 0, 0}, "one").id());
  EXPECT_EQ(ids.size(), 100u);
}

}  // namespace
}  // namespace quillmoor::platform
