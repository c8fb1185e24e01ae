#pragma once

// What the fuzz targets that run the game share: an assets folder standing for the shipped one
// but for the one file each input replaces, the headless backend, and a fresh engine a new
// game's level runs in.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/random.hpp"
#include "engine/engine.hpp"
#include "engine/game_clock.hpp"
#include "fuzz_support.hpp"
#include "game/game_control.hpp"
#include "game/scene_names.hpp"
#include "platform/backends.hpp"
#include "scenes/scene_chain.hpp"

namespace quillmoor::fuzz {

struct GameSetting {
  std::filesystem::path root;   // removed at exit
  std::filesystem::path input;  // where each input is written, in the assets folder
  std::filesystem::path data;   // the per-user folder, emptied before every input
  std::unique_ptr<platform::Backend> backend;
};

// Links to every entry of `shipped` under `assets`, but for the folders on the way to `input`
// (relative to both), whose entries are linked one by one, and `input` itself, left out.
inline void LinkAssets(const std::filesystem::path& shipped, const std::filesystem::path& assets,
                       const std::filesystem::path& input) {
  namespace fs = std::filesystem;
  fs::create_directories(assets);
  const fs::path first = *input.begin();
  for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
    const fs::path name = entry.path().filename();
    if (name == first && input.has_parent_path()) {
      LinkAssets(entry.path(), assets / name, input.lexically_relative(first));
    } else if (name != first) {
      fs::create_symlink(entry.path(), assets / name);
    }
  }
  if (input.has_parent_path()) fs::create_directories(assets / input.parent_path());
}

// The setting of a target whose input stands for `input`, a file of the assets folder. The
// game's log is quiet while fuzzing; QUILLMOOR_FUZZ_LOG=1 shows it, for a look at what one input
// did.
inline GameSetting* MakeGameSetting(const char* target, const std::filesystem::path& input) {
  namespace fs = std::filesystem;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto* setting = new GameSetting;
  setting->root = ScratchFolder(target);
  setting->input = setting->root / "assets" / input;
  setting->data = setting->root / "data";
  LinkAssets(QUILLMOOR_DEFAULT_ASSETS, setting->root / "assets", input);
  fs::create_directories(setting->data);
  platform::Files::SetAssetsFolder((setting->root / "assets").string());
  platform::Files::SetPersistentDataPath(setting->data.string());
  platform::Log::SetEcho(std::getenv("QUILLMOOR_FUZZ_LOG") != nullptr);
  // Kept across inputs: the renderer's textures of the shipped art are loaded once. A small
  // phone screen held sideways: drawing costs the least, and every element is laid out.
  platform::BackendOptions screen;
  screen.width = 640;
  screen.height = 360;
  setting->backend = platform::CreateHeadlessBackend(screen);
  if (!setting->backend) Broken(target, "no headless backend");
  return setting;
}

// Before each input: an empty data folder, an empty log, the same random numbers.
inline void FreshStart(const GameSetting& setting) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(setting.data, ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
  platform::Log::Clear();
  platform::Random::Seed(1);
}

}  // namespace quillmoor::fuzz
