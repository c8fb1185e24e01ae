#include "entities/level_generator.hpp"

#include <algorithm>
#include <unordered_map>

#include "base/compat/float_text.hpp"
#include "base/decimal.hpp"
#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "entities/door.hpp"
#include "entities/grid_manager.hpp"
#include "entities/interactible.hpp"
#include "entities/monster.hpp"
#include "entities/non_player_character.hpp"
#include "entities/player_movement.hpp"
#include "game/game_control.hpp"
#include "game/level_id.hpp"
#include "game/scene_names.hpp"
#include "level/row_depth.hpp"
#include "services/music_manager.hpp"

namespace quillmoor {
namespace {

using platform::Cell;
using platform::Log;
using platform::Object;
using platform::Tilemap;
using platform::Vec3;

constexpr int kMaxSkipLines = 10;  // per layer: a broken file must not flood the log
// The camera's z. SetPositionOnGridScaled puts an entity of row 0 at z -8, so the camera stands in
// front of it.
constexpr float kCameraDepth = -10.0f;
constexpr float kCameraMarginCells = 0.5f;  // room kept around the ground when fitting the view

// Null when the grid object lacks this child or the child carries no tilemap; callers then leave
// that layer out instead of failing.
Tilemap* TileLayer(const platform::Grid& grid, int index) {
  Object* layer = grid.object().child(static_cast<std::size_t>(index));
  return layer ? layer->GetComponent<Tilemap>() : nullptr;
}

Object* Layer(const platform::Grid& grid, int index) {
  return grid.object().child(static_cast<std::size_t>(index));
}

// The template's part of kind T, or null with a log line: the scene must provide it.
template <class T>
bool HasPart(const Object& original, const char* part, const char* what) {
  // The loaders dereference the part on each copy without testing it, relying on this check of the
  // template having passed first.
  if (original.GetComponent<T>()) return true;
  Log::Error(std::string("Level generator: the ") + what + " template " + original.name() +
             " has no " + part + " part; no " + what + " is created");
  return false;
}

// A copy of a template on a layer; it keeps the template's own position until it is placed.
Object& Copy(const platform::Grid& grid, const Object& original, int layerIndex) {
  // When the grid has no such child, the copy goes directly under the grid object, so it still
  // belongs to the level.
  Object* layer = Layer(grid, layerIndex);
  return grid.engine().Instantiate(original, layer ? layer : &grid.object(),
                                   original.transform.position);
}

// Appends to the name the copy has now, so it must run after SetName: a copy named Chest becomes
// Chest_hidden. The other way round, SetName would wipe the suffix.
void Hide(Object& copy) {
  copy.SetActive(false);
  copy.SetName(copy.name() + "_hidden");
}

// Drops everything of a plot but its x and y, since a route needs only cells; order and repeated
// cells are kept.
std::vector<Cell> Route(const std::vector<TilePlot>& cells) {
  std::vector<Cell> route;
  route.reserve(cells.size());
  for (const TilePlot& c : cells) route.push_back({c.x, c.y, 0});
  return route;
}

// Shared by monsters and villagers. The route must be copied before the loaders place the copy,
// because they read its first cell from the part and not from the definition.
void CopyMovable(const MovableDefinition& d, Movable& part) {
  part.characterID = d.characterID;
  part.characterType = d.characterType;
  part.movementSpeed = d.movementSpeed;
  part.pathToFollow = Route(d.pathToFollow);
}

// The fields a level record gives every object, doors included.
void CopyInteractible(const InteractibleDefinition& d, Interactible& part) {
  part.actionCode = d.actionCode;
  part.contentID = d.contentID;
  part.disappearAfterInteraction = d.disappearAfterInteraction;
  part.isBreakable = d.isBreakable;
  part.isInteractible = d.isInteractible;
  // AssignSprites looks the frames up by this ID, so the loaders copy the fields before they ask
  // for sprites.
  part.objectID = d.objectID;
  part.SecsPerFrame = d.SecsPerFrame;
  part.isMultiple = d.isMultiple;
  part.isHidden = d.isHidden;
  part.specialAbilityRequired = d.specialAbilityRequired;
  // The fallback cell of GetUniqueID, used when the object does not stand two levels below a grid.
  part.gridPosition = d.position;
}

// A life no living player has (zero or less, or not a number) would leave the player frozen for
// good: no step moves a dead player, and no blow comes to end him. A life above the ceiling
// outlasts it. The game saves neither (a door lets no dead player through, and life never
// climbs past the ceiling), so either is a damaged file's: the level starts at full life.
void StartAlive(PlayerData& record) {
  const float full = record.FullLife();
  // Comparisons with a NaN are false, so it fails this test and is replaced like the rest. With a
  // full life of 3, a life of 0.5 or 3 is kept, while 0, -1, 4 and NaN become 3.
  if (record.currentLife > 0.0f && record.currentLife <= full) return;
  Log::Error("The record's life of " + platform::compat::ShortestText(record.currentLife) +
             " is no life to start a level with; the player starts with " +
             platform::compat::ShortestText(full));
  record.currentLife = full;
}

}  // namespace

// --- Scene start ------------------------------------------------------------------------------

void LevelGenerator::Start() {
  // May be null. GenerateLevel looks the grid up again and reports its absence, while the editor
  // branch simply skips placing the player.
  const auto* grid = object().GetComponent<platform::Grid>();
  if (engine().ActiveSceneName() != SceneNames::kLevelEditor) {
    GenerateLevel();
  } else if (grid) {
    GetCharacterStarted(*grid);  // the editor's level is whatever the scene holds
  }
  // Published once the level is built; an object's use reads this reference to show its content
  // above the player.
  if (GameControl* gc = GameControl::control.get()) gc->playerReference = player;
  // The player controller prepares the grid manager and its path map; a scene without one still
  // gets its grid queries.
  if (auto* controller = player ? player->GetComponent<PlayerMovement>() : nullptr) {
    controller->Prepare();
  } else if (auto* manager = object().GetComponent<GridManager>()) {
    manager->Prepare();
  }
}

void LevelGenerator::GenerateLevel() {
  const auto* grid = object().GetComponent<platform::Grid>();
  if (!grid) {
    Log::Error("Level generator on " + object().name() + " has no grid; nothing is built");
    return;
  }
  // Tools and tests may run without the game control: they get a new game's level.
  const PlayerData fresh;
  const GameControl* gc = GameControl::control.get();
  const PlayerData& record = gc ? gc->playerData : fresh;
  auto def = ReadPlayable(record.currentWorld, record.currentLevel, grounds);
  if (!def && gc) {
    def = LevelInstead(GameControl::control->playerData, grounds);
    // The player is told on screen. The record is saved at the next door, as ever: a run that
    // goes through no door leaves the save file as it was.
    GameControl::control->levelRefused = true;
  }
  if (!def) return;
  if (gc) StartAlive(GameControl::control->playerData);
  LoadTiles(*grid, *def, obstacles, grounds, decors, backgrounds, stacked, shore);
  SetCameraPosition(*grid);
  if (itemTemplate) LoadObjects(*grid, *def, *itemTemplate);
  if (doorTemplate) LoadDoors(*grid, *def, *doorTemplate);
  if (monsterTemplate) LoadMonsters(*grid, *def, *monsterTemplate);
  if (npcTemplate) LoadNonPlayerCharacters(*grid, *def, *npcTemplate);
  GetCharacterStarted(*grid);
  if (MusicManager* music = MusicManager::instance.get()) {
    music->PlayForLevel(LevelID(record.currentWorld, record.currentLevel));
  }
}

std::optional<LevelDefinition> LevelGenerator::ReadPlayable(const std::string& world,
                                                            std::int32_t number,
                                                            const TilePalette& grounds) {
  auto def = LevelDefinition::LoadGameData(world, number);
  if (!def) return def;  // the loader said why
  for (const TilePlot& cell : def->tiles) {
    const std::string* name = cell.TileTypeName();
    if (!name) continue;
    for (const auto& tile : grounds) {
      if (tile && tile->name == *name) return def;
    }
  }
  Log::Error("The level " + LevelDefinition::Quoted(LevelID(world, number)) +
             " has no ground tile to stand on; it cannot be played");
  return std::nullopt;
}

std::optional<LevelDefinition> LevelGenerator::LevelInstead(PlayerData& record,
                                                            const TilePalette& grounds) {
  const std::string lost = LevelID(record.currentWorld, record.currentLevel);
  struct Place {
    std::string world;
    std::int32_t number = 0;
    bool cameFrom = false;  // the level the player came from
  };
  std::vector<Place> places;
  if (Place back{{}, 0, true}; LevelDefinition::IsLevelTarget(record.previousSceneID) &&
                               SplitLevelID(record.previousSceneID, back.world, back.number)) {
    places.push_back(back);
  }
  if (LevelDefinition::IsSafeWorldName(record.currentWorld) &&
      platform::Files::Exists(LevelDefinition::FilePath(record.currentWorld, 1))) {
    places.push_back({record.currentWorld, 1});
  }
  places.push_back({kFirstWorld, 1});
  std::vector<std::string> tried{lost};  // the level just refused is not tried again
  for (const Place& place : places) {
    const std::string name = LevelID(place.world, place.number);
    if (std::find(tried.begin(), tried.end(), name) != tried.end()) continue;
    tried.push_back(name);
    auto def = ReadPlayable(place.world, place.number, grounds);
    if (!def) continue;
    Log::Error("The record's level " + LevelDefinition::Quoted(lost) + " cannot be built; " +
               (place.cameFrom ? "the player goes back to " + name + ", where they came from"
                               : "the player starts at " + name + " instead"));
    record.currentWorld = place.world;
    record.currentLevel = place.number;
    // Back where they came from, the player stands at the door that leads to the refused level,
    // as if that door had not let them through.
    if (place.cameFrom) record.previousSceneID = lost;
    return def;
  }
  return std::nullopt;
}

// Builds a named level on a given grid with the caller's palettes and templates. Unlike
// GenerateLevel it does not replace a level that fails to load, correct the player's life or place
// the player, and it passes no stacked or shore pieces.
bool LevelGenerator::LoadLevel(const std::string& world, std::int32_t level_number,
                               const platform::Grid& grid, const TilePalette& obstacles,
                               const TilePalette& grounds, const TilePalette& decors,
                               const TilePalette& backgrounds, const Object& itemTemplate,
                               const Object& monsterTemplate, const Object& npcTemplate,
                               const Object& doorTemplate) {
  const auto def = LevelDefinition::LoadGameData(world, level_number);
  // Leaves before the grid is touched, so a failed load keeps whatever it holds.
  if (!def) return false;
  LoadTiles(grid, *def, obstacles, grounds, decors, backgrounds);
  SetCameraPosition(grid);
  LoadObjects(grid, *def, itemTemplate);
  LoadDoors(grid, *def, doorTemplate);
  LoadMonsters(grid, *def, monsterTemplate);
  LoadNonPlayerCharacters(grid, *def, npcTemplate);
  return true;
}

// --- Tiles ------------------------------------------------------------------------------------

void LevelGenerator::LoadTiles(const platform::Grid& grid, const LevelDefinition& def,
                               const TilePalette& obstacles, const TilePalette& grounds,
                               const TilePalette& decors, const TilePalette& backgrounds,
                               const TilePalette& stacked, const TilePalette& shore) {
  // Each layer is found by its child index and filled from its own palette; a missing one is
  // passed over. Only the ground gets shore pieces and only the obstacles get stacked ones.
  if (Tilemap* layer = TileLayer(grid, GridManager::INDEX_GROUND)) {
    PopulateTilemap(*layer, def.tiles, grounds, {}, shore);
  }
  if (Tilemap* layer = TileLayer(grid, GridManager::INDEX_DECOR)) {
    PopulateTilemap(*layer, def.decors, decors);
  }
  if (Tilemap* layer = TileLayer(grid, GridManager::INDEX_OBSTACLES)) {
    PopulateTilemap(*layer, def.obstacles, obstacles, stacked);
  }
  if (Tilemap* layer = TileLayer(grid, GridManager::INDEX_BACKGROUND)) {
    PopulateBackground(*layer, def, backgrounds);
  }
}

namespace {

// Packs a cell into one key, x in the high half and y in the low half. Going through uint32 first
// matters for negative values: (1, -1) gives 0x00000001FFFFFFFF, whereas widening -1 directly
// would set the high bits too and lose x.
std::uint64_t CellKey(std::int32_t x, std::int32_t y) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 |
         static_cast<std::uint32_t>(y);
}

// Gives every cell that holds a tile with a piece the piece, where `wanted` says so of the tile
// its neighbour at (x, y + dy) ends up with (none when that cell is empty). A cell listed twice
// counts with its last tile, as the layer keeps it.
template <typename Wanted>
void ChoosePieces(const std::vector<Cell>& positions,
                  std::vector<std::shared_ptr<const platform::Tile>>& tiles,
                  const TilePalette& pieces, std::int32_t dy, Wanted wanted) {
  // Maps a tile name to its piece by pointing into the palette, which outlives this call. A piece
  // bears the name of the tile it replaces; with two of one name, emplace keeps the first.
  std::unordered_map<std::string, const std::shared_ptr<const platform::Tile>*> pieceOf;
  for (const auto& piece : pieces) {
    if (piece) pieceOf.emplace(piece->name, &piece);
  }
  // Filled completely before any choice is made, so a neighbour is found whether it is listed
  // before or after the cell. Plain assignment lets a later entry for the same cell win.
  std::unordered_map<std::uint64_t, const platform::Tile*> finalTile;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    finalTile[CellKey(positions[i].x, positions[i].y)] = tiles[i].get();
  }
  // The choices go into a copy, so the raw pointers in finalTile refer to tiles that the input
  // list still holds while they are compared.
  std::vector<std::shared_ptr<const platform::Tile>> result = tiles;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const auto piece = pieceOf.find(tiles[i]->name);
    if (piece == pieceOf.end()) continue;
    // With dy 1 the cell (4, 2) asks about (4, 3), with dy -1 about (4, 1).
    const auto next = finalTile.find(CellKey(positions[i].x, positions[i].y + dy));
    if (wanted(*tiles[i], next == finalTile.end() ? nullptr : next->second)) {
      result[i] = *piece->second;
    }
  }
  tiles = std::move(result);
}

