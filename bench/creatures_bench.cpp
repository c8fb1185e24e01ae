// A level alive with creatures: 200 monsters walking their patrols and 50 projectiles in flight
// over a 64 x 64 level, the player out of every monster's sight. One fixed step (every
// FixedUpdate: the monsters' detection and glide, the projectiles' flight and obstacle test),
// and one whole frame without drawing (that step, then the timed calls and tasks: every
// character's animation).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/engine.hpp"
#include "entities/grid_manager.hpp"
#include "entities/level_generator.hpp"
#include "entities/monster.hpp"
#include "entities/player_movement.hpp"
#include "entities/projectile.hpp"
#include "game/game_control.hpp"
#include "scenes/scene_chain.hpp"

namespace {

namespace fs = std::filesystem;
using namespace quillmoor;

constexpr int kSide = 64;         // cells
constexpr int kMonsters = 200;    // patrolling
constexpr int kProjectiles = 50;  // in flight

fs::path ScratchFolder() {
  return fs::temp_directory_path() / ("quillmoor-creatures-bench-" + std::to_string(::getpid()));
}

std::string At(int x, int y) {
  return "{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}";
}

std::string Tile(int x, int y, const char* type) {
  return "{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + ", \"type\": \"" +
         type + "\"}";
}

// The shipped assets with the level "creatures_0001": grass, a wall along the top row, the
// arrival door in the lower-left corner and 200 wolves on routes of four cells, none of them
// within sight of the door. Removed when the benchmarks end.
std::string CreatureAssets() {
  static const std::string folder = [] {
    const fs::path root = ScratchFolder();
    fs::remove_all(root);
    fs::copy(QUILLMOOR_DEFAULT_ASSETS, root, fs::copy_options::recursive);
    std::string tiles, obstacles, monsters;
    for (int x = 0; x < kSide; ++x) {
      for (int y = 0; y < kSide; ++y) {
        tiles += (tiles.empty() ? "" : ",\n") + Tile(x, y, "1");
      }
      obstacles += (obstacles.empty() ? "" : ",\n") + Tile(x, kSide - 1, "104");  // a wall
    }
    for (int i = 0; i < kMonsters; ++i) {
      // Twenty columns of ten, from (8, 8) on: far from the player at (1, 1).
      const int x = 8 + (i % 20) * 3, y = 8 + (i / 20) * 5;
      monsters += std::string(i == 0 ? "" : ",\n") +
                  "{\"characterID\": \"Wolf\", \"characterType\": \"Monsters\", "
                  "\"pathToFollow\": [" +
                  At(x, y) + ", " + At(x + 1, y) + ", " + At(x + 1, y + 1) + ", " + At(x, y + 1) +
                  "]}";
    }
    std::ofstream(root / "Levels" / "creatures_0001.json")
        << "{\"tiles\": [" << tiles << "],\n\"obstacles\": [" << obstacles << "],\n"
        << "\"doors\": [{\"position\": " << At(1, 1)
        << ", \"objectID\": \"\", \"isInteractible\": false}],\n"
        << "\"monsters\": [" << monsters << "]}\n";
    std::atexit([] { fs::remove_all(ScratchFolder()); });
    return root.string();
  }();
  return folder;
}

// The level entered, its creatures started, and kProjectiles shots crossing it.
struct Level {
  Level() {
    platform::Log::SetEcho(false);
    platform::Files::SetAssetsFolder(CreatureAssets());
    RegisterGameScenes(engine);
    engine.LoadSceneNow(SceneNames::kStartup2);
    GameControl::Record().currentWorld = "creatures";
    engine.LoadSceneNow(SceneNames::kLevel);
    engine.Frame(platform::GameClock::kFixedStepMicros);  // built, and every creature started
    grid = engine.FindFirst<platform::Grid>();
    player = engine.FindFirst<PlayerMovement>();
    // The camera glides from where the level starts it to the player; the shots go where it
    // then looks.
    const platform::Camera& camera = *engine.mainCamera();
    for (int frame = 0; frame < 1000; ++frame) {
      const platform::Vec3 before = camera.object().WorldPosition();
      engine.Frame(platform::GameClock::kFixedStepMicros);
      const platform::Vec3 after = camera.object().WorldPosition();
      if (before.x == after.x && before.y == after.y) break;
    }
    Refill();
  }
  ~Level() { platform::Files::SetAssetsFolder(QUILLMOOR_DEFAULT_ASSETS); }

