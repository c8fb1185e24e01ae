#include "entities/level_generator.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "base/files.hpp"
#include "game/game_control.hpp"
#include "game/level_id.hpp"
#include "support/level_fixture.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

using platform::Cell;
using platform::Log;
using platform::Vec3;

class LevelGeneratorTest : public testing::LevelFixture {
 protected:
  GameControl& AddGameControl() {
    platform::Object& holder = engine.CreateObject("GameControl");
    return holder.AddComponent<GameControl>();
  }
  static DoorDefinition DoorAt(int x, int y, const std::string& next, const std::string& from,
                               CharacterPowers power = CharacterPowers::None) {
    DoorDefinition d;
    d.position = TilePlot(x, y);
    d.nextSceneID = next;
    d.fromSceneID = from;
    d.specialAbilityRequired = power;
    return d;
  }
  Cell PlayerCell() { return CellOf(player()); }
};

// The grid queries find an entity by the cell of its position: every rule that places one must
// leave it inside the cell it was placed on, wherever that cell lies.
TEST_F(LevelGeneratorTest, EveryPlacementRuleKeepsItsEntityInItsCell) {
  for (const Cell cell : {Cell{0, 0, 0}, Cell{-1, -1, 0}, Cell{-7, 12, 0}, Cell{127, -128, 0},
                          Cell{4000, -4000, 0}}) {
    SCOPED_TRACE(std::to_string(cell.x) + ", " + std::to_string(cell.y));
    // Objects, doors, monsters and characters: a world point.
    const Vec3 scaled = LevelGenerator::SetPositionOnGridScaled(*grid, cell);
    EXPECT_EQ(grid->WorldToCell(scaled), cell);
    EXPECT_FLOAT_EQ(scaled.z, static_cast<float>(cell.y) / 5.0f - 8.0f);
    // The player arriving by a door: just in front of it.
    Door& door = AddDoor(cell, "world00_0002", "world00_0002");
    generator->GetCharacterStarted(*grid);
    EXPECT_EQ(PlayerCell(), cell);
    EXPECT_FLOAT_EQ(player().WorldPosition().z, door.object().WorldPosition().z - 0.01f);
    door.object().SetParent(engine.SceneRoot());  // out of the objects layer
    // The player with no door: the ground's middle cell, by a point in the grid's own units.
    Tiles(GridManager::INDEX_GROUND).ClearAllTiles();
    Ground(cell.x - 1, cell.y - 1, cell.x, cell.y);  // an even box: its middle is exact
    ASSERT_EQ(LevelGenerator::GroundCentre(*grid), cell);
    generator->GetCharacterStarted(*grid);
    EXPECT_EQ(PlayerCell(), cell);
    EXPECT_EQ(player().transform.position, LevelGenerator::SetPositionOnGrid(*grid, cell));
    // A character walking to a cell aims at its corner plus one cell: the scaled rule's point.
    const Vec3 corner = grid->CellToWorld(cell);
    const platform::Vec2 size = grid->WorldCellSize();
    EXPECT_EQ(grid->WorldToCell({corner.x + size.x / 2, corner.y + size.y / 2, 0}), cell);
  }
}

TEST_F(LevelGeneratorTest, TheBackgroundFillsItsRectangleWithOneTile) {
  LevelDefinition def;
  def.backgroundMin = TilePlot(-2, -1, "301");
  def.backgroundMax = TilePlot(2, 1, "999");  // the upper corner's type is not read
  platform::Tilemap& background = Tiles(GridManager::INDEX_BACKGROUND);
  LevelGenerator::PopulateBackground(background, def, generator->backgrounds);
  EXPECT_EQ(background.tileCount(), 15u);
  EXPECT_EQ(background.cellBounds(), (platform::CellBounds{{-2, -1, 0}, 5, 3}));
  EXPECT_EQ(background.TileName({2, 1, 0}), "Background_Water");
  EXPECT_TRUE(Log::Lines().empty());

  const struct {
    TilePlot low, high;
    const char* log;  // empty: silently nothing
  } nothing[] = {
      {TilePlot(-2, -1), TilePlot(2, 1), ""},  // no background in this level
      {TilePlot(-2, -1, "999"), TilePlot(2, 1), "names no tile"},
      {TilePlot(-2, -1, "1"), TilePlot(2, 1), "has no background tile"},  // a ground type
      {TilePlot(3, 0, "301"), TilePlot(2, 1), ""},  // corners the wrong way round
      {TilePlot(-5000, -5000, "301"), TilePlot(5000, 5000), "more than a level can hold"},
      // Corners at the ends of the cell numbers: the count of cells must not overflow and slip
      // under the cap.
      {TilePlot(INT32_MIN, INT32_MIN, "301"), TilePlot(INT32_MAX, INT32_MAX),
       "4294967296 x 4294967296 cells is more than a level can hold (2097152)"},
      {TilePlot(0, INT32_MIN, "301"), TilePlot(0, INT32_MAX), "more than a level can hold"},
  };
  for (const auto& c : nothing) {
    Log::Clear();
    background.ClearAllTiles();
    def.backgroundMin = c.low;
    def.backgroundMax = c.high;
    LevelGenerator::PopulateBackground(background, def, generator->backgrounds);
    EXPECT_EQ(background.tileCount(), 0u) << c.low.type;
    if (*c.log) {
      ASSERT_EQ(Log::Lines().size(), 1u) << c.low.type;
      EXPECT_NE(Log::Lines()[0].find(c.log), std::string::npos) << Log::Lines()[0];
    } else {
      EXPECT_TRUE(Log::Lines().empty()) << c.low.type;
    }
  }
}

