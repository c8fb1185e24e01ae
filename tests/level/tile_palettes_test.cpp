/*
 * Checks how the tile palettes are loaded from an assets folder that each test fills for itself.
 * The fixture copies the main tile sheet into a scratch folder and points the process-wide assets
 * path at it. A test may then write a sheet of pieces before it calls Load, and compares the
 * palettes and the log lines with what the frame names should give. The assets path, resource
 * cache and log are shared state, so the fixture resets them around each test.
 */
#include "level/tile_palettes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/resources.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

using platform::Files;
using platform::Log;

// An assets folder of the test's own holding the shipped tile sheet and, when asked, a stacked
// sheet whose frames have the names given.
class TilePalettesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_ / "Tiles");
    for (const char* file : {"Tiles/Tiles.png", "Tiles/Tiles.json"}) {
      std::filesystem::copy_file(std::filesystem::path(QUILLMOOR_DEFAULT_ASSETS) / file,
                                 folder_ / file);
    }
    // The folder is switched before the cache is cleared, so that Load reads the copied files and
    // not sheets kept from an earlier folder. The log is emptied last because the tests compare
    // its full contents.
    Files::SetAssetsFolder(folder_.string());
    platform::Resources::ClearCache();
    Log::Clear();
  }
  // Puts the shared path back and drops the scratch sheets, which could otherwise reach a later
  // test in the same process.
  void TearDown() override {
    Files::SetAssetsFolder(QUILLMOOR_DEFAULT_ASSETS);
    platform::Resources::ClearCache();
  }
  // A sheet of pieces at `path` (Tiles/Stacked or Tiles/Shore) with frames of those names.
  void WritePieces(const std::string& path, const std::vector<std::string>& names) {
    // The picture is the shipped stacked sheet even for Tiles/Shore, since these tests look only
    // at frame names. Copying onto an existing file is an error, so call this once per path in a
    // test.
    std::filesystem::copy_file(
        std::filesystem::path(QUILLMOOR_DEFAULT_ASSETS) / "Tiles/Stacked.png",
        folder_ / (path + ".png"));
    std::ofstream json(folder_ / (path + ".json"));
    json << "{\"frames\": [";
    // Frames lie side by side in 32-pixel steps: the fourth name, i = 3, gets x = 96. The comma
    // goes before every entry but the first, which keeps the JSON valid.
    for (std::size_t i = 0; i < names.size(); ++i) {
      json << (i ? "," : "") << "{\"filename\": \"" << names[i]
           << "\", \"frame\": {\"x\": " << i * 32 << ", \"y\": 0, \"w\": 32, \"h\": 32}}";
    }
    json << "]}";
  }

  testing::ScratchFolder folder_{"tile-palettes"};
};

TEST_F(TilePalettesTest, WithoutSheetsOfPiecesNoPieceIsLoadedAndNothingIsLogged) {
  const TilePalettes palettes = TilePalettes::Load();
  EXPECT_EQ(palettes.obstacles.size(), 87u);
  EXPECT_TRUE(palettes.stacked.empty());
  EXPECT_TRUE(palettes.shore.empty());
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(TilePalettesTest, AStackedFrameThatNamesNoObstacleIsLeftOut) {
  WritePieces("Tiles/Stacked", {"Obs_CastleWall", "Ground_Grass", "Obs_Nothing", "Obs_UpHill"});
  const TilePalettes palettes = TilePalettes::Load();
  ASSERT_EQ(palettes.stacked.size(), 2u);
  EXPECT_EQ(palettes.stacked[0]->name, "Obs_CastleWall");
  // Kept frames close up in sheet order: the fourth frame lands at index 1 because the second and
  // third are dropped.
  EXPECT_EQ(palettes.stacked[1]->name, "Obs_UpHill");
  ASSERT_EQ(Log::Lines().size(), 2u);
  EXPECT_EQ(Log::Lines()[0],
            "Tile sheet Tiles/Stacked: the frame Ground_Grass names no obstacle; left out");
  EXPECT_EQ(Log::Lines()[1],
            "Tile sheet Tiles/Stacked: the frame Obs_Nothing names no obstacle; left out");
}

TEST_F(TilePalettesTest, AShoreFrameThatNamesNoGroundIsLeftOut) {
  WritePieces("Tiles/Shore", {"Ground_Rock", "Obs_CastleWall", "Decor_Earth", "Ground_Earth"});
  const TilePalettes palettes = TilePalettes::Load();
  ASSERT_EQ(palettes.shore.size(), 2u);
  EXPECT_EQ(palettes.shore[0]->name, "Ground_Rock");
  EXPECT_EQ(palettes.shore[1]->name, "Ground_Earth");
  EXPECT_TRUE(palettes.stacked.empty());
  ASSERT_EQ(Log::Lines().size(), 2u);
  EXPECT_EQ(Log::Lines()[0],
            "Tile sheet Tiles/Shore: the frame Obs_CastleWall names no ground; left out");
  EXPECT_EQ(Log::Lines()[1],
            "Tile sheet Tiles/Shore: the frame Decor_Earth names no ground; left out");
}

}  // namespace
}  // namespace quillmoor