  int Flying() const {
    int n = 0;
    const platform::Object* layer = player->object().parent();
    for (std::size_t i = 0; i < layer->childCount(); ++i) {
      const platform::Object& o = *layer->child(i);
      if (!o.destroying() && o.GetComponent<Projectile>()) ++n;
    }
    return n;
  }
  // Shots from a block of cells beside the player toward marks further on, all inside the
  // camera's view (a shot that leaves it is gone), slow enough to stay in flight for thousands
  // of steps (their speed changes nothing of what a step costs).
  void Refill() {
    engine.Frame(0);  // the shots that are gone are freed
    platform::Object& layer = *player->object().parent();
    for (int n = Flying(); n < kProjectiles; ++n) {
      const platform::Cell from{2 + n % 10, 2 + n / 10, 0}, to{14 + n % 10, 9 + n / 10, 0};
      platform::Object& mark = layer.AddChild("Mark");
      mark.SetWorldPosition(LevelGenerator::SetPositionOnGridScaled(*grid, to));
      platform::Object& shot = engine.Instantiate(*player->projectileTemplate, &layer, {});
      const platform::Vec3 start = LevelGenerator::SetPositionOnGridScaled(*grid, from);
      shot.SetWorldPosition(start);
      auto& projectile = *shot.GetComponent<Projectile>();
      projectile.baseSpeed = 0.5f;
      projectile.Launch("projectile_arrow1", start, mark, 1.0f, 1.0f);
    }
  }
  int Patrolling() {
    int n = 0;
    const platform::Object& layer = *grid->object().child(GridManager::INDEX_MONSTERS);
    for (std::size_t i = 0; i < layer.childCount(); ++i) {
      const auto* monster = layer.child(i)->GetComponent<Monster>();
      if (monster && std::string(monster->StateName()) == "patrol") ++n;
    }
    return n;
  }

  platform::Engine engine;
  platform::Grid* grid = nullptr;
  PlayerMovement* player = nullptr;
};

void Check(benchmark::State& state, Level& level) {
  if (level.Patrolling() != kMonsters || level.Flying() != kProjectiles) {
    state.SkipWithError("the level does not hold 200 patrolling monsters and 50 shots");
  }
}

// One fixed step: every monster's detection and glide, every projectile's flight.
void BM_CreaturesFixedStep(benchmark::State& state) {
  Level level;
  Check(state, level);
  int steps = 0;
  for (auto _ : state) {
    level.engine.FixedStep();
    if (++steps % 100 == 0) {
      state.PauseTiming();
      level.Refill();
      state.ResumeTiming();
    }
  }
  Check(state, level);
  state.counters["monsters"] = kMonsters;
  state.counters["projectiles"] = kProjectiles;
}
BENCHMARK(BM_CreaturesFixedStep)->Unit(benchmark::kMicrosecond);

// One frame of one step without drawing: the step, then the animation tasks and timed calls.
void BM_CreaturesFrame(benchmark::State& state) {
  Level level;
  Check(state, level);
  int frames = 0;
  for (auto _ : state) {
    level.engine.Frame(platform::GameClock::kFixedStepMicros);
    if (++frames % 100 == 0) {
      state.PauseTiming();
      level.Refill();
      state.ResumeTiming();
    }
  }
  Check(state, level);
}
BENCHMARK(BM_CreaturesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
