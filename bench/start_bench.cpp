// Cold start: the game's own program started afresh for every measure, headless, and timed from
// the moment it is started to the moment it reports the first frame of the main menu, or of
// level 1 after a press of Play. Everything a player waits for is in it: loading the program,
// opening the screen and the sound card, the start-up scenes, the texts, the pictures and sounds.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Seconds the game's main thread has run so far (Linux's scheduler statistics); negative when
// they cannot be read.
double MainThreadSeconds(pid_t child) {
  const std::string id = std::to_string(child);
  std::ifstream stat("/proc/" + id + "/task/" + id + "/schedstat");
  long long nanoseconds = -1;
  if (!(stat >> nanoseconds)) return -1;
  return static_cast<double>(nanoseconds) / 1e9;
}

struct Start {
  double seconds = -1;  // wall time; negative when the scene never showed
  double mainCpu = -1;  // of it, what the main thread ran: hardly longer on a busy machine
};

// From starting the game with `script` to the first line of its output naming `scene`.
Start TimeUntil(const std::string& script, const std::string& scene) {
  const fs::path folder =
      fs::temp_directory_path() / ("quillmoor-start-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const std::string scriptFile = (folder / "script.jsonl").string();
  std::ofstream(scriptFile) << script;
  const std::string dataDir = (folder / "data").string();

  int out[2];
  if (pipe(out) != 0) return {};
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
  Start start;
  const std::string wanted = "\"scene\":\"" + scene + "\"";
  std::string line;
  char buffer[4096];
  for (ssize_t n; start.seconds < 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] != '\n') {
        line += buffer[i];
        continue;
      }
      if (line.find(wanted) != std::string::npos) {
        start.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        start.mainCpu = MainThreadSeconds(child);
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
  return start;
}

void ColdStart(benchmark::State& state, const std::string& script, const std::string& scene) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  double mainCpu = 0;
  for (auto _ : state) {
    const Start start = TimeUntil(script, scene);
    if (start.seconds < 0) {
      state.SkipWithError(("the game never showed the scene " + scene).c_str());
      return;
    }
    state.SetIterationTime(start.seconds);
    mainCpu += start.mainCpu;
  }
  // The main thread's own time to the frame, in ms: what the start costs whatever the load.
  state.counters["main_cpu_ms"] =
      benchmark::Counter(mainCpu * 1000.0, benchmark::Counter::kAvgIterations);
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

// The most memory the game's program held (its peak resident set, as the kernel counts it) from
// its start through two seconds of level 1 at a screen of W x H: code, libraries, pictures,
// sounds, and what the screen's size adds. Read from the running program once it has dumped the
// level: a child's own count would start from this process's size, which a fork copies.
// Kilobytes; negative when the run failed.
long PeakKilobytes(int width, int height) {
  const fs::path folder =
      fs::temp_directory_path() / ("quillmoor-peak-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const std::string scriptFile = (folder / "script.jsonl").string();
  std::ofstream(scriptFile) << "{\"wait\": 0.05}\n{\"press\": \"Play\"}\n{\"wait\": 2}\n"
                               "{\"dump\": true}\n{\"wait\": 600}\n";
  const std::string dataDir = (folder / "data").string();
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  int out[2];
  if (pipe(out) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    execl(QUILLMOOR_GAME_BINARY, QUILLMOOR_GAME_BINARY, "--headless", "--script",
          scriptFile.c_str(), "--data-dir", dataDir.c_str(), "--size", size.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  long peak = -1;
  std::string line;
  char buffer[4096];
  for (ssize_t n; peak < 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    for (ssize_t i = 0; i < n && peak < 0; ++i) {
      if (buffer[i] != '\n') {
        line += buffer[i];
        continue;
      }
      if (line.find("\"scene\":\"Level\"") != std::string::npos) {
        std::ifstream status("/proc/" + std::to_string(child) + "/status");
        for (std::string field; status >> field;) {
          if (field == "VmHWM:") {
            status >> peak;
            break;
          }
        }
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
  return peak;
}

// Level 1's peak at 1280 x 720 (a laptop's window), 390 x 844 (a phone held upright) and
// 2400 x 1080 (a large phone held sideways); `MB` in millions of bytes, `MiB` in 2^20.
void BM_Level1PeakMemory(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  long most = 0;
  for (auto _ : state) {
    const long peak =
        PeakKilobytes(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (peak < 0) {
      state.SkipWithError("the game did not play level 1 to the end of its script");
      return;
    }
    most = std::max(most, peak);
  }
  state.counters["MB"] = static_cast<double>(most) * 1024.0 / 1e6;
  state.counters["MiB"] = static_cast<double>(most) / 1024.0;
}
BENCHMARK(BM_Level1PeakMemory)
    ->ArgNames({"w", "h"})
    ->Args({1280, 720})
    ->Args({390, 844})
    ->Args({2400, 1080})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