TEST_F(LevelGeneratorTest, TileLayersTakeTheirCellsAndSkipUnknownTypes) {
  LevelDefinition def;
  def.tiles = {TilePlot(0, 0, "1"), TilePlot(1, 0, "9"), TilePlot(0, 0, "3"), TilePlot(2, 0, "999"),
               TilePlot(3, 0, "102")};
  def.obstacles = {TilePlot(1, 0, "102")};
  def.decors = {TilePlot(0, 0, "210")};
  LevelGenerator::LoadTiles(*grid, def, generator->obstacles, generator->grounds, generator->decors,
                            generator->backgrounds);
  const platform::Tilemap& ground = Tiles(GridManager::INDEX_GROUND);
  EXPECT_EQ(ground.TileName({0, 0, 0}), "Ground_Earth");  // a later cell wins
  EXPECT_EQ(ground.TileName({1, 0, 0}), "Ground_Sand");
  EXPECT_FALSE(ground.HasTile({2, 0, 0}));
  EXPECT_FALSE(ground.HasTile({3, 0, 0}));  // an obstacle's type on the ground layer
  EXPECT_EQ(Tiles(GridManager::INDEX_OBSTACLES).TileName({1, 0, 0}), "Obs_Water");
  EXPECT_EQ(Tiles(GridManager::INDEX_DECOR).TileName({0, 0, 0}), "Decor_Road1");
  ASSERT_EQ(Log::Lines().size(), 2u);
  EXPECT_EQ(Log::Lines()[0],
            "Tile layer Ground: cell (2, 0) has the tile type \"999\", which names no tile; "
            "skipped");
  EXPECT_EQ(Log::Lines()[1],
            "Tile layer Ground: cell (3, 0) has the tile type \"102\", which this layer has no "
            "tile for; skipped");
}

// A wall or cliff several cells high shows its top once: a cell under the same obstacle takes
// the obstacle's stacked piece, and keeps the obstacle's name for everything that asks.
TEST_F(LevelGeneratorTest, TallObstaclesShowTheirTopOnlyWhereTheCellAboveDiffers) {
  const auto piece = [](const char* name) {
    return std::make_shared<const platform::Tile>(platform::Tile{name, {}});
  };
  const TilePalette stacked = {piece("Obs_CastleWall2"), piece("Obs_UpHill")};
  LevelDefinition def;
  def.obstacles = {
      // a wall three cells high
      TilePlot(0, 0, "114"), TilePlot(0, 1, "114"), TilePlot(0, 2, "114"),
      // a wall under a cliff, and a cliff under a wall
      TilePlot(1, 0, "114"), TilePlot(1, 1, "112"), TilePlot(2, 0, "112"), TilePlot(2, 1, "114"),
      // water has no stacked piece
      TilePlot(3, 0, "102"), TilePlot(3, 1, "102"),
      // the cell above is listed twice: its last tile is the one that counts
      TilePlot(4, 1, "114"), TilePlot(4, 0, "114"), TilePlot(4, 1, "102"), TilePlot(5, 1, "102"),
      TilePlot(5, 0, "114"), TilePlot(5, 1, "114")};
  LevelGenerator::LoadTiles(*grid, def, generator->obstacles, generator->grounds, generator->decors,
                            generator->backgrounds, stacked);
  const platform::Tilemap& layer = Tiles(GridManager::INDEX_OBSTACLES);
  const struct {
    Cell cell;
    const char* name;
    bool stackedPiece;
  } cases[] = {
      {{0, 0, 0}, "Obs_CastleWall2", true},  {{0, 1, 0}, "Obs_CastleWall2", true},
      {{0, 2, 0}, "Obs_CastleWall2", false}, {{1, 0, 0}, "Obs_CastleWall2", false},
      {{1, 1, 0}, "Obs_UpHill", false},      {{2, 0, 0}, "Obs_UpHill", false},
      {{3, 0, 0}, "Obs_Water", false},       {{4, 0, 0}, "Obs_CastleWall2", false},
      {{5, 0, 0}, "Obs_CastleWall2", true},
  };
  for (const auto& c : cases) {
    const platform::Tile* tile = layer.GetTile(c.cell);
    ASSERT_NE(tile, nullptr) << c.cell.x << "," << c.cell.y;
    EXPECT_EQ(tile->name, c.name) << c.cell.x << "," << c.cell.y;
    const bool isPiece = tile == stacked[0].get() || tile == stacked[1].get();
    EXPECT_EQ(isPiece, c.stackedPiece) << c.cell.x << "," << c.cell.y;
  }
  EXPECT_TRUE(Log::Lines().empty());
}

