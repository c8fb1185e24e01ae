// libFuzzer target for the whole level scene: the input is a level file. It stands in for the
// first level of "world00" in an assets folder of its own (the shipped art, sounds, texts and the
// other levels beside it), a new game's record starts the "Level" scene on the headless backend,
// and four fixed steps run in two drawn frames. Whatever the file holds, the scene must be built or
// refused without a crash, a hang or a huge allocation (AddressSanitizer and
// UndefinedBehaviorSanitizer watch), and the game must still run after it.
//
// Every input gets a new engine and an empty data folder, so no input depends on the ones before
// it: what the level saves is thrown away.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/random.hpp"
#include "engine/engine.hpp"
#include "engine/game_clock.hpp"
#include "game/game_control.hpp"
#include "game/scene_names.hpp"
#include "platform/backends.hpp"
#include "scenes/scene_chain.hpp"

namespace {

namespace fs = std::filesystem;
using namespace quillmoor;

constexpr int kSteps = 4;

struct Setting {
  fs::path root;   // removed at exit
  fs::path level;  // where the input is written
  fs::path data;   // the per-user folder, emptied before every input
  std::unique_ptr<platform::Backend> backend;
};
Setting* setting = nullptr;

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "level_scene_fuzz: %s\n", what.c_str());
  std::abort();
}

// An assets folder whose every entry is a link to the shipped one, but for "Levels", a folder of
// links to the shipped levels but the first, which each input replaces.
void MakeAssets(const fs::path& shipped, const fs::path& assets) {
  fs::create_directories(assets / "Levels");
  for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
    if (entry.path().filename() == "Levels") continue;
    fs::create_symlink(entry.path(), assets / entry.path().filename());
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "Levels")) {
    if (entry.path().filename() == "world00_0001.json") continue;
    fs::create_symlink(entry.path(), assets / "Levels" / entry.path().filename());
  }
}

void EmptyFolder(const fs::path& folder) {
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
    fs::remove_all(entry.path(), ignored);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string folder = (fs::temp_directory_path() / "quillmoor-level-fuzz-XXXXXX").string();
  if (!mkdtemp(folder.data())) Broken("cannot make a scratch folder");
  setting = new Setting;
  setting->root = folder;
  setting->level = setting->root / "assets" / "Levels" / "world00_0001.json";
  setting->data = setting->root / "data";
  MakeAssets(QUILLMOOR_DEFAULT_ASSETS, setting->root / "assets");
  fs::create_directories(setting->data);
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(setting->root, ignored);
  });

  platform::Files::SetAssetsFolder((setting->root / "assets").string());
  platform::Files::SetPersistentDataPath(setting->data.string());
  // The game's log is quiet while fuzzing; QUILLMOOR_FUZZ_LOG=1 shows it, for a look at what one
  // input did.
  platform::Log::SetEcho(std::getenv("QUILLMOOR_FUZZ_LOG") != nullptr);
  // Kept across inputs: the renderer's textures of the shipped art are loaded once.
  // A small phone screen held sideways: drawing costs the least, and every element is laid out.
  platform::BackendOptions screen;
  screen.width = 640;
  screen.height = 360;
  setting->backend = platform::CreateHeadlessBackend(screen);
  if (!setting->backend) Broken("no headless backend");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream file(setting->level, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file) Broken("cannot write the level file");
  }
  EmptyFolder(setting->data);
  platform::Log::Clear();
  platform::Random::Seed(1);

  platform::Engine engine(setting->backend.get());
  RegisterGameScenes(engine);
  engine.LoadSceneNow(SceneNames::kStartup2);  // the text table and a new game's record
  if (!GameControl::control) Broken("no game control");
  engine.LoadSceneNow(SceneNames::kLevel);
  // The first step alone, in which the level is built, then the other three in one frame: two
  // drawings, the second from what the first left in the renderer's caches.
  engine.Frame(platform::GameClock::kFixedStepMicros);
  engine.Frame((kSteps - 1) * platform::GameClock::kFixedStepMicros);
  // The player is always there, whatever the level did: on a refused level it stands alone.
  if (!GameControl::control || !GameControl::control->playerReference) {
    Broken("the level scene has no player");
  }
  return 0;
}