// A tall obstacle under the same obstacle shows its piece without the top.
void StackTiles(const std::vector<Cell>& positions,
                std::vector<std::shared_ptr<const platform::Tile>>& tiles,
                const TilePalette& stacked) {
  // In a column of three equal obstacles at y 0, 1 and 2, the lower two get the piece and the one
  // at y 2 keeps its top.
  ChoosePieces(positions, tiles, stacked, 1,
               [](const platform::Tile& tile, const platform::Tile* above) {
                 // Compares names, not pointers, so two tile instances of the same name count as
                 // the same obstacle.
                 return above && above->name == tile.name;
               });
}

// A ground over no ground shows its edge seen from the side.
void ShoreTiles(const std::vector<Cell>& positions,
                std::vector<std::shared_ptr<const platform::Tile>>& tiles,
                const TilePalette& shore) {
  // Of two ground cells at y 3 and 4, only the one at y 3 changes, having nothing at y 2. A cell
  // skipped for an unknown tile type counts as no ground here.
  ChoosePieces(positions, tiles, shore, -1,
               [](const platform::Tile&, const platform::Tile* below) { return !below; });
}

}  // namespace

void LevelGenerator::PopulateTilemap(Tilemap& layer, const std::vector<TilePlot>& cells,
                                     const TilePalette& palette, const TilePalette& stacked,
                                     const TilePalette& shore) {
  // An index by name, so that each cell costs one lookup instead of a walk through the palette.
  // Empty palette entries are left out, and the first tile of a name wins.
  std::unordered_map<std::string, const std::shared_ptr<const platform::Tile>*> byName;
  for (const auto& tile : palette) {
    if (tile) byName.emplace(tile->name, &tile);
  }
  std::vector<Cell> positions;
  std::vector<std::shared_ptr<const platform::Tile>> tiles;
  positions.reserve(cells.size());
  tiles.reserve(cells.size());
  // Counts all rejected cells, not just the logged ones: 13 bad cells give 10 lines and then one
  // saying that 3 more were skipped.
  int skipped = 0;
  for (const TilePlot& cell : cells) {
    const std::string* name = cell.TileTypeName();
    // A plot that yields no name takes the same path as an unknown one; the log line tells the two
    // apart.
    const auto found = name ? byName.find(*name) : byName.end();
    if (found == byName.end()) {
      if (++skipped <= kMaxSkipLines) {
        Log::Error("Tile layer " + layer.object().name() + ": cell (" + std::to_string(cell.x) +
                   ", " + std::to_string(cell.y) + ") has the tile type \"" + cell.type + "\", " +
                   (name ? "which this layer has no tile for" : "which names no tile") +
                   "; skipped");
      }
      continue;
    }
    // The two lists run in parallel, entry i of one belonging to entry i of the other, so they
    // must grow together.
    positions.push_back({cell.x, cell.y, 0});
    tiles.push_back(*found->second);
  }
  if (skipped > kMaxSkipLines) {
    Log::Error("Tile layer " + layer.object().name() + ": " +
               std::to_string(skipped - kMaxSkipLines) + " more cells skipped");
  }
  // The pieces are chosen only now, because a cell's look depends on its neighbours and all
  // resolved cells must be known first.
  if (!stacked.empty()) StackTiles(positions, tiles, stacked);
  if (!shore.empty()) ShoreTiles(positions, tiles, shore);
  layer.SetTiles(positions, tiles);
}