// A ground over no ground shows its edge seen from the side, whatever lies on the other layers;
// the cell keeps the ground's name.
TEST_F(LevelGeneratorTest, AGroundShowsItsShorePieceWhereTheCellBelowHasNoGround) {
  const auto piece = [](const char* name) {
    return std::make_shared<const platform::Tile>(platform::Tile{name, {}});
  };
  const TilePalette shore = {piece("Ground_Rock"), piece("Ground_Earth")};
  LevelDefinition def;
  def.tiles = {// rock two cells high: only the lower one is over nothing
               TilePlot(0, 0, "4"), TilePlot(0, 1, "4"),
               // earth over rock, rock over earth
               TilePlot(1, 0, "4"), TilePlot(1, 1, "3"), TilePlot(2, 0, "3"), TilePlot(2, 1, "4"),
               // grass has no shore piece
               TilePlot(3, 0, "1"),
               // rock over a gap in the ground, with water on the obstacles' layer
               TilePlot(4, 2, "4"),
               // a cell listed twice counts with its last tile, as the layer keeps it
               TilePlot(5, 0, "4"), TilePlot(5, 1, "3"), TilePlot(5, 0, "1")};
  def.obstacles = {TilePlot(4, 1, "102")};
  LevelGenerator::LoadTiles(*grid, def, generator->obstacles, generator->grounds, generator->decors,
                            generator->backgrounds, {}, shore);
  const platform::Tilemap& layer = Tiles(GridManager::INDEX_GROUND);
  const struct {
    Cell cell;
    const char* name;
    bool shorePiece;
  } cases[] = {
      {{0, 0, 0}, "Ground_Rock", true},   {{0, 1, 0}, "Ground_Rock", false},
      {{1, 0, 0}, "Ground_Rock", true},   {{1, 1, 0}, "Ground_Earth", false},
      {{2, 0, 0}, "Ground_Earth", true},  {{2, 1, 0}, "Ground_Rock", false},
      {{3, 0, 0}, "Ground_Grass", false}, {{4, 2, 0}, "Ground_Rock", true},
      {{5, 0, 0}, "Ground_Grass", false}, {{5, 1, 0}, "Ground_Earth", false},
  };
  for (const auto& c : cases) {
    const platform::Tile* tile = layer.GetTile(c.cell);
    ASSERT_NE(tile, nullptr) << c.cell.x << "," << c.cell.y;
    EXPECT_EQ(tile->name, c.name) << c.cell.x << "," << c.cell.y;
    const bool isPiece = tile == shore[0].get() || tile == shore[1].get();
    EXPECT_EQ(isPiece, c.shorePiece) << c.cell.x << "," << c.cell.y;
  }
}

TEST_F(LevelGeneratorTest, TheCameraLooksAtTheGroundsMiddleCell) {
  Ground(0, 0, 9, 5);
  LevelGenerator::SetCameraPosition(*grid);
  EXPECT_EQ(camera->object().WorldPosition(), (Vec3{10.0f, 6.0f, -10.0f}));  // corner of (5, 3)
  // The whole ground is in view, with half a cell to spare.
  const platform::Rect view = camera->VisibleWorldRect();
  EXPECT_LE(view.x, -1.0f);
  EXPECT_GE(view.x + view.w, 21.0f);
  EXPECT_LE(view.y, -1.0f);
  EXPECT_GE(view.y + view.h, 13.0f);

  // Fractions drop toward zero (-3.5 gives -3), and the middle of a ground next to the last
  // cells is a cell too.
  constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
  const struct {
    Cell low, high, middle;  // the ground's corners
  } cases[] = {
      {{-5, -3, 0}, {-3, -1, 0}, {-3, -1, 0}},
      {{kLow, kHigh, 0}, {kLow, kHigh, 0}, {kLow + 1, kHigh, 0}},
      {{kHigh - 2, kLow, 0}, {kHigh, kLow + 1, 0}, {kHigh - 1, kLow + 1, 0}},
  };
  platform::Tilemap& ground = Tiles(GridManager::INDEX_GROUND);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.low.x) + ", " + std::to_string(c.low.y));
    ground.ClearAllTiles();
    ground.SetTile(c.low, generator->grounds.front());
    ground.SetTile(c.high, generator->grounds.front());
    EXPECT_EQ(LevelGenerator::GroundCentre(*grid), c.middle);
  }
}

TEST_F(LevelGeneratorTest, ThePlayerArrivesAtTheDoorFromTheLevelItLeft) {
  GameControl& control = AddGameControl();
  LevelDefinition def;
  def.doors = {DoorAt(1, 1, "world00_0003", "world00_0003"),
               DoorAt(2, 2, "world00_0001", "world00_0001"), DoorAt(3, 3, "", "")};
  LevelGenerator::LoadDoors(*grid, def, *generator->doorTemplate);
  control.playerData.previousSceneID = "world00_0001";
  generator->GetCharacterStarted(*grid);
  EXPECT_EQ(PlayerCell(), (Cell{2, 2, 0}));
  control.playerData.previousSceneID = "world00_0003";
  generator->GetCharacterStarted(*grid);
  EXPECT_EQ(PlayerCell(), (Cell{1, 1, 0}));
}

