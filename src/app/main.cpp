// Quillmoor: parses the command line, picks a backend and runs the scene chain.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/play_recorder.hpp"
#include "app/script_runner.hpp"
#include "app/stop_signals.hpp"
#include "base/files.hpp"
#include "base/log.hpp"
#include "base/random.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "platform/backends.hpp"
#include "platform/device.hpp"
#include "platform/host.hpp"
#include "scenes/scene_chain.hpp"
#include "ui/pause_menu.hpp"

namespace {

using namespace quillmoor;
namespace fs = std::filesystem;

// The game's own data: beside the executable when installed, else the source tree's.
std::string DefaultAssets(const char* argv0) {
  std::error_code ec;
  const fs::path exe = fs::canonical("/proc/self/exe", ec);
  const fs::path base = ec ? fs::path(argv0).parent_path() : exe.parent_path();
  for (const fs::path& candidate : {base / "assets", base / ".." / "share" / "quillmoor"}) {
    if (fs::is_directory(candidate / "fonts", ec)) return candidate.string();
  }
  return QUILLMOOR_DEFAULT_ASSETS;
}

std::string NewTemporaryFolder() {
  std::string pattern = (fs::temp_directory_path() / "quillmoor-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return (fs::temp_directory_path() / "quillmoor-data").string();
  return pattern;
}

// The pause menu's "Report a problem" writes the play so far into the data folder; the page
// offers it as a download.
void WireReports(const PlayRecorder& recorder) {
  PauseMenu::writeReport = [&recorder] {
    const std::string path = recorder.WriteReport();
    if (path.empty()) return false;
    platform::host::OfferFile(path);
    return true;
  };
}

int RunWindow(platform::Engine& engine) {
  engine.LoadSceneNow(SceneNames::kStartup);
  platform::host::RunFrames([&engine] { return engine.RunFrame(); });
  return 0;
}

int RunScript(platform::Engine& engine, platform::Backend& backend, const std::string& path,
              PlayRecorder& recorder) {
  std::ifstream script(path);
  if (!script) {
    std::cerr << "quillmoor: --script " << path << ": cannot be read\n";
    return ScriptRunner::kScriptError;
  }
  engine.LoadSceneNow(SceneNames::kStartup);
  ScriptRunner runner(engine, backend, std::cout, std::cerr, &recorder);
  return runner.Run(script);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!line) {
    std::cerr << "quillmoor: " << error << "\n" << CommandLineUsage();
    return 2;
  }
  if (line->help) {
    std::cout << CommandLineUsage();
    return 0;
  }
  if (!CheckCommandLinePaths(*line, error)) {
    std::cerr << "quillmoor: " << error << "\n";
    return 2;
  }
  platform::Files::SetAssetsFolder(line->assets.empty() ? DefaultAssets(argv[0]) : line->assets);
  if (!line->dataDir.empty()) {
    platform::Files::SetPersistentDataPath(line->dataDir);
  } else if (line->headless) {
    platform::Files::SetPersistentDataPath(NewTemporaryFolder());
  } else if (auto folder = platform::host::DataFolder()) {
    platform::Files::SetPersistentDataPath(*folder);
  }
  platform::Files::SetAfterWrite(&platform::host::DataFolderWritten);
  if (!line->lang.empty()) platform::Device::OverrideLanguageCode(line->lang);
  // Always a known seed: a player's report replays the play from it.
  const std::uint64_t seed = line->seed ? *line->seed : std::random_device{}();
  platform::Random::Seed(seed);

  // A scripted run stops at the next frame when asked to, and says so by its exit code. The
  // window's run leaves them to SDL, which makes them a request to quit.
  if (line->headless) StopSignals::Catch();

  platform::BackendOptions options;
  options.width = line->width;
  options.height = line->height;
  auto backend = line->headless ? platform::CreateHeadlessBackend(options)
                                : platform::CreateSdlBackend(options);
  if (!backend) {
    std::cerr << "quillmoor: cannot open the screen\n";
    return 1;
  }
  // Opened before the engine and closed after it, so no sound outlives the card. Headless runs
  // mix on SDL's dummy driver: the same code runs, and nothing is heard.
  platform::AudioDevice audio(line->headless ? platform::AudioDevice::Driver::Silent
                                             : platform::AudioDevice::Driver::System);
  int code = 0;
  {
    platform::Engine engine(backend.get());
    RegisterGameScenes(engine);
    PlayRecorder recorder(engine, seed);
    WireReports(recorder);
    code = line->headless ? RunScript(engine, *backend, line->script, recorder) : RunWindow(engine);
    PauseMenu::writeReport = {};
  }
  return code;
}