// Fills the rectangle between the two corners, both included, with a single tile. Its type is read
// from the lower corner; the upper corner supplies only coordinates.
void LevelGenerator::PopulateBackground(Tilemap& layer, const LevelDefinition& def,
                                        const TilePalette& palette) {
  const TilePlot& low = def.backgroundMin;
  const TilePlot& high = def.backgroundMax;
  const std::string* name = low.TileTypeName();
  std::shared_ptr<const platform::Tile> tile;
  for (const auto& t : palette) {
    // The loop runs on after a match, so here the last tile of a name wins, unlike in
    // PopulateTilemap.
    if (t && name && t->name == *name) tile = t;
  }
  if (!tile) {
    // No type at all is a level without a background; a type that fits nothing is a fault.
    if (!low.type.empty()) {
      Log::Error("Background: the tile type \"" + low.type + "\" of backgroundMin " +
                 (name ? "has no background tile" : "names no tile") + "; no background");
    }
    return;
  }
  // The subtraction is done in 64 bits because two far-apart 32-bit corners could overflow it. The
  // +1 counts both ends: from -2 to 5 is 8 cells.
  const std::int64_t width = std::int64_t{high.x} - low.x + 1;
  const std::int64_t height = std::int64_t{high.y} - low.y + 1;
  // Corners given in the wrong order make an empty rectangle, which draws nothing and is not
  // reported.
  if (width <= 0 || height <= 0) return;
  // Must precede the reserve below: a level file with huge corners would otherwise ask for memory
  // for all those cells.
  if (!platform::WithinCellCap(width, height)) {
    Log::Error("Background: " + std::to_string(width) + " x " + std::to_string(height) +
               " cells is more than a level can hold (" + std::to_string(platform::kMaxGridCells) +
               "); no background");
    return;
  }
  std::vector<Cell> cells;
  cells.reserve(static_cast<std::size_t>(width * height));
  // The counters are 64-bit so that a corner at the largest 32-bit value still ends the loop; a
  // 32-bit counter would overflow on its last step.
  for (std::int64_t x = low.x; x <= high.x; ++x) {
    for (std::int64_t y = low.y; y <= high.y; ++y) {
      cells.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), 0});
    }
  }
  // All entries share ownership of the one tile; no copies of it are made.
  const std::vector<std::shared_ptr<const platform::Tile>> tiles(cells.size(), tile);
  layer.SetTiles(cells, tiles);
}