TEST_F(LevelGeneratorTest, ANewGameStartsAtTheFirstDoorAnyoneCanUse) {
  using P = CharacterPowers;
  AddGameControl();  // a new record: no level left yet
  const struct {
    const char* what;
    std::vector<DoorDefinition> doors;
    Cell expected;
  } cases[] = {
      {"the first door without a power, arrival point or not",
       {DoorAt(1, 1, "w_0002", "w_0002", P::PassThroughSmallDoors), DoorAt(2, 2, "w_0003", ""),
        DoorAt(3, 3, "", "")},
       {2, 2, 0}},
      {"only small doors and passages: the last that names where one comes from",
       {DoorAt(1, 1, "w_0002", "w_0002", P::PassThroughSmallDoors),
        DoorAt(2, 2, "w_0003", "w_0003", P::CreatePassages),
        DoorAt(3, 3, "w_0004", "", P::CreatePassages)},
       {2, 2, 0}},
      {"no door: the middle of the ground", {}, {4, 3, 0}},
  };
  Ground(0, 0, 8, 5);
  for (const auto& c : cases) {
    EmptyLayer(GridManager::INDEX_OBJECTS);
    LevelDefinition def;
    def.doors = c.doors;
    LevelGenerator::LoadDoors(*grid, def, *generator->doorTemplate);
    generator->GetCharacterStarted(*grid);
    EXPECT_EQ(PlayerCell(), c.expected) << c.what;
  }
}

TEST_F(LevelGeneratorTest, EntitiesTakeTheirRecordsNamesAndCells) {
  LevelDefinition def;
  InteractibleDefinition chest;
  chest.position = TilePlot(2, -1);
  chest.objectID = "Jar";
  chest.actionCode = "coin";
  chest.contentID = "Coin";
  chest.isBreakable = chest.isMultiple = chest.disappearAfterInteraction = true;
  chest.SecsPerFrame = 0.3f;
  chest.specialAbilityRequired = CharacterPowers::BreakObstacles;
  def.items = {chest};
  DoorDefinition gate = DoorAt(4, 4, "world00_0002", "world00_0002");
  gate.requirements = {"key"};
  gate.phrases = {"_locked"};
  gate.doorName = "_gate";
  gate.open = true;
  def.doors = {gate, DoorAt(5, 4, "", "world00_0003")};
  MonsterDefinition wolf;
  wolf.characterID = "Wolf";
  wolf.characterType = "Monsters";
  wolf.pathToFollow = {TilePlot(-3, 6), TilePlot(-2, 6)};
  wolf.detectionDistance = 4;
  wolf.life = 3.0f;
  wolf.attackID = "Bite";
  def.monsters = {wolf};
  NonPlayerCharacterDefinition granny;
  granny.characterID = "Granny";
  granny.pathToFollow = {TilePlot(7, 7)};
  granny.phrases = {"_hello"};
  granny.actionCodes = {"NOTquest"};
  def.npcs = {granny};
  LevelGenerator::LoadObjects(*grid, def, *generator->itemTemplate);
  LevelGenerator::LoadDoors(*grid, def, *generator->doorTemplate);
  LevelGenerator::LoadMonsters(*grid, def, *generator->monsterTemplate);
  LevelGenerator::LoadNonPlayerCharacters(*grid, def, *generator->npcTemplate);

  const Object& jarObject = *Layer(GridManager::INDEX_OBJECTS).child(0);
  const auto& jar = *jarObject.GetComponent<Interactible>();
  EXPECT_EQ(jarObject.name(), "Jar");
  EXPECT_EQ(CellOf(jarObject), (Cell{2, -1, 0}));
  EXPECT_EQ(jar.actionCode, "coin");
  EXPECT_EQ(jar.contentID, "Coin");
  EXPECT_TRUE(jar.isBreakable && jar.isMultiple && jar.disappearAfterInteraction);
  EXPECT_FALSE(jar.isInteractible || jar.isHidden);
  EXPECT_FLOAT_EQ(jar.SecsPerFrame, 0.3f);
  EXPECT_EQ(jar.specialAbilityRequired, CharacterPowers::BreakObstacles);
  EXPECT_EQ(jar.gridPosition, TilePlot(2, -1));
  EXPECT_EQ(jar.GetUniqueID(), "Jar_2_-1");

  const Object& doorTo = *Layer(GridManager::INDEX_OBJECTS).child(1);
  const auto& door = *doorTo.GetComponent<Door>();
  EXPECT_EQ(doorTo.name(), "DoorTo");
  EXPECT_EQ(Layer(GridManager::INDEX_OBJECTS).child(2)->name(), "DoorFrom");
  EXPECT_EQ(CellOf(doorTo), (Cell{4, 4, 0}));
  EXPECT_EQ(door.requirements, std::vector<std::string>{"key"});
  EXPECT_EQ(door.phrases, std::vector<std::string>{"_locked"});
  EXPECT_EQ(door.doorName, "_gate");
  EXPECT_TRUE(door.open);
  EXPECT_EQ(door.GetDoorUniqueID(), "Chest_world00_0002_x_world00_0002");

  const Object& wolfObject = *Layer(GridManager::INDEX_MONSTERS).child(0);
  const auto& monster = *wolfObject.GetComponent<Monster>();
  EXPECT_EQ(wolfObject.name(), "Wolf");
  EXPECT_EQ(CellOf(wolfObject), (Cell{-3, 6, 0}));  // the route's first cell
  EXPECT_EQ(monster.pathToFollow, (std::vector<Cell>{{-3, 6, 0}, {-2, 6, 0}}));
  EXPECT_EQ(monster.characterType, "Monsters");
  EXPECT_EQ(monster.detectionDistance, 4);
  EXPECT_FLOAT_EQ(monster.life, 3.0f);
  EXPECT_EQ(monster.attackID, "Bite");
  EXPECT_EQ(monster.GetMonsterUniqueID(), "Wolf_-3x6");

  const Object& grannyObject = *Layer(GridManager::INDEX_NPC).child(0);
  const auto& npc = *grannyObject.GetComponent<NonPlayerCharacter>();
  EXPECT_EQ(grannyObject.name(), "Granny");
  EXPECT_EQ(CellOf(grannyObject), (Cell{7, 7, 0}));
  EXPECT_EQ(npc.phrases, std::vector<std::string>{"_hello"});
  EXPECT_EQ(npc.actionCodes, std::vector<std::string>{"NOTquest"});
}

