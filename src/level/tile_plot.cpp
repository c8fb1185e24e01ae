/*
 * Holds the table of tile types and translates between a tile's number and its name. The constant
 * rows are copied once into static lookup maps shared by all plots, and the functions that search
 * those maps fill them first, so callers need no set-up of their own. A plot keeps its type as the
 * number written in digits; reading the name parses that text and searches by number, and setting
 * by name goes the other way. Text that is no number, or a number or name outside the table,
 * counts as no tile and raises no error.
 */
#include "level/tile_plot.hpp"

#include <charconv>
#include <utility>

namespace quillmoor {
namespace {

// Names have to be string literals or otherwise outlive the table, since only the pointer is kept;
// the maps make their own strings from them.
struct Row {
  std::int32_t number;
  const char* name;
};

// Obstacles have a row type of their own because `flat` is recorded for them alone; it ends up in
// obstacleFlat under the name.
struct ObstacleRow {
  std::int32_t number;
  const char* name;
  bool flat;
};

// From 19 on: the dark forest's floor, then the moor's grounds by night.
constexpr Row kGrounds[] = {
    {1, "Ground_Grass"},        {2, "Ground_Ash"},          {3, "Ground_Earth"},
    {4, "Ground_Rock"},         {5, "Ground_Castle"},       {6, "Ground_Parquet"},
    {7, "Ground_Ice"},          {8, "Ground_Snow"},         {9, "Ground_Sand"},
    {10, "Ground_DarkGrass"},   {11, "Ground_Dirt"},        {12, "Ground_Farm"},
    {13, "Ground_Clouds"},      {14, "Ground_Island_Ash"},  {15, "Ground_Island_Grass"},
    {16, "Ground_Island_Sand"}, {17, "Ground_Island_Snow"}, {18, "Ground_UpHill"},
    {19, "Ground_Forest"},      {20, "Ground_NightGrass"},  {21, "Ground_NightFarm"},
    {22, "Ground_NightAsh"},
};

// Plots store the number and sheet frames carry the name, so renumbering a row changes what
// existing levels show, and renaming one cuts it off from its frame. Numbers must stay within 100
// to 199, the block that TilePalettes::Load treats as obstacles. A number used twice would keep
// its first name only, because emplace does not overwrite.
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
    // Open water in a frozen lake, and the dark forest's trees.
    {147, "Obs_IceWater", true},
    {148, "Obs_ForestDark1", false},
    {149, "Obs_ForestDark2", false},
    {150, "Obs_ForestDark3", false},
    // Buildings of several cells, one piece a cell, numbered along the rows from the top left:
    // a cottage of 2 x 2 cells, a farmhouse of 3 x 2, the old mill of 3 x 4, and the moor's
    // cottage and farmhouse by night.
    {151, "Obs_Cottage1", false},
    {152, "Obs_Cottage2", false},
    {153, "Obs_Cottage3", false},
    {154, "Obs_Cottage4", false},
    {155, "Obs_Farmhouse1", false},
    {156, "Obs_Farmhouse2", false},
    {157, "Obs_Farmhouse3", false},
    {158, "Obs_Farmhouse4", false},
    {159, "Obs_Farmhouse5", false},
    {160, "Obs_Farmhouse6", false},
    {161, "Obs_Mill1", false},
    {162, "Obs_Mill2", false},
    {163, "Obs_Mill3", false},
    {164, "Obs_Mill4", false},
    {165, "Obs_Mill5", false},
    {166, "Obs_Mill6", false},
    {167, "Obs_Mill7", false},
    {168, "Obs_Mill8", false},
    {169, "Obs_Mill9", false},
    {170, "Obs_Mill10", false},
    {171, "Obs_Mill11", false},
    {172, "Obs_Mill12", false},
    {173, "Obs_NightCottage1", false},
    {174, "Obs_NightCottage2", false},
    {175, "Obs_NightCottage3", false},
    {176, "Obs_NightCottage4", false},
    {177, "Obs_NightFarmhouse1", false},
    {178, "Obs_NightFarmhouse2", false},
    {179, "Obs_NightFarmhouse3", false},
    {180, "Obs_NightFarmhouse4", false},
    {181, "Obs_NightFarmhouse5", false},
    {182, "Obs_NightFarmhouse6", false},
    // The moor's fences, fields, stumps, logs and pines by night.
    {183, "Obs_NightFence", false},
    {184, "Obs_NightCulture", false},
    {185, "Obs_NightStump", false},
    {186, "Obs_NightLog", false},
    {187, "Obs_NightPine", false},
};

// From 215 on: the dark forest's ferns and mushrooms, then the moor's paths, ash and grass by
// night.
constexpr Row kDecors[] = {
    {201, "Decor_Ash"},         {202, "Decor_Earth"},      {203, "Decor_Sand"},
    {204, "Decor_Snow"},        {205, "Decor_Grass"},      {206, "Decor_DarkGrass"},
    {207, "Decor_GrassFrozen"}, {208, "Decor_Clouds"},     {209, "Decor_Candy"},
    {210, "Decor_Road1"},       {211, "Decor_Road2"},      {212, "Decor_Road3"},
    {213, "Decor_Road4"},       {214, "Decor_RoadTrain"},  {215, "Decor_Forest"},
    {216, "Decor_NightRoad1"},  {217, "Decor_NightRoad2"}, {218, "Decor_NightRoad3"},
    {219, "Decor_NightAsh"},    {220, "Decor_NightGrass"},
};

// TilePalettes::Load counts 300 and everything above it as background, so a further block of types
// after this one would need a branch there.
constexpr Row kBackgrounds[] = {
    {301, "Background_Water"},
    {302, "Background_DarkWater"},
    {303, "Background_Lava"},
    {304, "Background_Hole"},
};

}  // namespace