// --- Camera and positions ---------------------------------------------------------------------

Cell LevelGenerator::GroundCentre(const platform::Grid& grid) {
  const Tilemap* ground = TileLayer(grid, GridManager::INDEX_GROUND);
  const platform::CellBounds b = ground ? ground->cellBounds() : platform::CellBounds{};
  // Lower corner plus half the size, the fraction dropped toward zero: in 64-bit integers, as
  // twice the middle halved, which is exact for every cell and always names a 32-bit one (a
  // float would round far from 0 and overflow the cast next to the last cell).
  auto middle = [](std::int32_t low, std::int32_t size) {
    return static_cast<std::int32_t>((2 * std::int64_t{low} + size) / 2);
  };
  return {middle(b.min.x, b.width), middle(b.min.y, b.height), 0};
}

void LevelGenerator::SetCameraPosition(const platform::Grid& grid) {
  platform::Camera* camera = grid.engine().mainCamera();
  if (!camera) return;
  const Vec3 corner = grid.CellToWorld(GroundCentre(grid));
  // The position is set even for a level without ground; only the framing below needs real bounds.
  camera->object().SetWorldPosition({corner.x, corner.y, kCameraDepth});
  // The whole ground is framed whatever the window's size and aspect; on a screen too small for
  // its cells to be seen well the camera zooms in and follows the player inside that frame.
  const Tilemap* ground = TileLayer(grid, GridManager::INDEX_GROUND);
  const platform::CellBounds b = ground ? ground->cellBounds() : platform::CellBounds{};
  // Without ground cells there is nothing to fit, so the camera keeps its present view size.
  if (b.empty()) return;
  const platform::Vec2 cell = grid.WorldCellSize();
  const Vec3 low = grid.CellToWorld(b.min);
  // The margin is taken off the low corner once and added to the size twice, leaving it on all
  // four sides: 20 x 10 cells of size 1 are framed as 21 x 11.
  camera->Frame(platform::Rect{low.x - kCameraMarginCells * cell.x,
                               low.y - kCameraMarginCells * cell.y,
                               (static_cast<float>(b.width) + 2 * kCameraMarginCells) * cell.x,
                               (static_cast<float>(b.height) + 2 * kCameraMarginCells) * cell.y});
}