TEST_F(LevelGeneratorTest, HiddenThingsAreCreatedInactiveWithTheirNamesMarked) {
  LevelDefinition def;
  def.items.resize(2);
  def.items[1].isHidden = true;
  def.doors = {DoorAt(1, 1, "w_0002", "w_0002")};
  def.doors[0].isHidden = true;
  def.npcs.resize(1);
  def.npcs[0].isHidden = true;
  def.npcs[0].characterID = "Ghost";
  LevelGenerator::LoadObjects(*grid, def, *generator->itemTemplate);
  LevelGenerator::LoadDoors(*grid, def, *generator->doorTemplate);
  LevelGenerator::LoadNonPlayerCharacters(*grid, def, *generator->npcTemplate);
  const Object& objects = Layer(GridManager::INDEX_OBJECTS);
  EXPECT_TRUE(objects.child(0)->activeSelf());
  EXPECT_EQ(objects.child(0)->name(), "Chest");
  EXPECT_FALSE(objects.child(1)->activeSelf());
  EXPECT_EQ(objects.child(1)->name(), "Chest_hidden");
  EXPECT_FALSE(objects.child(2)->activeSelf());
  EXPECT_EQ(objects.child(2)->name(), "DoorTo_hidden");
  EXPECT_FALSE(Layer(GridManager::INDEX_NPC).child(0)->activeSelf());
  EXPECT_EQ(Layer(GridManager::INDEX_NPC).child(0)->name(), "Ghost_hidden");
}

TEST_F(LevelGeneratorTest, KilledMonstersAreNotBuiltAgain) {
  GameControl& control = AddGameControl();
  control.playerData.CurrentLevelMemory().killedMonsters = {"Wolf_5x-3"};
  LevelDefinition def;
  def.SetLevelInfo("Levels/world07_0003.json");
  def.monsters.resize(3);
  def.monsters[0].characterID = "Wolf";
  def.monsters[0].pathToFollow = {TilePlot(5, -3), TilePlot(6, -3)};
  def.monsters[1].characterID = "Wolf";
  def.monsters[1].pathToFollow = {TilePlot(6, -3), TilePlot(5, -3)};  // another wolf
  // No route: no ID to be remembered by once killed, so it would come back every time.
  def.monsters[2].characterID = "Bat";
  Log::Clear();
  LevelGenerator::LoadMonsters(*grid, def, *generator->monsterTemplate);
  engine.Frame(platform::GameClock::kFixedStepMicros);  // the killed copy goes at the frame's end
  const Object& monsters = Layer(GridManager::INDEX_MONSTERS);
  ASSERT_EQ(monsters.childCount(), 1u);
  EXPECT_EQ(CellOf(*monsters.child(0)), (Cell{6, -3, 0}));
  // One line names the file and the record (the fixture has no pictures: they are said too).
  const auto& lines = Log::Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("route") != l.npos; }),
            1);
  EXPECT_TRUE(Log::Contains(
      "Level world07_0003.json: monsters[2] (Bat) has no route cells; it is not created"));
}

// A monster with no pause between its attacks would strike on every frame: it keeps the usual
// rhythm, and the log says so once, naming the file and the record.
TEST_F(LevelGeneratorTest, AMonsterWithoutAPauseBetweenAttacksKeepsTheUsualRhythm) {
  LevelDefinition def;
  def.SetLevelInfo("Levels/world07_0003.json");
  const float speeds[] = {0.0f, -1.5f, 0.25f};
  for (const float speed : speeds) {
    MonsterDefinition& d = def.monsters.emplace_back();
    d.characterID = "Imp";
    d.attackSpeed = speed;
    d.pathToFollow = {TilePlot(static_cast<std::int32_t>(def.monsters.size()), 0)};
  }
  Log::Clear();
  LevelGenerator::LoadMonsters(*grid, def, *generator->monsterTemplate);
  const Object& monsters = Layer(GridManager::INDEX_MONSTERS);
  ASSERT_EQ(monsters.childCount(), 3u);
  const float expected[] = {2.0f, 2.0f, 0.25f};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(monsters.child(i)->GetComponent<Monster>()->attackSpeed, expected[i]) << i;
  }
  EXPECT_TRUE(
      Log::Contains("Level world07_0003.json: monsters[0] (Imp) has attackSpeed 0, no "
                    "pause between attacks; it attacks every 2 s"));
  EXPECT_TRUE(
      Log::Contains("Level world07_0003.json: monsters[1] (Imp) has attackSpeed -1.5, no "
                    "pause between attacks; it attacks every 2 s"));
  const auto& lines = Log::Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("attackSpeed") != l.npos; }),
            2);
}

