// Entering a level: reading its file and building it into the Level scene, for the shipped
// level 1 and for a 128 x 128 level as large as a level file is expected to get; and the
// headless frame once the level stands, drawing included.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/game_control.hpp"
#include "level/level_definition.hpp"
#include "platform/backend.hpp"
#include "platform/engine.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "scenes/scene_chain.hpp"

namespace {

namespace fs = std::filesystem;
using namespace quillmoor;

// A cell record of a level file.
std::string Cell(int x, int y, int type) {
  return "{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + ", \"type\": \"" +
         std::to_string(type) + "\"}";
}

// The shipped assets with a 128 x 128 level "bench_0001" added: grass everywhere, a quarter of
// it decorated, one cell in seven an obstacle, and hundreds of objects, doors and characters.
// Removed when the benchmarks end.
fs::path ScratchFolder() {
  return fs::temp_directory_path() / ("quillmoor-bench-" + std::to_string(::getpid()));
}

std::string LargeLevelAssets() {
  static const std::string folder = [] {
    const fs::path root = ScratchFolder();
    fs::remove_all(root);
    fs::copy(QUILLMOOR_DEFAULT_ASSETS, root, fs::copy_options::recursive);
    std::ofstream out(root / "Levels" / "bench_0001.json");
    unsigned seed = 7;
    auto next = [&seed](unsigned n) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) % n;
    };
    std::string tiles, decors, obstacles, items, doors, monsters, npcs;
    for (int x = 0; x < 128; ++x) {
      for (int y = 0; y < 128; ++y) {
        tiles += (tiles.empty() ? "" : ",\n") + Cell(x, y, 1 + static_cast<int>(next(3)));
        if (next(4) == 0) decors += (decors.empty() ? "" : ",\n") + Cell(x, y, 205);
        if (next(7) == 0) obstacles += (obstacles.empty() ? "" : ",\n") + Cell(x, y, 106);
      }
    }
    for (int i = 0; i < 200; ++i) {
      const std::string at =
          "{\"x\": " + std::to_string(next(128)) + ", \"y\": " + std::to_string(next(128)) + "}";
      const std::string sep = i == 0 ? "" : ",\n";
      items += sep + "{\"position\": " + at + ", \"isInteractible\": true}";
      doors += sep + "{\"position\": " + at + ", \"nextSceneID\": \"bench_0001\", " +
               "\"fromSceneID\": \"bench_0001\", \"objectID\": \"Door\"}";
      monsters += sep + "{\"characterID\": \"Wolf\", \"pathToFollow\": [" + at + ", " + at + "]}";
      npcs += sep + "{\"characterID\": \"Granny\", \"pathToFollow\": [" + at + "]}";
    }
    out << "{\"tiles\": [" << tiles << "],\n\"decors\": [" << decors << "],\n\"obstacles\": ["
        << obstacles << "],\n\"backgroundMin\": {\"x\": -40, \"y\": -40, \"type\": \"301\"},\n"
        << "\"backgroundMax\": {\"x\": 167, \"y\": 167},\n\"items\": [" << items
        << "],\n\"doors\": [" << doors << "],\n\"monsters\": [" << monsters << "],\n\"npcs\": ["
        << npcs << "]}\n";
    std::atexit([] { fs::remove_all(ScratchFolder()); });
    return root.string();
  }();
  return folder;
}

// A game that has started up, its record pointing at the level to enter.
struct Game {
  explicit Game(platform::Backend* backend, const std::string& world) : engine(backend) {
    platform::Log::SetEcho(false);
    platform::Files::SetAssetsFolder(LargeLevelAssets());
    RegisterGameScenes(engine);
    engine.LoadSceneNow(SceneNames::kStartup2);
    GameControl::Record().currentWorld = world;
  }
  ~Game() { platform::Files::SetAssetsFolder(QUILLMOOR_DEFAULT_ASSETS); }
  void Enter() {
    engine.LoadSceneNow(SceneNames::kLevel);
    engine.FixedStep();  // the level generator starts and builds
  }
  platform::Engine engine;
};

const char* WorldOf(const benchmark::State& state) {
  return state.range(0) == 128 ? "bench" : "world00";
}

void BM_ReadLevelFile(benchmark::State& state) {
  const std::string file = LargeLevelAssets() + "/Levels/" + WorldOf(state) + "_0001.json";
  for (auto _ : state) benchmark::DoNotOptimize(LevelDefinition::LoadGameData(file));
}
BENCHMARK(BM_ReadLevelFile)->Arg(22)->Arg(128)->Unit(benchmark::kMillisecond);

// Reading the file, building the scene, filling the layers, creating every entity, placing the
// camera and the player: what entering a level through a door costs.
void BM_BuildLevel(benchmark::State& state) {
  Game game(nullptr, WorldOf(state));
  for (auto _ : state) game.Enter();
  state.counters["tiles"] = static_cast<double>(state.range(0) * state.range(0));
}
BENCHMARK(BM_BuildLevel)->Arg(22)->Arg(128)->Unit(benchmark::kMillisecond);

// One headless frame of a standing level at 1280 x 720: fixed steps, timed calls and drawing.
void BM_HeadlessLevelFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  auto backend = platform::CreateHeadlessBackend({});
  if (!backend) {
    state.SkipWithError("no headless screen");
    return;
  }
  Game game(backend.get(), WorldOf(state));
  game.Enter();
  for (auto _ : state) game.engine.Frame(backend->NextFrameMicros());
}
BENCHMARK(BM_HeadlessLevelFrame)->Arg(22)->Arg(128)->Unit(benchmark::kMillisecond);

}  // namespace
