#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/math.hpp"
#include "engine/component.hpp"
#include "engine/grid.hpp"
#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "engine/tilemap.hpp"
#include "level/level_definition.hpp"
#include "level/tile_palettes.hpp"

namespace quillmoor {

class PlayerData;

// Builds the level named by the player record into the "Level" scene as it starts: paints the
// grid's tile layers, creates objects, doors, monsters and non-player characters from the
// templates, points the camera at the level and puts the player at the door it came in by. It
// sits on the grid object, whose children are the layers in GridManager's index order.
//
// Cell-to-position rules (corner = the cell's lower-left corner in the world):
//   SetPositionOnGridScaled: a world point, (corner.x + cellSize.x, corner.y + cellSize.y,
//     RowDepth(cell.y)): objects, doors, monsters and characters.
//   SetPositionOnGrid: a point in the grid object's own units, ((corner.x + cellSize.x) /
//     scale.x, (corner.y + cellSize.y / 10) / scale.y, RowDepth(cell.y) / 2): the player's
//     fallback.
// The level grid's cell size is 1 and its scale 2, so the first rule lands on the middle of the
// cell and the second a tenth of a cell above its bottom edge: both stay inside their cell.
class LevelGenerator : public platform::ComponentOf<LevelGenerator> {
 public:
  static constexpr float kGridScale = 2.0f;     // scale of the level's grid object
  static constexpr float kGridCellSize = 1.0f;  // cell size in the grid object's units
  // The least a cell may take on screen, in pixels: a fingertip's width. On a smaller screen the
  // camera zooms in to it and follows the player.
  static constexpr float kMinCellPixels = 40.0f;
  static constexpr float kArtCellPixels = 32.0f;  // picture pixels across a tile

  TilePalette grounds, decors, obstacles, backgrounds;  // one palette per tile layer
  TilePalette stacked;  // obstacles' pieces drawn under the same obstacle (TilePalettes::stacked)
  TilePalette shore;    // grounds' pieces drawn over no ground (TilePalettes::shore)
  platform::Handle<platform::Object> itemTemplate;     // carries an Interactible
  platform::Handle<platform::Object> doorTemplate;     // carries a Door
  platform::Handle<platform::Object> monsterTemplate;  // carries a Monster
  platform::Handle<platform::Object> npcTemplate;      // carries a NonPlayerCharacter
  std::string worldName;  // level ID last made current by AssignWorldAndLevel on this generator
  platform::Handle<platform::Object> player;  // the scene's player object

  // Scene start, before the rest of the scene starts: builds the level (in "LevelEditor" only
  // places the player), hands the player to the game control, prepares the grid manager.
  void Start() override;

  // Builds the level of the player record. When that level cannot be built (no file, a refused
  // file, a damaged number, no ground to stand on) the record moves to the level the player came
  // from, else to the first level of its world, or of "world00", with one log line; the rest of
  // the record stays, and the game control is told (the interface says so on screen). Nothing is
  // built when none can be.
  void GenerateLevel();
  static constexpr const char* kFirstWorld = "world00";  // where a new game starts
  void GetCharacterStarted(const platform::Grid& grid);  // places the player at its arrival door

  // The steps of a build, in the order GenerateLevel runs them.
  static void LoadTiles(const platform::Grid& grid, const LevelDefinition& def,
                        const TilePalette& obstacles, const TilePalette& grounds,
                        const TilePalette& decors, const TilePalette& backgrounds,
                        const TilePalette& stacked = {}, const TilePalette& shore = {});
  static void SetCameraPosition(const platform::Grid& grid);  // on the ground's middle cell
  static void LoadObjects(const platform::Grid& grid, const LevelDefinition& def,
                          const platform::Object& itemTemplate);
  static void LoadDoors(const platform::Grid& grid, const LevelDefinition& def,
                        const platform::Object& doorTemplate);
  static void LoadMonsters(const platform::Grid& grid, const LevelDefinition& def,
                           const platform::Object& monsterTemplate);
  static void LoadNonPlayerCharacters(const platform::Grid& grid, const LevelDefinition& def,
                                      const platform::Object& npcTemplate);
  // Loads a level file and runs every step above but the player's placement; false without a
  // level. The game's scenes do not use it.
  // The level of that number, read, and with ground the `grounds` palette draws: a level of no
  // ground would leave the player alone on black. None, with a log line, otherwise.
  static std::optional<LevelDefinition> ReadPlayable(const std::string& world, std::int32_t number,
                                                     const TilePalette& grounds);
  // In place of the record's level, which cannot be built: the level the player came from (its
  // previous scene; the player then arrives by the door to the refused level), else the first
  // level of the record's world, else of kFirstWorld; read and made the record's current one.
  // None when none can be built.
  static std::optional<LevelDefinition> LevelInstead(PlayerData& record,
                                                     const TilePalette& grounds);
  static bool LoadLevel(const std::string& world, std::int32_t level_number,
                        const platform::Grid& grid, const TilePalette& obstacles,
                        const TilePalette& grounds, const TilePalette& decors,
                        const TilePalette& backgrounds, const platform::Object& itemTemplate,
                        const platform::Object& monsterTemplate,
                        const platform::Object& npcTemplate, const platform::Object& doorTemplate);

  // Fills a tile layer from cells in file order, in one batch; a cell whose type names no
  // tile of the palette is skipped with a log line. A cell whose upper neighbour (y + 1) ends
  // up with the same tile shows that tile's piece of `stacked` instead, where it has one: the
  // cell keeps the tile's name, only the picture changes. Likewise a cell whose lower
  // neighbour (y - 1) ends up with no tile shows its tile's piece of `shore`.
  static void PopulateTilemap(platform::Tilemap& layer, const std::vector<TilePlot>& cells,
                              const TilePalette& palette, const TilePalette& stacked = {},
                              const TilePalette& shore = {});
  // Fills the background rectangle with the one tile backgroundMin names, in one batch.
  static void PopulateBackground(platform::Tilemap& layer, const LevelDefinition& def,
                                 const TilePalette& palette);

  static platform::Vec3 SetPositionOnGridScaled(const platform::Grid& grid, platform::Cell cell);
  static platform::Vec3 SetPositionOnGrid(const platform::Grid& grid, platform::Cell cell);
  // The ground layer's middle cell: lower corner plus half the size, fractions dropped.
  static platform::Cell GroundCentre(const platform::Grid& grid);

  // Makes the level `filePath` names current, as a door does (LevelDefinition::MakeLevelCurrent,
  // on the game control's record), and keeps its level ID in the current scene's generator.
  // False, with a log line and nothing changed, when it names no level.
  static bool AssignWorldAndLevel(const std::string& filePath);

  // The level ID kept by AssignWorldAndLevel, read back.
  static std::string GetWorldFileName();  // worldName of the current scene's generator
  static std::string GetWorldName();      // GetWorldFileName() before its last "_"
  static std::int32_t GetLevelNumber();   // GetWorldFileName() after its last "_"; -1 if none
};

}  // namespace quillmoor
