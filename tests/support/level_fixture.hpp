#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/log.hpp"
#include "engine/camera.hpp"
#include "engine/drawable.hpp"
#include "engine/engine.hpp"
#include "entities/door.hpp"
#include "entities/grid_manager.hpp"
#include "entities/interactible.hpp"
#include "entities/level_generator.hpp"
#include "entities/monster.hpp"
#include "entities/non_player_character.hpp"
#include "scenes/scene_chain.hpp"

namespace quillmoor::testing {

// The game's own level scene as the editor opens it (the "LevelEditor" scene: the grid with its
// layers, generator and grid manager, the player in its slot, the interface and the inactive
// templates, and no level file read), with palettes of every tile type in place of the tile
// sheet's, so that any tile number of a level record has its tile.
class LevelFixture : public ::testing::Test {
 protected:
  using Cell = platform::Cell;
  using Object = platform::Object;

  void SetUp() override {
    RegisterGameScenes(engine);
    engine.LoadSceneNow(SceneNames::kLevelEditor);
    platform::Log::Clear();
    camera = engine.FindFirst<platform::Camera>();
    generator = engine.FindFirst<LevelGenerator>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(generator, nullptr);
    gridObject = &generator->object();
    grid = gridObject->GetComponent<platform::Grid>();
    manager = gridObject->GetComponent<GridManager>();
    TilePlot::SetAllTileTypesDictionary();
    for (TilePalette* palette : {&generator->grounds, &generator->obstacles, &generator->decors,
                                 &generator->backgrounds}) {
      palette->clear();
    }
    for (const auto& [number, name] : TilePlot::tileTypes) {
      auto tile = std::make_shared<const platform::Tile>(platform::Tile{name, {}});
      TilePalette& palette = number < 100   ? generator->grounds
                             : number < 200 ? generator->obstacles
                             : number < 300 ? generator->decors
                                            : generator->backgrounds;
      palette.push_back(tile);
    }
    manager->Prepare();
  }

  Object& Layer(int index) { return *gridObject->child(static_cast<std::size_t>(index)); }
  platform::Tilemap& Tiles(int index) { return *Layer(index).GetComponent<platform::Tilemap>(); }
  Object& player() { return *generator->player; }
  platform::Cell CellOf(const Object& o) const { return grid->WorldToCell(o.WorldPosition()); }

  // Ground on every cell of the box, as one batch.
  void Ground(int x0, int y0, int x1, int y1) {
    std::vector<Cell> cells;
    for (int x = x0; x <= x1; ++x) {
      for (int y = y0; y <= y1; ++y) cells.push_back({x, y, 0});
    }
    Tiles(GridManager::INDEX_GROUND)
        .SetTiles(cells, std::vector<std::shared_ptr<const platform::Tile>>(
                             cells.size(), generator->grounds.front()));
  }
  // Takes every child out of a layer at once (destroying would wait for the frame's end).
  void EmptyLayer(int index) {
    if (!removed) {
      removed = &engine.CreateObject("Removed");
      removed->SetActive(false);
    }
    while (Layer(index).childCount() > 0) Layer(index).child(0)->SetParent(*removed);
  }
  void Obstacle(Cell cell) {
    Tiles(GridManager::INDEX_OBSTACLES).SetTile(cell, generator->obstacles.front());
  }

  // An entity of kind T standing on `cell` of a layer, placed as the generator places it.
  template <class T>
  T& Add(int layerIndex, Cell cell, const std::string& name = "thing") {
    Object& o = Layer(layerIndex).AddChild(name);
    o.SetWorldPosition(LevelGenerator::SetPositionOnGridScaled(*grid, cell));
    return o.AddComponent<T>();
  }
  Monster& AddMonster(Cell cell) { return Add<Monster>(GridManager::INDEX_MONSTERS, cell); }
  NonPlayerCharacter& AddNpc(Cell cell) {
    return Add<NonPlayerCharacter>(GridManager::INDEX_NPC, cell);
  }
  Interactible& AddObject(Cell cell, bool clickable = true) {
    auto& thing = Add<Interactible>(GridManager::INDEX_OBJECTS, cell);
    thing.isInteractible = clickable;
    return thing;
  }
  Door& AddDoor(Cell cell, const std::string& next, const std::string& from = "") {
    auto& door = Add<Door>(GridManager::INDEX_OBJECTS, cell, "Door");
    door.nextSceneID = next;
    door.fromSceneID = from;
    return door;
  }

  platform::Engine engine;
  Object* removed = nullptr;
  platform::Camera* camera = nullptr;
  Object* gridObject = nullptr;
  platform::Grid* grid = nullptr;
  LevelGenerator* generator = nullptr;
  GridManager* manager = nullptr;
};

}  // namespace quillmoor::testing
