// Entering a level: reading its file and building it into the Level scene, for the shipped
// level 1 and for a 128 x 128 level as large as a level file is expected to get; the headless
// frame once the level stands, drawing included; and the frame's logic with many characters.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "level/level_definition.hpp"
#include "platform/backends.hpp"
#include "scenes/scene_chain.hpp"

namespace {

namespace fs = std::filesystem;
using namespace quillmoor;

// A cell record of a level file.
std::string Cell(int x, int y, int type) {
  return "{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + ", \"type\": \"" +
         std::to_string(type) + "\"}";
}

// A monster and a villager of the shipped pictures, walking between two cells.
std::string Monster(const std::string& at, const std::string& next) {
  return "{\"characterID\": \"Wolf\", \"characterType\": \"Monsters\", \"detectionDistance\": 0, "
         "\"pathToFollow\": [" +
         at + ", " + next + "]}";
}
std::string Villager(const std::string& at, const std::string& next) {
  return "{\"characterID\": \"Grandmother\", \"characterType\": \"Characters\", "
         "\"pathToFollow\": [" +
         at + ", " + next + "]}";
}
std::string At(int x, int y) {
  return "{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}";
}

// The shipped assets with levels added, removed when the benchmarks end:
// - "bench_0001", 128 x 128: grass everywhere, a quarter of it decorated, one cell in seven an
//   obstacle, and 200 each of objects, doors, monsters and villagers;
// - "crowdN_0001", 64 x 64 grass, for N = 0, 100, 400 and 1600: N characters, half monsters and
//   half villagers, each walking between its cell and the next;
// - "wideN_0001", 128 x 128 grass, for N = 1600 and 6400: the same characters spread over the
//   whole level, so that the camera sees only some of them;
// - "cellN_0001", 22 x 22 grass, for N = 16 and 5000: N doors on one cell, as a hostile file may
//   pile them (a cell draws only its first few).
fs::path ScratchFolder() {
  return fs::temp_directory_path() / ("quillmoor-bench-" + std::to_string(::getpid()));
}

constexpr int kCrowds[] = {0, 100, 400, 1600};
constexpr int kWideCrowds[] = {1600, 6400};
constexpr int kCrowdedCells[] = {16, 5000};

void WriteCrowd(const fs::path& levels, int count) {
  std::ofstream out(levels / ("crowd" + std::to_string(count) + "_0001.json"));
  std::string tiles, monsters, npcs;
  for (int x = 0; x < 64; ++x) {
    for (int y = 0; y < 64; ++y) tiles += (tiles.empty() ? "" : ",\n") + Cell(x, y, 1);
  }
  // Every other column, from the bottom row up, leaving the top rows for the player.
  for (int i = 0; i < count; ++i) {
    const int x = (i % 32) * 2;
    const int y = i / 32;
    std::string& list = i % 2 == 0 ? monsters : npcs;
    list += (list.empty() ? "" : ",\n") +
            (i % 2 == 0 ? Monster(At(x, y), At(x + 1, y)) : Villager(At(x, y), At(x + 1, y)));
  }
  out << "{\"tiles\": [" << tiles << "],\n\"monsters\": [" << monsters << "],\n\"npcs\": [" << npcs
      << "]}\n";
}

// Every other column of 128, in rows far enough apart that 6,400 fill the first hundred: 1,600
// stand four rows apart over the same ground.
void WriteWideCrowd(const fs::path& levels, int count) {
  std::ofstream out(levels / ("wide" + std::to_string(count) + "_0001.json"));
  std::string tiles, monsters, npcs;
  for (int x = 0; x < 128; ++x) {
    for (int y = 0; y < 128; ++y) tiles += (tiles.empty() ? "" : ",\n") + Cell(x, y, 1);
  }
  const int rowStep = 6400 / count;
  for (int i = 0; i < count; ++i) {
    const int x = (i % 64) * 2;
    const int y = (i / 64) * rowStep;
    std::string& list = i % 2 == 0 ? monsters : npcs;
    list += (list.empty() ? "" : ",\n") +
            (i % 2 == 0 ? Monster(At(x, y), At(x + 1, y)) : Villager(At(x, y), At(x + 1, y)));
  }
  out << "{\"tiles\": [" << tiles << "],\n\"monsters\": [" << monsters << "],\n\"npcs\": [" << npcs
      << "]}\n";
}

void WriteCrowdedCell(const fs::path& levels, int count) {
  std::ofstream out(levels / ("cell" + std::to_string(count) + "_0001.json"));
  std::string tiles, doors;
  for (int x = 0; x < 22; ++x) {
    for (int y = 0; y < 22; ++y) tiles += (tiles.empty() ? "" : ",\n") + Cell(x, y, 1);
  }
  for (int i = 0; i < count; ++i) {
    doors += std::string(doors.empty() ? "" : ",\n") + "{\"position\": " + At(11, 11) +
             ", \"nextSceneID\": \"world00_0002\", \"objectID\": \"Door\"}";
  }
  out << "{\"tiles\": [" << tiles << "],\n\"doors\": [" << doors << "]}\n";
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
      const int x = static_cast<int>(next(127));
      const int y = static_cast<int>(next(128));
      const std::string at = At(x, y);
      const std::string sep = i == 0 ? "" : ",\n";
      items += sep + "{\"position\": " + at + ", \"isInteractible\": true}";
      doors += sep + "{\"position\": " + at + ", \"nextSceneID\": \"bench_0001\", " +
               "\"fromSceneID\": \"bench_0001\", \"objectID\": \"Door\"}";
      monsters += sep + Monster(at, At(x + 1, y));
      npcs += sep + Villager(at, At(x + 1, y));
    }
    out << "{\"tiles\": [" << tiles << "],\n\"decors\": [" << decors << "],\n\"obstacles\": ["
        << obstacles << "],\n\"backgroundMin\": {\"x\": -40, \"y\": -40, \"type\": \"301\"},\n"
        << "\"backgroundMax\": {\"x\": 167, \"y\": 167},\n\"items\": [" << items
        << "],\n\"doors\": [" << doors << "],\n\"monsters\": [" << monsters << "],\n\"npcs\": ["
        << npcs << "]}\n";
    for (const int count : kCrowds) WriteCrowd(root / "Levels", count);
    for (const int count : kWideCrowds) WriteWideCrowd(root / "Levels", count);
    for (const int count : kCrowdedCells) WriteCrowdedCell(root / "Levels", count);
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
  // A log line of a picture or a sprite sheet that could not be read ("Cannot read picture",
  // "...: cannot read the file"), or empty: a frame without its pictures costs less than the
  // player's.
  static std::string MissingPicture() {
    for (const std::string& line : platform::Log::Lines()) {
      std::string lower = line;
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (lower.find("cannot read") != std::string::npos) return line;
    }
    return {};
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

std::string CrowdWorld(const benchmark::State& state) {
  return "crowd" + std::to_string(state.range(0));
}

// One headless frame of a standing level at 1280 x 720: fixed steps, timed calls and drawing,
// every picture present; the 128 x 128 level and the crowds.
void HeadlessFrame(benchmark::State& state, const std::string& world,
                   const platform::BackendOptions& options = {}) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  auto backend = platform::CreateHeadlessBackend(options);
  if (!backend) {
    state.SkipWithError("no headless screen");
    return;
  }
  Game game(backend.get(), world);
  platform::Log::Clear();
  game.Enter();
  if (const std::string missing = Game::MissingPicture(); !missing.empty()) {
    state.SkipWithError(missing.c_str());
    return;
  }
  for (auto _ : state) game.engine.Frame(backend->NextFrameMicros());
}

void BM_HeadlessLevelFrame(benchmark::State& state) {
  HeadlessFrame(state, WorldOf(state));
}
BENCHMARK(BM_HeadlessLevelFrame)->Arg(22)->Arg(128)->Unit(benchmark::kMillisecond);

// A standing frame of each shipped level at 1280 x 720, its player where the level puts it.
void BM_HeadlessShippedLevelFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  auto backend = platform::CreateHeadlessBackend({});
  if (!backend) {
    state.SkipWithError("no headless screen");
    return;
  }
  Game game(backend.get(), "world00");
  GameControl::Record().currentLevel = static_cast<std::int32_t>(state.range(0));
  platform::Log::Clear();
  game.Enter();
  if (const std::string missing = Game::MissingPicture(); !missing.empty()) {
    state.SkipWithError(missing.c_str());
    return;
  }
  for (auto _ : state) game.engine.Frame(backend->NextFrameMicros());
}
BENCHMARK(BM_HeadlessShippedLevelFrame)
    ->ArgName("level")
    ->DenseRange(1, 12)
    ->Unit(benchmark::kMillisecond);