Vec3 LevelGenerator::SetPositionOnGridScaled(const platform::Grid& grid, Cell cell) {
  const Vec3 corner = grid.CellToWorld(cell);
  return {corner.x + grid.cellSize.x, corner.y + grid.cellSize.y, RowDepth(cell.y)};
}

Vec3 LevelGenerator::SetPositionOnGrid(const platform::Grid& grid, Cell cell) {
  const Vec3 corner = grid.CellToWorld(cell);
  const platform::Vec2 scale = grid.object().transform.scale;
  const float sx = scale.x != 0.0f ? scale.x : 1.0f;
  const float sy = scale.y != 0.0f ? scale.y : 1.0f;
  // The grid object has no depth scale, so z is a world depth too: half its row's.
  return {(corner.x + grid.cellSize.x) / sx, (corner.y + grid.cellSize.y / 10.0f) / sy,
          RowDepth(cell.y) / 2.0f};
}

// --- Entities ---------------------------------------------------------------------------------

void LevelGenerator::LoadObjects(const platform::Grid& grid, const LevelDefinition& def,
                                 const Object& itemTemplate) {
  // The emptiness test comes first, so a level without items does not complain about a template it
  // never needs.
  if (def.items.empty() || !HasPart<Interactible>(itemTemplate, "Interactible", "object")) return;
  for (const InteractibleDefinition& d : def.items) {
    Object& copy = Copy(grid, itemTemplate, GridManager::INDEX_OBJECTS);
    auto& part = *copy.GetComponent<Interactible>();
    CopyInteractible(d, part);
    copy.SetName(d.objectID);
    // Must come before LoadSprites, which looks the object's unique ID up among the used ones.
    // That ID is built from where the object stands; unplaced, it would still be the template's
    // position and a used chest would look untouched.
    copy.SetWorldPosition(SetPositionOnGridScaled(grid, {d.position.x, d.position.y, 0}));
    if (d.isHidden) Hide(copy);
    // Loads the frames from which LoadSprites then picks the first or the last.
    part.AssignSprites();
    part.LoadSprites();
  }
}

