/*
 * Holds the fixed tables of tile types and converts between a type's name and its number. A cell
 * stores the number as decimal text, the form level files use. The tables are copied once into
 * lookup maps shared by all cells, and the methods that need the maps fill them first, so callers
 * of those methods need no set-up. Code reading the maps directly must call
 * SetAllTileTypesDictionary before.
 */
#include "level/tile_plot.hpp"

#include <charconv>
#include <utility>

namespace quillmoor {
namespace {

struct Row {
  std::int32_t number;
  const char* name;
};

struct ObstacleRow {
  std::int32_t number;
  const char* name;
  bool flat;
};

// Level files store these numbers, so changing one changes the tile in every level using it.
// Grounds must stay below 100, obstacles below 200 and decorations below 300, because the palettes
// are split at those bounds. Names must be unique across all four tables, since they are looked up
// in reverse.
constexpr Row kGrounds[] = {
    {1, "Ground_Grass"},        {2, "Ground_Ash"},          {3, "Ground_Earth"},
    {4, "Ground_Rock"},         {5, "Ground_Castle"},       {6, "Ground_Parquet"},
    {7, "Ground_Ice"},          {8, "Ground_Snow"},         {9, "Ground_Sand"},
    {10, "Ground_DarkGrass"},   {11, "Ground_Dirt"},        {12, "Ground_Farm"},
    {13, "Ground_Clouds"},      {14, "Ground_Island_Ash"},  {15, "Ground_Island_Grass"},
    {16, "Ground_Island_Sand"}, {17, "Ground_Island_Snow"}, {18, "Ground_UpHill"},
};

// The flag is looked up by name through IsObstacleFlat; it has no part in the number or the
// palette.
constexpr ObstacleRow kObstacles[] = {
    {101, "Obs_Lava", true},
    {102, "Obs_Water", true},
    {103, "Obs_Hole", true},
    {104, "Obs_CastleWall", false},
    {105, "Obs_HouseWall", false},
    {106, "Obs_Forest1", false},
    {107, "Obs_Forest2", false},
    {108, "Obs_Cabin", false},
    {109, "Obs_Culture1", false},
    {110, "Obs_Culture2", false},
    {111, "Obs_Poison", false},
    {112, "Obs_UpHill", false},
    {113, "Obs_UpHill_Generic", false},
    {114, "Obs_CastleWall2", false},
    {115, "Obs_Fence", false},
    {116, "Obs_FenceSmall", true},
    {117, "Obs_Forest3", false},
    {118, "Obs_Forest4", false},
    {119, "Obs_Forest5", false},
    {120, "Obs_ForestDead1", false},
    {121, "Obs_ForestDead2", false},
    {122, "Obs_ForestDead3", false},
    {123, "Obs_ForestDead4", false},
    {124, "Obs_ForestFall1", false},
    {125, "Obs_ForestFall2", false},
    {126, "Obs_Rocks1", false},
    {127, "Obs_Rocks2", false},
    {128, "Obs_House", false},
    {129, "Obs_House2", false},
    {130, "Obs_House3", false},
    {131, "Obs_House4", false},
    {132, "Obs_House5", false},
    {133, "Obs_House6", false},
    {134, "Obs_House7", false},
    {135, "Obs_House8", false},
    {136, "Obs_Hole2", true},
    {137, "Obs_StoneWall", false},
    {138, "Obs_WoodWall", false},
    {139, "Obs_WoodWalls", false},
    {140, "Obs_WoodWallSmall", true},
    {141, "Obs_HouseWallSmall", true},
    {142, "Obs_CastleSmall", true},
    {143, "Obs_CastleHole1", true},
    {144, "Obs_CastleHole2", true},
    {145, "Obs_CastleHole3", true},
    {146, "Obs_CastleHole4", true},
};

constexpr Row kDecors[] = {
    {201, "Decor_Ash"},         {202, "Decor_Earth"},     {203, "Decor_Sand"},
    {204, "Decor_Snow"},        {205, "Decor_Grass"},     {206, "Decor_DarkGrass"},
    {207, "Decor_GrassFrozen"}, {208, "Decor_Clouds"},    {209, "Decor_Candy"},
    {210, "Decor_Road1"},       {211, "Decor_Road2"},     {212, "Decor_Road3"},
    {213, "Decor_Road4"},       {214, "Decor_RoadTrain"},
};

constexpr Row kBackgrounds[] = {
    {301, "Background_Water"},
    {302, "Background_DarkWater"},
    {303, "Background_Lava"},
    {304, "Background_Hole"},
};

}  // namespace

TilePlot::TilePlot(std::int32_t xx, std::int32_t yy) : x(xx), y(yy) {}

// Stores the text as it is, so it has to be a number already: "104", not "Obs_CastleWall".
TilePlot::TilePlot(std::int32_t xx, std::int32_t yy, std::string name)
    : x(xx), y(yy), type(std::move(name)) {}

// Takes a table name and looks up its number, so "Obs_CastleWall" is stored as "104". The unnamed
// flag is not read; it only tells this constructor from the one above.
TilePlot::TilePlot(std::int32_t xx, std::int32_t yy, const std::string& name, bool /*isTile*/)
    : x(xx), y(yy) {
  SetTileType(name);
}

void TilePlot::SetAllTileTypesDictionary() {
  // The number map is the first one filled, so finding it non-empty means the work was done
  // before.
  if (!tileTypes.empty()) return;
  for (const Row& row : kGrounds) tileTypes.emplace(row.number, row.name);
  for (const ObstacleRow& row : kObstacles) {
    tileTypes.emplace(row.number, row.name);
    obstacleFlat.emplace(row.name, row.flat);
  }
  for (const Row& row : kDecors) tileTypes.emplace(row.number, row.name);
  for (const Row& row : kBackgrounds) tileTypes.emplace(row.number, row.name);
  // Built from the finished number map rather than from the tables, so a table added above is
  // covered in both directions.
  for (const auto& [number, name] : tileTypes) reverseTileTypes.emplace(name, number);
}

std::optional<std::int32_t> TilePlot::ParseType(const std::string& type) {
  std::int32_t number = 0;
  const char* end = type.data() + type.size();
  const auto [stop, error] = std::from_chars(type.data(), end, number);
  // The whole text must be the number: "12a" stops early and is refused, as are a leading blank, a
  // plus sign and a number too large for 32 bits. "007" is accepted and gives 7. Whether a tile
  // type has that number is left to the caller.
  if (type.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

// The pointer leads into the shared map, which spares a copy of the name; the caller must not free
// it. Null covers both text that is no number and a number outside the tables, such as "0" or
// "150".
const std::string* TilePlot::TileTypeName() const {
  SetAllTileTypesDictionary();
  const auto number = ParseType(type);
  if (!number) return nullptr;
  const auto found = tileTypes.find(*number);
  return found == tileTypes.end() ? nullptr : &found->second;
}

std::optional<std::string> TilePlot::GetTileType() const {
  const std::string* name = TileTypeName();
  if (!name) return std::nullopt;
  return *name;
}

// The inverse of GetTileType for table names: "Obs_Lava" is stored as "101" and read back as
// "Obs_Lava".
void TilePlot::SetTileType(const std::string& name) {
  SetAllTileTypesDictionary();
  // Only table names have a number; any other name leaves the cell without a tile.
  const auto found = reverseTileTypes.find(name);
  type = found == reverseTileTypes.end() ? std::string() : std::to_string(found->second);
}

// Expects the name, not the number text: "Obs_Water" gives true, while "102" gives false like any
// name that is not an obstacle's.
bool TilePlot::IsObstacleFlat(const std::string& obstacle_type) {
  SetAllTileTypesDictionary();
  const auto found = obstacleFlat.find(obstacle_type);
  return found != obstacleFlat.end() && found->second;
}

// The name goes unchanged into the cell's type, with no table lookup.
ItemPlot::ItemPlot(std::int32_t xx, std::int32_t yy, std::string name, std::string p1_,
                   std::string p2_)
    : TilePlot(xx, yy, std::move(name)), p1(std::move(p1_)), p2(std::move(p2_)) {}

}  // namespace quillmoor