TEST_F(LevelGeneratorTest, ATemplateWithoutItsPartCreatesNothing) {
  LevelDefinition def;
  def.doors = {DoorAt(1, 1, "w_0002", "")};
  LevelGenerator::LoadDoors(*grid, def, *generator->itemTemplate);  // an object, not a door
  EXPECT_EQ(Layer(GridManager::INDEX_OBJECTS).childCount(), 0u);
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0],
            "Level generator: the door template Item has no Door part; no door is created");
}

// A record whose level cannot be built goes back to the level the player came from, else starts
// at the first level of its world, or of world00 when its world has none; the rest of the
// record stays, and the game control is told so that the player is.
TEST_F(LevelGeneratorTest, ARecordWhoseLevelCannotBeBuiltGoesBackOrStartsAtAFirstLevel) {
  testing::ScratchFolder assets("fallback");
  assets.Write("Levels/world00_0001.json", R"({"tiles": [{"x": 0, "y": 0, "type": "1"}]})");
  assets.Write("Levels/world03_0001.json",
               R"({"tiles": [{"x": 0, "y": 0, "type": "1"}, {"x": 1, "y": 0, "type": "1"}]})");
  assets.Write("Levels/world03_0002.json", R"({"tiles": "none"})");
  assets.Write("Levels/world03_0003.json", R"({"tiles": [{"x": 0, "y": 0, "type": "1"},
      {"x": 99999, "y": 99999, "type": "1"}]})");
  assets.Write("Levels/world03_0004.json", R"({"doors": []})");
  assets.Write("Levels/world03_0005.json", R"({"tiles": [{"x": 0, "y": 0, "type": "301"}]})");
  assets.Write("Levels/world03_0006.json", R"({"tiles": [{"x": 0, "y": 0, "type": "1"},
      {"x": 0, "y": 1, "type": "1"}, {"x": 0, "y": 2, "type": "1"}]})");
  const struct {
    const char* world;
    std::int32_t level;
    const char* cameFrom;  // the record's previous scene
    const char* goesTo;
    std::size_t tiles;
    std::size_t logLines;  // why each level tried was refused, then where the player goes
  } cases[] = {
      {"world03", 9, "", "world03_0001", 2, 2},     // no such file
      {"world03", 2, "", "world03_0001", 2, 2},     // a broken file
      {"world03", 3, "", "world03_0001", 2, 2},     // a file refused for its size
      {"world03", 8193, "", "world03_0001", 2, 2},  // a damaged number
      {"world03", 4, "", "world03_0001", 2, 2},     // no ground at all
      {"world03", 5, "", "world03_0001", 2, 2},     // no tile the ground palette draws
      {"world77", 1, "", "world00_0001", 1, 2},     // no such world
      {"../world03", 1, "", "world00_0001", 1, 2},  // a world name that leaves the folder
      {"world00", 5, "", "world00_0001", 1, 2},
      // Back where the player came from; else on as before.
      {"world03", 4, "world03_0006", "world03_0006", 3, 2},
      {"world03", 4, "world03_0002", "world03_0001", 2, 3},
      {"world03", 4, "world03_0004", "world03_0001", 2, 2},  // itself: not read twice
      {"world03", 4, "no level", "world03_0001", 2, 2},
  };
  const std::string shipped = platform::Files::AssetsFolder();
  platform::Files::SetAssetsFolder(assets.string());
  GameControl& control = AddGameControl();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.world) + " " + std::to_string(c.level) + " from " + c.cameFrom);
    Tiles(GridManager::INDEX_GROUND).ClearAllTiles();
    control.playerData.currentWorld = c.world;
    control.playerData.currentLevel = c.level;
    control.playerData.previousSceneID = c.cameFrom;
    control.playerData.currentMoney = 17;
    control.levelRefused = false;
    Log::Clear();
    generator->GenerateLevel();
    EXPECT_EQ(control.playerData.CurrentLevelID(), c.goesTo);
    EXPECT_EQ(control.playerData.currentMoney, 17);
    EXPECT_EQ(Tiles(GridManager::INDEX_GROUND).tileCount(), c.tiles);
    EXPECT_TRUE(control.levelRefused);
    EXPECT_EQ(Log::Lines().size(), c.logLines);
    const std::string lost = LevelID(c.world, c.level);
    if (std::string(c.goesTo) == c.cameFrom) {
      // At the door that leads to the refused level, as if it had not let the player through.
      EXPECT_EQ(control.playerData.previousSceneID, lost);
      EXPECT_EQ(Log::Lines().back(), "The record's level \"" + lost +
                                         "\" cannot be built; the player goes back to " + c.goesTo +
                                         ", where they came from");
    } else {
      EXPECT_EQ(control.playerData.previousSceneID, c.cameFrom);
      EXPECT_EQ(Log::Lines().back(), "The record's level \"" + lost +
                                         "\" cannot be built; the player starts at " + c.goesTo +
                                         " instead");
    }
  }
  // A level that can be built is no news.
  control.levelRefused = false;
  control.playerData.currentLevel = 6;
  generator->GenerateLevel();
  EXPECT_FALSE(control.levelRefused);
  platform::Files::SetAssetsFolder(shipped);
}

