// What one tap asks the grid manager, with N doors in the level: the lookups of the player
// controller (a monster, a clickable object, a character within one cell, a free cell beside the
// target, an object on the cell itself). `one_cell`: every door stands on the same cell, the one
// tapped; `spread`: the doors stand on cells of their own over a square, the tapped cell among
// them. The level is the editor's (the game's own layers, grid manager and player); nothing is
// drawn.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/log.hpp"
#include "engine/engine.hpp"
#include "engine/tilemap.hpp"
#include "entities/door.hpp"
#include "entities/grid_manager.hpp"
#include "entities/level_generator.hpp"
#include "game/scene_names.hpp"
#include "level/tile_plot.hpp"
#include "scenes/scene_chain.hpp"

namespace {

using namespace quillmoor;
using platform::Cell;

struct Level {
  platform::Engine engine;
  GridManager* manager = nullptr;
  platform::Object* player = nullptr;
  Cell tapped{};
};

// N doors to another level, on one cell or spread over a square; ground everywhere around.
std::unique_ptr<Level> LevelWithDoors(int doors, bool oneCell) {
  auto level = std::make_unique<Level>();
  RegisterGameScenes(level->engine);
  level->engine.LoadSceneNow(SceneNames::kLevelEditor);
  platform::Log::Clear();
  auto* generator = level->engine.FindFirst<LevelGenerator>();
  platform::Object& gridObject = generator->object();
  const auto& grid = *gridObject.GetComponent<platform::Grid>();
  const int side = oneCell ? 8 : static_cast<int>(std::ceil(std::sqrt(doors))) + 4;
  std::vector<Cell> cells;
  for (int x = 0; x < side; ++x) {
    for (int y = 0; y < side; ++y) cells.push_back({x, y, 0});
  }
  TilePlot::SetAllTileTypesDictionary();
  auto tile = std::make_shared<const platform::Tile>(platform::Tile{"ground", {}});
  gridObject.child(GridManager::INDEX_GROUND)
      ->GetComponent<platform::Tilemap>()
      ->SetTiles(cells, std::vector<std::shared_ptr<const platform::Tile>>(cells.size(), tile));
  platform::Object& holder = *gridObject.child(GridManager::INDEX_OBJECTS);
  const int row = side - 4;
  for (int i = 0; i < doors; ++i) {
    const Cell cell = oneCell ? Cell{4, 4, 0} : Cell{2 + i % row, 2 + i / row, 0};
    platform::Object& o = holder.AddChild("DoorTo");
    o.SetWorldPosition(LevelGenerator::SetPositionOnGridScaled(grid, cell));
    auto& door = o.AddComponent<Door>();
    door.nextSceneID = "world00_0002";
    door.isInteractible = true;
  }
  level->tapped = oneCell ? Cell{4, 4, 0} : Cell{2 + (doors / 2) % row, 2 + (doors / 2) / row, 0};
  level->player = generator->player.get();
  level->player->SetWorldPosition(LevelGenerator::SetPositionOnGridScaled(grid, {0, 0, 0}));
  level->manager = gridObject.GetComponent<GridManager>();
  level->manager->Prepare();
  return level;
}

void TapLookups(benchmark::State& state, bool oneCell) {
  const auto level = LevelWithDoors(static_cast<int>(state.range(0)), oneCell);
  const GridManager& manager = *level->manager;
  const Cell n = level->tapped;
  for (auto _ : state) {
    benchmark::DoNotOptimize(manager.ContainsMonster(n, 1));
    benchmark::DoNotOptimize(manager.ContainsObject(n, 1, true));
    benchmark::DoNotOptimize(manager.ContainsNPC(n, 1));
    benchmark::DoNotOptimize(manager.GetNextFreeTileFrom(n, *level->player));
    benchmark::DoNotOptimize(manager.ContainsObject(n, 0, false));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_TapLookups_one_cell(benchmark::State& state) {
  TapLookups(state, true);
}
void BM_TapLookups_spread(benchmark::State& state) {
  TapLookups(state, false);
}
BENCHMARK(BM_TapLookups_one_cell)->Arg(10)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TapLookups_spread)->Arg(10)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