void BM_HeadlessCrowdFrame(benchmark::State& state) {
  HeadlessFrame(state, CrowdWorld(state));
  state.counters["characters"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_HeadlessCrowdFrame)
    ->ArgName("characters")
    ->Arg(0)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond);

// The spread crowds at 640 x 360: what grows with the characters the camera does not see.
void BM_HeadlessWideCrowdFrame(benchmark::State& state) {
  HeadlessFrame(state, "wide" + std::to_string(state.range(0)), {640, 360, "Quillmoor"});
  state.counters["characters"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_HeadlessWideCrowdFrame)
    ->ArgName("characters")
    ->Arg(1600)
    ->Arg(6400)
    ->Unit(benchmark::kMillisecond);

// N doors on one cell: the cell draws its first few, so 5000 cost about what 16 do.
void BM_HeadlessCrowdedCellFrame(benchmark::State& state) {
  HeadlessFrame(state, "cell" + std::to_string(state.range(0)));
  state.counters["doors"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_HeadlessCrowdedCellFrame)
    ->ArgName("doors")
    ->Arg(16)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

// Takes the title screen's pictures off the menu's elements: the plain coloured menu it had
// before, to weigh what the pictures cost.
void PlainMenu(platform::Object& o) {
  if (auto* image = o.GetComponent<platform::UiImage>()) {
    image->sprite = {};
    if (image->color.a <= 0.0f) image->enabled = false;
  }
  if (auto* button = o.GetComponent<platform::Button>()) button->pressedSprite = {};
  if (auto* label = o.GetComponent<platform::Label>()) label->color.a = 1.0f;
  for (std::size_t i = 0; i < o.childCount(); ++i) PlainMenu(*o.child(i));
}

// One headless frame of the main menu, sideways at 1280 x 720 (0) or upright at 390 x 844 (1),
// over its title screen (1) or in plain colours (0), drawn whole as after a tap; `still` (1)
// leaves it as the game does when nothing on it moves, which only compares its draw calls with
// the picture shown.
void BM_HeadlessMenuFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  platform::BackendOptions options;
  if (state.range(0) == 1) options = {390, 844, "Quillmoor"};
  auto backend = platform::CreateHeadlessBackend(options);
  if (!backend) {
    state.SkipWithError("no headless screen");
    return;
  }
  Game game(backend.get(), "world00");
  platform::Log::Clear();
  game.engine.LoadSceneNow(SceneNames::kMainMenu);
  game.engine.Frame(backend->NextFrameMicros());
  if (const std::string missing = Game::MissingPicture(); !missing.empty()) {
    state.SkipWithError(missing.c_str());
    return;
  }
  if (state.range(1) == 0) PlainMenu(game.engine.SceneRoot());
  if (state.range(2) == 1) {
    for (auto _ : state) game.engine.Frame(backend->NextFrameMicros());
    return;
  }
  game.engine.SetDrawing(false);
  for (auto _ : state) {
    game.engine.Frame(backend->NextFrameMicros());
    game.engine.Draw();
  }
}
BENCHMARK(BM_HeadlessMenuFrame)
    ->ArgNames({"upright", "pictures", "still"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The game's logic alone for one frame of 1/60 s (its fixed steps and timed calls, nothing
// drawn), with N characters walking: what a frame costs before any drawing.
void BM_CrowdLogic(benchmark::State& state) {
  Game game(nullptr, CrowdWorld(state));
  platform::Log::Clear();
  game.Enter();
  if (const std::string missing = Game::MissingPicture(); !missing.empty()) {
    state.SkipWithError(missing.c_str());
    return;
  }
  for (auto _ : state) game.engine.Frame(1'000'000 / 60);
  state.counters["characters"] = static_cast<double>(state.range(0));
  state.counters["per_character"] =
      benchmark::Counter(static_cast<double>(std::max<std::int64_t>(state.range(0), 1)) *
                             static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdLogic)
    ->ArgName("characters")
    ->Arg(0)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond);

}  // namespace
