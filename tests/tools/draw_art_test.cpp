// The pictures under assets/ are drawn by `quillmoor-tools draw-art`: drawing them again must
// give the committed files byte for byte, so the two never drift apart.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "level/tile_palettes.hpp"
#include "platform/image.hpp"
#include "platform/log.hpp"
#include "platform/resources.hpp"
#include "png_writer.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DrawArt, RedrawingGivesTheCommittedFilesByteForByte) {
  const fs::path out = fs::temp_directory_path() / ("quillmoor-art-" + std::to_string(::getpid()));
  fs::remove_all(out);
  const std::string command =
      std::string(QUILLMOOR_TOOLS_BINARY) + " draw-art " + out.string() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const fs::path relative = fs::relative(entry.path(), out);
    const fs::path committed = fs::path(QUILLMOOR_DEFAULT_ASSETS) / relative;
    ASSERT_TRUE(fs::exists(committed)) << relative << " is drawn but not committed";
    EXPECT_TRUE(Bytes(entry.path()) == Bytes(committed))
        << relative << " differs from what draw-art draws: run "
        << "quillmoor-tools draw-art assets and commit the result";
  }
  EXPECT_EQ(files, 6);  // tiles, hero and door: a picture and a frame list each
  fs::remove_all(out);
}

TEST(DrawArt, TheTileSheetHoldsOnePictureForEveryTileType) {
  platform::Log::Clear();
  platform::Resources::ClearCache();
  const TilePalettes palettes = TilePalettes::Load();
  EXPECT_EQ(palettes.grounds.size(), 18u);
  EXPECT_EQ(palettes.obstacles.size(), 46u);
  EXPECT_EQ(palettes.decors.size(), 14u);
  EXPECT_EQ(palettes.backgrounds.size(), 4u);
  for (const auto* palette :
       {&palettes.grounds, &palettes.obstacles, &palettes.decors, &palettes.backgrounds}) {
    for (const auto& tile : *palette) {
      EXPECT_EQ(tile->sprite.rect.w, 32) << tile->name;
      EXPECT_EQ(tile->sprite.rect.h, 32) << tile->name;
    }
  }
  EXPECT_TRUE(platform::Log::Lines().empty());
}

// Our own encoder's files, read back by the picture loader the game uses.
TEST(PngWriter, PicturesReadBackPixelForPixel) {
  std::uint32_t seed = 12345;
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
                   std::vector<std::uint8_t>(300 * 7 * 4, 0x5A)});
  std::vector<std::uint8_t> noise(64 * 64 * 4);
  for (auto& b : noise) b = next();
  cases.push_back({"noise: no matches at all", 64, 64, noise});
  std::vector<std::uint8_t> stripes(97 * 210 * 4);
  for (std::size_t i = 0; i < stripes.size(); ++i) {
    stripes[i] = static_cast<std::uint8_t>((i / 4 % 97 / 13) * 40 + (i % 4) * 7 + (i / 4 / 97 % 3));
  }
  cases.push_back({"stripes: matches at every distance", 97, 210, stripes});
  const fs::path file =
      fs::temp_directory_path() / ("quillmoor-png-" + std::to_string(::getpid()) + ".png");
  for (const Case& c : cases) {
    ASSERT_TRUE(tools::PngWriter::Write(file.string(), c.width, c.height, c.rgba)) << c.what;
    const auto image = platform::Image::LoadPng(file.string());
    ASSERT_NE(image, nullptr) << c.what;
    EXPECT_EQ(image->width(), c.width) << c.what;
    EXPECT_EQ(image->height(), c.height) << c.what;
    EXPECT_TRUE(image->pixels() == c.rgba) << c.what;
  }
  fs::remove(file);
  EXPECT_TRUE(tools::PngWriter::Encode(2, 2, std::vector<std::uint8_t>(15)).empty());
  const std::string check = "123456789";
  EXPECT_EQ(
      tools::PngWriter::Crc32(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()),
      0xCBF43926u);
}

}  // namespace
}  // namespace quillmoor