TilePlot::TilePlot(std::int32_t xx, std::int32_t yy) : x(xx), y(yy) {}

// Here `name` is stored as the type unchanged and is not looked up. It should be a number in
// digits: "101" later reads as "Obs_Lava", while "Obs_Lava" itself would not parse and would count
// as no tile.
TilePlot::TilePlot(std::int32_t xx, std::int32_t yy, std::string name)
    : x(xx), y(yy), type(std::move(name)) {}

// The unnamed bool is not read; it only selects this constructor, which takes a table name such as
// "Obs_Lava" and stores its number "101".
TilePlot::TilePlot(std::int32_t xx, std::int32_t yy, const std::string& name, bool /*isTile*/)
    : x(xx), y(yy) {
  SetTileType(name);
}

void TilePlot::SetAllTileTypesDictionary() {
  // One entry is taken as a sign that the tables are complete, so nothing else may add to
  // tileTypes before the first call. Later calls return here at once, which lets the lookups call
  // this each time.
  if (!tileTypes.empty()) return;
  for (const Row& row : kGrounds) tileTypes.emplace(row.number, row.name);
  for (const ObstacleRow& row : kObstacles) {
    tileTypes.emplace(row.number, row.name);
    // Keyed by name, not number, since IsObstacleFlat is asked with a name.
    obstacleFlat.emplace(row.name, row.flat);
  }
  for (const Row& row : kDecors) tileTypes.emplace(row.number, row.name);
  for (const Row& row : kBackgrounds) tileTypes.emplace(row.number, row.name);
  // Built last and from the finished map, so it mirrors the pairs that were really stored: 101 to
  // "Obs_Lava" becomes "Obs_Lava" to 101.
  for (const auto& [number, name] : tileTypes) reverseTileTypes.emplace(name, number);
}

std::optional<std::int32_t> TilePlot::ParseType(const std::string& type) {
  std::int32_t number = 0;
  const char* end = type.data() + type.size();
  const auto [stop, error] = std::from_chars(type.data(), end, number);
  // The whole text has to be a number: "12a" stops before the end, " 12" and "+12" do not start
  // with a digit or minus, and a number too large for 32 bits sets the error. Leading zeros are
  // accepted, so "007" gives 7. The result need not be in the table.
  if (type.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

// Returns a pointer into the shared map, not a copy, so it does not depend on this plot living on.
// Null covers both a type that does not parse, such as an empty one, and a number the table lacks,
// such as "500".
const std::string* TilePlot::TileTypeName() const {
  SetAllTileTypesDictionary();
  const auto number = ParseType(type);
  if (!number) return nullptr;
  const auto found = tileTypes.find(*number);
  return found == tileTypes.end() ? nullptr : &found->second;
}

// Gives the caller a string of its own, with nullopt in place of TileTypeName's null.
std::optional<std::string> TilePlot::GetTileType() const {
  const std::string* name = TileTypeName();
  if (!name) return std::nullopt;
  return *name;
}

void TilePlot::SetTileType(const std::string& name) {
  SetAllTileTypesDictionary();
  // Only table names have a number; any other name leaves the cell without a tile.
  const auto found = reverseTileTypes.find(name);
  // An empty type fails in ParseType, so after an unknown name TileTypeName returns null. The
  // plot's earlier type is lost in that case.
  type = found == reverseTileTypes.end() ? std::string() : std::to_string(found->second);
}

bool TilePlot::IsObstacleFlat(const std::string& obstacle_type) {
  SetAllTileTypesDictionary();
  const auto found = obstacleFlat.find(obstacle_type);
  // Names that are no obstacle, grounds and misspelled ones included, give false just as an
  // obstacle marked false does, so false does not prove that the name exists.
  return found != obstacleFlat.end() && found->second;
}

// `name` goes to the three-argument TilePlot constructor, so it too is stored as given, without a
// table lookup.
ItemPlot::ItemPlot(std::int32_t xx, std::int32_t yy, std::string name, std::string p1_,
                   std::string p2_)
    : TilePlot(xx, yy, std::move(name)), p1(std::move(p1_)), p2(std::move(p2_)) {}

}  // namespace quillmoor
