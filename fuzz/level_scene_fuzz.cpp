// libFuzzer target for the whole level scene: the input is a level file. It is put where the
// game finds the first level, the game's own "Level" scene is built from it through the record,
// and four fixed steps run. Nothing it holds may crash the game, hang it or make it allocate
// without bound (AddressSanitizer and UndefinedBehaviorSanitizer watch; -rss_limit_mb and
// -timeout bound the rest). The game's shipped pictures and texts stay in place: only the
// levels folder is the fuzzer's.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "game/game_control.hpp"
#include "game/scene_names.hpp"
#include "platform/engine.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "scenes/scene_chain.hpp"

namespace {

namespace fs = std::filesystem;
using namespace quillmoor;

constexpr std::int64_t kStepMicros = 20'000;  // one fixed step a frame
constexpr int kSteps = 4;

struct Game {
  fs::path levelFile;
  std::unique_ptr<platform::Engine> engine;
};

// An assets folder of links to the shipped one, but with a levels folder of its own.
fs::path MakeAssets(const fs::path& folder) {
  const fs::path shipped = QUILLMOOR_DEFAULT_ASSETS;
  fs::create_directories(folder / "Levels");
  for (const auto& entry : fs::directory_iterator(shipped)) {
    if (entry.path().filename() == "Levels") continue;
    std::error_code ignored;
    fs::create_symlink(entry.path(), folder / entry.path().filename(), ignored);
  }
  return folder;
}

Game& TheGame() {
  static Game game = [] {
    Game g;
    const fs::path scratch =
        fs::temp_directory_path() / ("quillmoor-level-fuzz-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    platform::Files::SetAssetsFolder(MakeAssets(scratch / "assets").string());
    platform::Files::SetPersistentDataPath((scratch / "data").string());
    g.levelFile = scratch / "assets" / "Levels" / "world00_0001.json";
    g.engine = std::make_unique<platform::Engine>();
    RegisterGameScenes(*g.engine);
    g.engine->LoadSceneNow(SceneNames::kStartup2);
    if (!GameControl::control) {
      std::fprintf(stderr, "level_scene_fuzz: no game control after start-up\n");
      std::abort();
    }
    return g;
  }();
  return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Game& game = TheGame();
  {
    std::ofstream out(game.levelFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // A new game's record each time: what one input's doors did must not carry over.
  GameControl::control->playerData = PlayerData{};
  game.engine->LoadSceneNow(SceneNames::kLevel);
  for (int i = 0; i < kSteps; ++i) game.engine->Frame(kStepMicros);
  platform::Log::Clear();
  return 0;
}