// Doors go on the same layer as the other objects and follow the same order of copying, placing
// and loading sprites; GetCharacterStarted later tells them apart by their Door part.
void LevelGenerator::LoadDoors(const platform::Grid& grid, const LevelDefinition& def,
                               const Object& doorTemplate) {
  if (def.doors.empty() || !HasPart<Door>(doorTemplate, "Door", "door")) return;
  for (const DoorDefinition& d : def.doors) {
    Object& copy = Copy(grid, doorTemplate, GridManager::INDEX_OBJECTS);
    auto& part = *copy.GetComponent<Door>();
    CopyInteractible(d, part);
    part.phrases = d.phrases;
    part.requirements = d.requirements;
    part.fromSceneID = d.fromSceneID;
    part.nextSceneID = d.nextSceneID;
    part.open = d.open;
    part.doorName = d.doorName;
    // A door that leads nowhere serves only for arriving, and its name in the scene says so.
    copy.SetName(d.nextSceneID.empty() ? "DoorFrom" : "DoorTo");
    copy.SetWorldPosition(SetPositionOnGridScaled(grid, {d.position.x, d.position.y, 0}));
    if (d.isHidden) Hide(copy);
    part.AssignSprites();
    part.LoadSprites();
  }
}

void LevelGenerator::LoadMonsters(const platform::Grid& grid, const LevelDefinition& def,
                                  const Object& monsterTemplate) {
  if (def.monsters.empty() || !HasPart<Monster>(monsterTemplate, "Monster", "monster")) return;
  for (std::size_t i = 0; i < def.monsters.size(); ++i) {
    const MonsterDefinition& d = def.monsters[i];
    if (d.pathToFollow.empty()) {
      // Its ID comes from its route's first cell: without one it could never be remembered as
      // killed, and would come back every time.
      Log::Error("Level " + def.LevelWholeName() + ".json: monsters[" + std::to_string(i) + "] (" +
                 d.characterID + ") has no route cells; it is not created");
      continue;
    }
    Object& copy = Copy(grid, monsterTemplate, GridManager::INDEX_MONSTERS);
    auto& part = *copy.GetComponent<Monster>();
    part.detectionDistance = d.detectionDistance;
    part.detectionVisible = d.detectionVisible;
    part.detectOnlyForward = d.detectOnlyForward;
    part.attackSpeed = d.attackSpeed;
    // Written as a negation so that a NaN is caught along with zero and negative values.
    if (!(d.attackSpeed > 0.0f)) {
      // No pause between blows would be a blow on every frame: the usual rhythm instead.
      part.attackSpeed = MonsterDefinition{}.attackSpeed;
      Log::Error("Level " + def.LevelWholeName() + ".json: monsters[" + std::to_string(i) + "] (" +
                 d.characterID + ") has attackSpeed " +
                 platform::compat::ShortestText(d.attackSpeed) +
                 ", no pause between attacks; it attacks every " +
                 platform::compat::ShortestText(part.attackSpeed) + " s");
    }
    part.attackForce = d.attackForce;
    part.shootFromDistance = d.shootFromDistance;
    part.attackID = d.attackID;
    part.actionCode = d.actionCode;
    part.life = d.life;
    CopyMovable(d, part);
    copy.SetName(d.characterID);
    // The route has at least one cell here, since monsters without one were skipped above.
    copy.SetWorldPosition(SetPositionOnGridScaled(grid, part.pathToFollow.front()));
    // The copy is made before this check because the part itself computes the ID, and only after
    // CopyMovable has given it the route. Without a game control nothing is remembered, so all
    // monsters appear.
    if (GameControl* gc = GameControl::control.get()) {
      const auto& killed = gc->playerData.CurrentLevelMemory().killedMonsters;
      if (std::find(killed.begin(), killed.end(), part.GetMonsterUniqueID()) != killed.end()) {
        copy.Destroy();
        continue;
      }
    }
    part.LoadSprites();
  }
}

