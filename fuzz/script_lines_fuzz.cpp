// libFuzzer target for the script lines of headless runs: the input is a script, one JSON
// command a line, played by the script runner against a new game on the headless backend (a
// fresh engine and an empty data folder for every input). Whatever the lines hold, the run must
// end without a crash, a hang or a huge allocation (AddressSanitizer and
// UndefinedBehaviorSanitizer watch), with exit code 0, or 2 and a message naming the line.
//
// Some lines are changed before the run, so that an input stays an input: a screenshot line is
// left out (it writes a picture wherever its line says), the waits and the frames of one input
// end after a few seconds of game time and a few hundred frames in all (a long wait only repeats
// frames), and a screen is made no larger than 640 pixels a side. A wait longer than the runner
// takes, and a line the runner refuses, stay as they are, to be refused.

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.hpp"
#include "game_fuzz.hpp"
#include "platform/device.hpp"
#include "serialization/json_mapper.hpp"

namespace {

using namespace quillmoor;
constexpr const char* kTarget = "script_lines_fuzz";
constexpr double kWaitedSeconds = 5;  // game time the waits of one input give at most
constexpr int kFramesLeft = 600;      // frames the frames lines of one input play at most
constexpr int kLargestScreen = 640;   // pixels a side
fuzz::GameSetting* setting = nullptr;

// The script as it runs: screenshot lines left out, waits cut to what is left of the budget.
std::string Playable(const std::string& script) {
  std::istringstream lines(script);
  std::string out;
  double left = kWaitedSeconds;
  int framesLeft = kFramesLeft;
  for (std::string line; std::getline(lines, line);) {
    std::vector<platform::json::Fault> faults;
    const auto command =
        platform::json::ParseValue(line, faults, {.maxDepth = ScriptRunner::kMaxLineDepth});
    if (command && command->is_object() && command->size() == 1) {
      const std::string& name = command->begin().key();
      const auto& value = command->begin().value();
      if (name == "screenshot") continue;
      if (name == "wait" && value.is_number() && value.get<double>() >= 0 &&
          value.get<double>() <= ScriptRunner::kMaxWaitSeconds) {
        const double seconds = std::min(value.get<double>(), left);
        left -= seconds;
        line = "{\"wait\": " + std::to_string(seconds) + "}";
      }
      if (name == "frames" && value.is_array() &&
          std::all_of(value.begin(), value.end(), [](const auto& frame) {
            return frame.is_number_integer() && frame.template get<std::int64_t>() >= 0 &&
                   frame.template get<std::int64_t>() <=
                       std::int64_t{ScriptRunner::kMaxWaitSeconds} * 1'000'000;
          })) {
        std::string frames;
        for (const auto& frame : value) {
          const double seconds = static_cast<double>(frame.get<std::int64_t>()) / 1e6;
          if (framesLeft == 0 || seconds > left) break;
          left -= seconds;
          --framesLeft;
          frames += (frames.empty() ? "" : ", ") + std::to_string(frame.get<std::int64_t>());
        }
        line = "{\"frames\": [" + frames + "]}";
      }
      if (name == "screen" && value.is_array() && value.size() == 2 && value[0].is_number() &&
          value[1].is_number()) {
        const auto side = [](const auto& v) {
          return std::min(v.template get<double>(), double{kLargestScreen});
        };
        line = "{\"screen\": [" + std::to_string(side(value[0])) + ", " +
               std::to_string(side(value[1])) + "]}";
      }
    }
    out += line + "\n";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The input stands for no file of the assets: the whole shipped folder is linked.
  setting = fuzz::MakeGameSetting(kTarget, "script.jsonl");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FreshStart(*setting);
  // What the last input's lines may have changed for the whole process.
  setting->backend->Resize(640, 360);
  platform::Device::OverrideLanguageCode("");
  std::istringstream script(Playable(std::string(reinterpret_cast<const char*>(data), size)));
  std::ostringstream out, err;
  platform::Engine engine(setting->backend.get());
  RegisterGameScenes(engine);
  engine.LoadSceneNow(SceneNames::kStartup);
  ScriptRunner runner(engine, *setting->backend, out, err);
  const int code = runner.Run(script);
  if (code == ScriptRunner::kScriptError) {
    if (err.str().rfind("script line ", 0) != 0) {
      fuzz::Broken(kTarget, "a script refused without naming its line: " + err.str());
    }
  } else if (code != 0) {
    fuzz::Broken(kTarget, "a script ended with exit code " + std::to_string(code));
  }
  return 0;
}
