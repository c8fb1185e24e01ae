#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/drawable.hpp"
#include "engine/engine.hpp"
#include "engine/image.hpp"
#include "engine/resources.hpp"
#include "engine/tilemap.hpp"
#include "entities/grid_manager.hpp"
#include "entities/interactible.hpp"
#include "entities/level_generator.hpp"
#include "entities/player_movement.hpp"
#include "game/game_control.hpp"
#include "scenes/scene_chain.hpp"
#include "support/scratch_folder.hpp"
#include "ui/dialog_helper.hpp"

namespace quillmoor::testing {

// The real level scene as the editor opens it (nothing generated), with ground over 8 x 6
// cells, over scratch pictures: sheets whose frame i starts at x = 32 i, so the frame shown can
// be read from the renderer.
class EntityScene : public ::testing::Test {
 protected:
  using Object = platform::Object;
  using Cell = platform::Cell;

  void SetUp() override {
    ForgetSaveFile();  // every test starts a new game
    RegisterGameScenes(engine);
    engine.LoadSceneNow(SceneNames::kStartup2);
    previousAssets = platform::Files::AssetsFolder();
    Sheet("Objects/Chest", 4);
    Sheet("Objects/Lamp", 4);
    Sheet("Objects/Door", 3);
    Sheet("Attacks/Cloud", 5);
    Sheet("Items/generic_key", 1);
    Sheet("Attacks/projectile_arrow1", 1);
    // The levels the tests' doors lead to: a door goes only to a level whose file is there.
    for (const char* level : {"world00_0002", "world00_0003", "world00_0004"}) {
      folder.Write(std::string("Levels/") + level + ".json", "{}");
    }
    Rebuild();
  }
  void TearDown() override {
    platform::Files::SetAssetsFolder(previousAssets);
    platform::Resources::ClearCache();
    ForgetSaveFile();  // what a door saved must not start the next test's game
  }
  static void ForgetSaveFile() {
    std::error_code ignored;
    std::filesystem::remove(GameControl::SaveFilePath(), ignored);
    std::filesystem::remove(GameControl::BackupFilePath(), ignored);
  }

  // Builds the level scene again, as entering the level again does; the record stays.
  void Rebuild() {
    platform::Files::SetAssetsFolder(previousAssets);
    platform::Resources::ClearCache();
    engine.LoadSceneNow(SceneNames::kLevelEditor);
    Step();
    platform::Files::SetAssetsFolder(folder.string());
    platform::Resources::ClearCache();
    grid = engine.FindFirst<platform::Grid>();
    controller = engine.FindFirst<PlayerMovement>();
    auto tile = std::make_shared<const platform::Tile>(platform::Tile{"Grass", {}});
    auto* ground =
        grid->object().child(GridManager::INDEX_GROUND)->GetComponent<platform::Tilemap>();
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 6; ++y) ground->SetTile({x, y, 0}, tile);
    controller->object().SetWorldPosition(controller->CellPosition({1, 1}));
    DialogHelper::ClearRequests();
    platform::Log::Clear();
  }

  // A sheet of `frames` opaque 32 x 32 frames side by side.
  void Sheet(const std::string& path, int frames) {
    const auto png = folder / (path + ".png");
    std::filesystem::create_directories(png.parent_path());
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(32 * frames * 32 * 4), 255);
    ASSERT_TRUE(platform::Image::SavePng(png.string(), 32 * frames, 32, rgba));
    std::string json = "{\"frames\": [";
    for (int i = 0; i < frames; ++i) {
      json += std::string(i ? "," : "") + "{\"filename\": \"f" + std::to_string(i) +
              "\", \"frame\": {\"x\": " + std::to_string(32 * i) +
              ", \"y\": 0, \"w\": 32, \"h\": 32}}";
    }
    ASSERT_TRUE(platform::Files::WriteAllText((folder / (path + ".json")).string(), json + "]}"));
  }

  // An object of kind T on the objects layer, standing in the middle of `cell`.
  template <class T>
  T& Add(const std::string& objectID, Cell cell) {
    Object& o = grid->object().child(GridManager::INDEX_OBJECTS)->AddChild(objectID);
    o.AddComponent<platform::SpriteRenderer>();
    auto& part = o.AddComponent<T>();
    part.objectID = objectID;
    part.gridPosition = TilePlot(cell.x, cell.y);
    o.SetWorldPosition(LevelGenerator::SetPositionOnGridScaled(*grid, cell));
    return part;
  }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine.Frame(platform::GameClock::kFixedStepMicros);
  }
  void Wait(float seconds) { Step(static_cast<int>(seconds / 0.02f + 0.5f)); }

  // The frame an object shows: its index in the sheet, or -1 for none.
  static int Frame(const Interactible& thing) {
    const auto* r = thing.object().GetComponent<platform::SpriteRenderer>();
    return r && r->sprite.valid() ? r->sprite.rect.x / 32 : -1;
  }
  static PlayerData& Record() { return GameControl::control->playerData; }
  static LevelMemory& Memory() { return Record().CurrentLevelMemory(); }
  static int Count(const std::vector<std::string>& list, const std::string& text) {
    return static_cast<int>(std::count(list.begin(), list.end(), text));
  }

  platform::Engine engine;
  platform::Grid* grid = nullptr;
  PlayerMovement* controller = nullptr;
  std::string previousAssets;
  ScratchFolder folder{"entities"};
};

}  // namespace quillmoor::testing