// Unlike a monster, a character without a route is still created; it stays at the template's own
// position, which Copy preserved.
void LevelGenerator::LoadNonPlayerCharacters(const platform::Grid& grid, const LevelDefinition& def,
                                             const Object& npcTemplate) {
  if (def.npcs.empty() ||
      !HasPart<NonPlayerCharacter>(npcTemplate, "NonPlayerCharacter", "character")) {
    return;
  }
  for (const NonPlayerCharacterDefinition& d : def.npcs) {
    Object& copy = Copy(grid, npcTemplate, GridManager::INDEX_NPC);
    auto& part = *copy.GetComponent<NonPlayerCharacter>();
    part.phrases = d.phrases;
    part.npcName = d.npcName;
    part.isHidden = d.isHidden;
    part.requirements = d.requirements;
    part.actionCodes = d.actionCodes;
    CopyMovable(d, part);
    copy.SetName(d.characterID);
    if (!part.pathToFollow.empty()) {
      copy.SetWorldPosition(SetPositionOnGridScaled(grid, part.pathToFollow.front()));
    }
    part.LoadSprites();
    if (d.isHidden) Hide(copy);
  }
}

// --- The player -------------------------------------------------------------------------------

void LevelGenerator::GetCharacterStarted(const platform::Grid& grid) {
  // Chooses a door in three steps: the first whose origin is the scene the player left, else the
  // first that needs no special ability, else the last one with an origin. With no door at all,
  // the player starts at the centre of the ground.
  Object* character = player.get();
  if (!character) return;
  const GameControl* gc = GameControl::control.get();
  const std::string previous = gc ? gc->playerData.previousSceneID : std::string();
  const Object* layer = Layer(grid, GridManager::INDEX_OBJECTS);
  const Door* arrival = nullptr;
  const Door* fallback = nullptr;
  for (std::size_t i = 0; layer && i < layer->childCount(); ++i) {
    const Door* door = layer->child(i)->GetComponent<Door>();
    // Skipping doors without an origin also keeps an empty previous scene, as in a new game, from
    // matching one of them.
    if (!door || door->fromSceneID.empty()) continue;
    if (!arrival && door->fromSceneID == previous) {
      arrival = door;
    } else {
      // Overwritten on each pass, so the last such door remains. It matters only when no door
      // matches and all of them require an ability.
      fallback = door;
    }
  }
  // A new game (or a level entered otherwise than by a door): the first door anyone can use.
  for (std::size_t i = 0; !arrival && layer && i < layer->childCount(); ++i) {
    const Door* door = layer->child(i)->GetComponent<Door>();
    if (door && door->specialAbilityRequired == CharacterPowers::None) arrival = door;
  }
  if (!arrival) arrival = fallback;
  if (arrival) {
    const Vec3 p = arrival->object().WorldPosition();
    character->SetWorldPosition({p.x, p.y, p.z - 0.01f});  // just in front of the door
    return;
  }
  // SetPositionOnGrid counts in the grid object's own units.
  const Vec3 local = SetPositionOnGrid(grid, GroundCentre(grid));
  // Turns the local result into a world position: x and y are scaled and shifted by the grid's
  // origin, while z is only shifted, having never been divided by a scale.
  const Vec3 origin = grid.object().WorldPosition();
  const platform::Vec2 scale = grid.object().WorldScale();
  character->SetWorldPosition(
      {origin.x + local.x * scale.x, origin.y + local.y * scale.y, origin.z + local.z});
}

