// Cold start: the game's own program started afresh for every measure, headless, and timed from
// the moment it is started to the moment it reports the first frame of the main menu, or of
// level 1 after a press of Play. Everything a player waits for is in it: loading the program,
// opening the screen and the sound card, the start-up scenes, the texts, the pictures and sounds.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Seconds from starting the game with `script` to the first line of its output naming `scene`;
// negative when it never does.
double SecondsUntil(const std::string& script, const std::string& scene) {
  const fs::path folder =
      fs::temp_directory_path() / ("quillmoor-start-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const std::string scriptFile = (folder / "script.jsonl").string();
  std::ofstream(scriptFile) << script;
  const std::string dataDir = (folder / "data").string();

  int out[2];
  if (pipe(out) != 0) return -1;
  const auto t0 = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    execl(QUILLMOOR_GAME_BINARY, QUILLMOOR_GAME_BINARY, "--headless", "--script",
          scriptFile.c_str(), "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  double seconds = -1;
  const std::string wanted = "\"scene\":\"" + scene + "\"";
  std::string line;
  char buffer[4096];
  for (ssize_t n; seconds < 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] != '\n') {
        line += buffer[i];
        continue;
      }
      if (line.find(wanted) != std::string::npos) {
        seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        break;
      }
      line.clear();
    }
  }
  close(out[0]);
  if (child > 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  fs::remove_all(folder);
  return seconds;
}

void ColdStart(benchmark::State& state, const std::string& script, const std::string& scene) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  for (auto _ : state) {
    const double seconds = SecondsUntil(script, scene);
    if (seconds < 0) {
      state.SkipWithError(("the game never showed the scene " + scene).c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
}

// Three frames: "Startup", "Startup2", then the menu's first frame is drawn.
void BM_ColdStartToMenu(benchmark::State& state) {
  ColdStart(state, "{\"wait\": 0.05}\n{\"dump\": true}\n", "MainMenu");
}
BENCHMARK(BM_ColdStartToMenu)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The menu, Play pressed at once, and three more frames: level 1 is built and drawn.
void BM_ColdStartToLevel1(benchmark::State& state) {
  ColdStart(state, "{\"wait\": 0.05}\n{\"press\": \"Play\"}\n{\"wait\": 0.05}\n{\"dump\": true}\n",
            "Level");
}
BENCHMARK(BM_ColdStartToLevel1)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