// However many things a cell holds, the level keeps every one: twenty coins on one cell, the
// door each of seventeen levels arrives by on one cell of a hub, and the live goblins that share
// a cell with sixteen wolves killed before.
TEST_F(LevelGeneratorTest, ACrowdedCellKeepsEveryThingItHolds) {
  auto many = [](int count, const std::string& thing) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i > 0 ? ", " : "") + thing;
    return list;
  };
  std::string arrivals;
  for (int from = 2; from <= 18; ++from) {
    const std::string level = LevelID("world05", from);
    arrivals += R"(, {"position": {"x": 4, "y": 4}, "nextSceneID": ")" + level +
                R"(", "fromSceneID": ")" + level + R"("})";
  }
  const std::string onTheCell = R"({"x": 4, "y": 4})";
  const struct {
    const char* what;
    std::string lists;
    const char* arrivingFrom;
    std::size_t objects, monsters;
    Cell player;
  } cases[] = {
      {"twenty coins",
       R"("items": [)" + many(20, R"({"position": )" + onTheCell + "}") + "]",
       "",
       20,
       0,
       {4, 4, 0}},
      {"seventeen arrival doors, the last one's level left",
       R"("doors": [{"position": {"x": 1, "y": 1}, "nextSceneID": "world05_0099"})" + arrivals +
           "]",
       "world05_0018",
       18,
       0,
       {4, 4, 0}},
      {"sixteen killed wolves and four goblins",
       R"("monsters": [)" +
           many(16, R"({"characterID": "Wolf", "pathToFollow": [)" + onTheCell + "]}") + ", " +
           many(4, R"({"characterID": "Goblin", "pathToFollow": [)" + onTheCell + "]}") + "]",
       "",
       0,
       4,
       {4, 4, 0}},
  };
  testing::ScratchFolder assets("crowded");
  std::string tiles;
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      tiles += std::string(tiles.empty() ? "" : ", ") + R"({"x": )" + std::to_string(x) +
               R"(, "y": )" + std::to_string(y) + R"(, "type": "1"})";
    }
  }
  const std::string shipped = platform::Files::AssetsFolder();
  platform::Files::SetAssetsFolder(assets.string());
  GameControl& control = AddGameControl();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    assets.Write("Levels/world05_0001.json", R"({"tiles": [)" + tiles + "], " + c.lists + "}");
    for (const int layer : {GridManager::INDEX_OBJECTS, GridManager::INDEX_MONSTERS}) {
      EmptyLayer(layer);
    }
    control.playerData.currentWorld = "world05";
    control.playerData.currentLevel = 1;
    control.playerData.previousSceneID = c.arrivingFrom;
    control.playerData.CurrentLevelMemory().killedMonsters = {"Wolf_4x4"};
    generator->GenerateLevel();
    engine.Frame(platform::GameClock::kFixedStepMicros);  // killed copies go at the frame's end
    EXPECT_EQ(Layer(GridManager::INDEX_OBJECTS).childCount(), c.objects);
    EXPECT_EQ(Layer(GridManager::INDEX_MONSTERS).childCount(), c.monsters);
    EXPECT_EQ(PlayerCell(), c.player);
  }
  platform::Files::SetAssetsFolder(shipped);
}

// A damaged record may bring a life no living player has: the player would stand frozen for
// good (no step moves a dead player, no blow ends him). The level starts at full life instead;
// a life the game itself leaves is kept.
TEST_F(LevelGeneratorTest, ALifeNoLivingPlayerHasStartsTheLevelAtFullLife) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float life;
    std::int32_t maxLife;
    float startsWith;
    const char* logged;  // "" for none
  } cases[] = {
      {-3.0f, 3, 3.0f, "-3"},  // the sign bit of 3 flipped
      {0.0f, 3, 3.0f, "0"},   {nan, 3, 3.0f, "nan"}, {inf, 3, 3.0f, "inf"}, {12.0f, 3, 3.0f, "12"},
      {-1.0f, 0, 1.0f, "-1"}, {2.25f, 3, 2.25f, ""}, {3.0f, 3, 3.0f, ""},
  };
  GameControl& control = AddGameControl();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.life) + " of " + std::to_string(c.maxLife));
    control.playerData.currentLife = c.life;
    control.playerData.maxLife = c.maxLife;
    Log::Clear();
    generator->GenerateLevel();
    EXPECT_EQ(control.playerData.currentLife, c.startsWith);
    EXPECT_EQ(control.playerData.maxLife, c.maxLife);
    if (*c.logged == '\0') {
      EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
    } else {
      EXPECT_TRUE(Log::Contains("The record's life of " + std::string(c.logged) +
                                " is no life to start a level with; the player starts with " +
                                (c.maxLife > 0 ? std::to_string(c.maxLife) : "1")));
    }
  }
}