// --- Going to another level and naming --------------------------------------------------------

bool LevelGenerator::AssignWorldAndLevel(const std::string& filePath) {
  GameControl* gc = GameControl::control.get();
  if (!LevelDefinition::MakeLevelCurrent(filePath, gc ? &gc->playerData : nullptr)) return false;
  std::string world;
  std::int32_t number = 0;
  SplitLevelID(filePath, world, number);
  if (platform::Engine::HasCurrent()) {
    if (auto* generator = platform::Engine::Current().FindFirst<LevelGenerator>()) {
      generator->worldName = LevelID(world, number);
    }
  }
  return true;
}

// Reads the name AssignWorldAndLevel stores in the scene's generator; empty when there is no
// engine or no generator.
std::string LevelGenerator::GetWorldFileName() {
  if (!platform::Engine::HasCurrent()) return {};
  const auto* generator = platform::Engine::Current().FindFirst<LevelGenerator>();
  return generator ? generator->worldName : std::string();
}

// Cuts at the last underscore, as SplitLevelID does, so my_world_3 gives my_world. A name without
// one is returned whole.
std::string LevelGenerator::GetWorldName() {
  const std::string name = GetWorldFileName();
  const std::size_t u = name.rfind('_');
  return u == std::string::npos ? name : name.substr(0, u);
}

std::int32_t LevelGenerator::GetLevelNumber() {
  const std::string name = GetWorldFileName();
  const std::size_t u = name.rfind('_');
  if (u == std::string::npos) return -1;
  return platform::Decimal(name.substr(u + 1)).value_or(-1);
}

}  // namespace quillmoor
