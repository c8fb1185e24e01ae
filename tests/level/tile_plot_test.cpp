/*
 * Pins down the static tables that link tile numbers to names, and the text type through which a
 * plot refers to them. The table tests fill the tables and check blocks, reverse lookup and
 * flatness. The type tests go both ways, from number text to name and from name to number text,
 * including input that matches no tile.
 */
#include "level/tile_plot.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace quillmoor {
namespace {

TEST(TilePlotTables, HoldTheFourBlocksAndTheirReverse) {
  TilePlot::SetAllTileTypesDictionary();
  TilePlot::SetAllTileTypesDictionary();  // a second fill adds nothing
  ASSERT_EQ(TilePlot::tileTypes.size(), 133u);
  int grounds = 0, obstacles = 0, decors = 0, backgrounds = 0;
  // Each entry must fall in the number range that belongs to its prefix to be counted. The four
  // expected counts, 22 + 87 + 20 + 4, add up to the 133 entries, so a stray number or a wrong
  // prefix leaves one of them short.
  for (const auto& [number, name] : TilePlot::tileTypes) {
    EXPECT_EQ(TilePlot::reverseTileTypes.at(name), number) << name;
    const std::string prefix = name.substr(0, name.find('_'));
    if (number >= 1 && number <= 22 && prefix == "Ground") ++grounds;
    if (number >= 101 && number <= 187 && prefix == "Obs") ++obstacles;
    if (number >= 201 && number <= 220 && prefix == "Decor") ++decors;
    if (number >= 301 && number <= 304 && prefix == "Background") ++backgrounds;
  }
  EXPECT_EQ(grounds, 22);
  EXPECT_EQ(obstacles, 87);
  EXPECT_EQ(decors, 20);
  EXPECT_EQ(backgrounds, 4);
  EXPECT_EQ(TilePlot::reverseTileTypes.size(), 133u);  // names are unique
  EXPECT_EQ(TilePlot::obstacleFlat.size(), 87u);       // one entry per obstacle and no other
}

TEST(TilePlotTables, FlatObstaclesAreTheLowOnes) {
  const std::set<std::string> flat = {"Obs_Lava",           "Obs_Water",       "Obs_Hole",
                                      "Obs_FenceSmall",     "Obs_Hole2",       "Obs_WoodWallSmall",
                                      "Obs_HouseWallSmall", "Obs_CastleSmall", "Obs_CastleHole1",
                                      "Obs_CastleHole2",    "Obs_CastleHole3", "Obs_CastleHole4",
                                      "Obs_IceWater"};
  TilePlot::SetAllTileTypesDictionary();
  // Walks every obstacle in the table, so one that is flat but absent from the set above fails as
  // surely as a listed one that is not flat.
  for (const auto& [name, isFlat] : TilePlot::obstacleFlat) {
    EXPECT_EQ(TilePlot::IsObstacleFlat(name), flat.contains(name)) << name;
  }
  EXPECT_TRUE(TilePlot::IsObstacleFlat("Obs_FenceSmall"));
  EXPECT_FALSE(TilePlot::IsObstacleFlat("Obs_Fence"));
  EXPECT_FALSE(TilePlot::IsObstacleFlat("Ground_Grass"));  // not an obstacle: not flat
}

// The whole text has to be a number in the table. "101 " fails for its trailing space although 101
// is Obs_Lava, and "99999999999" is too large for a 32-bit int; both must give an empty optional,
// not an exception.
TEST(TilePlotTypes, TheTypeTextNamesATileOnlyWhenItIsAKnownNumber) {
  const struct {
    const char* type;
    std::optional<std::string> name;
  } cases[] = {
      {"101", "Obs_Lava"},   {"1", "Ground_Grass"},         {"304", "Background_Hole"},
      {"0", std::nullopt},   {"999", std::nullopt},         {"", std::nullopt},
      {"-1", std::nullopt},  {"abc", std::nullopt},         {"101 ", std::nullopt},
      {"1e2", std::nullopt}, {"99999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TilePlot(0, 0, c.type).GetTileType(), c.name) << "\"" << c.type << "\"";
  }
}

TEST(TilePlotTypes, SettingATypeByNameStoresItsNumber) {
  TilePlot plot(3, -4);
  plot.SetTileType("Obs_Water");
  EXPECT_EQ(plot.type, "102");
  EXPECT_EQ(plot.GetTileType(), "Obs_Water");
  // The fourth argument asks for the name to be turned into its number, here 210. Without it the
  // constructor keeps the text unchanged, so a name passed that way stays a name.
  EXPECT_EQ(TilePlot(1, 2, "Decor_Road1", true).type, "210");
  EXPECT_EQ(TilePlot(1, 2, "Decor_Road1").type, "Decor_Road1");  // stored as it is
  plot.SetTileType("Not_A_Tile");
  EXPECT_EQ(plot.type, "");  // a name outside the table leaves the cell without a tile
  EXPECT_EQ(TilePlot().type, "");
}

}  // namespace
}  // namespace quillmoor