TEST_F(LevelGeneratorTest, WithoutAnyLevelFileNothingIsBuiltAndNothingMoves) {
  testing::ScratchFolder assets("no-levels");
  const std::string shipped = platform::Files::AssetsFolder();
  platform::Files::SetAssetsFolder(assets.string());
  GameControl& control = AddGameControl();
  control.playerData.currentWorld = "nowhere";
  player().transform.position = {3.0f, 4.0f, 0.0f};
  generator->GenerateLevel();
  platform::Files::SetAssetsFolder(shipped);
  EXPECT_EQ(Tiles(GridManager::INDEX_GROUND).tileCount(), 0u);
  EXPECT_EQ(player().transform.position, (Vec3{3.0f, 4.0f, 0.0f}));
  EXPECT_EQ(camera->object().WorldPosition(), (Vec3{0.0f, 0.0f, -10.0f}));
  EXPECT_EQ(control.playerData.currentWorld, "nowhere");
  EXPECT_TRUE(Log::Contains("Level definition failed"));
}

TEST_F(LevelGeneratorTest, LoadLevelBuildsAShippedLevelButLeavesThePlayerAlone) {
  player().transform.position = {3.0f, 4.0f, 0.0f};
  ASSERT_TRUE(LevelGenerator::LoadLevel(
      "world00", 2, *grid, generator->obstacles, generator->grounds, generator->decors,
      generator->backgrounds, *generator->itemTemplate, *generator->monsterTemplate,
      *generator->npcTemplate, *generator->doorTemplate));
  EXPECT_GT(Tiles(GridManager::INDEX_GROUND).tileCount(), 100u);
  EXPECT_GT(Tiles(GridManager::INDEX_BACKGROUND).tileCount(), 100u);
  EXPECT_EQ(Layer(GridManager::INDEX_OBJECTS).childCount(), 3u);   // two doors and arrows
  EXPECT_EQ(Layer(GridManager::INDEX_MONSTERS).childCount(), 1u);  // the wolf, alone
  EXPECT_NE(camera->object().WorldPosition(), (Vec3{0.0f, 0.0f, -10.0f}));
  EXPECT_EQ(player().transform.position, (Vec3{3.0f, 4.0f, 0.0f}));
  EXPECT_FALSE(LevelGenerator::LoadLevel(
      "world00", 99, *grid, generator->obstacles, generator->grounds, generator->decors,
      generator->backgrounds, *generator->itemTemplate, *generator->monsterTemplate,
      *generator->npcTemplate, *generator->doorTemplate));
}

TEST_F(LevelGeneratorTest, GoingThroughADoorMakesItsLevelCurrent) {
  GameControl& control = AddGameControl();
  PlayerData& record = control.playerData;
  ASSERT_TRUE(LevelGenerator::AssignWorldAndLevel("Levels/world01_0002.json"));
  EXPECT_EQ(record.currentWorld, "world01");
  EXPECT_EQ(record.currentLevel, 2);
  EXPECT_TRUE(record.visitedLevels.contains("world01_0002"));
  EXPECT_EQ(record.achievements.levels, 0);  // made current, not yet explored
  EXPECT_EQ(generator->worldName, "world01_0002");
  EXPECT_EQ(LevelGenerator::GetWorldFileName(), "world01_0002");
  EXPECT_EQ(LevelGenerator::GetWorldName(), "world01");
  EXPECT_EQ(LevelGenerator::GetLevelNumber(), 2);

  record.visitedLevels["world00_0003"].openDoors = {"Door_x"};
  ASSERT_TRUE(LevelGenerator::AssignWorldAndLevel("world00_0003"));  // no folder, no extension
  EXPECT_EQ(record.visitedLevels["world00_0003"].openDoors,
            std::vector<std::string>{"Door_x"});  // a memory that exists is kept
  ASSERT_TRUE(LevelGenerator::AssignWorldAndLevel("C:\\Levels\\my_world_12.json"));
  EXPECT_EQ(record.currentWorld, "my_world");
  EXPECT_EQ(record.currentLevel, 12);
  // Only what follows the last separator counts: no folder part ever reaches a file path.
  ASSERT_TRUE(LevelGenerator::AssignWorldAndLevel("../../Levels/world02_0007.json"));
  EXPECT_EQ(record.currentWorld, "world02");
  EXPECT_EQ(record.currentLevel, 7);
  ASSERT_TRUE(LevelGenerator::AssignWorldAndLevel("C:\\Levels\\my_world_12.json"));

  const PlayerData before = record;
  for (const char* bad : {"world00", "world00_", "world00_two", "_0002", "Levels/x_1/y.json",
                          "a/.._0001", "a/b..c_0001.json", "a:b_0001"}) {
    Log::Clear();
    EXPECT_FALSE(LevelGenerator::AssignWorldAndLevel(bad)) << bad;
    EXPECT_EQ(Log::Lines().size(), 1u) << bad;
  }
  EXPECT_EQ(record, before);
  EXPECT_EQ(generator->worldName, "my_world_0012");
}

}  // namespace
}  // namespace quillmoor
