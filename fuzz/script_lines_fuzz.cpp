// libFuzzer target for the script lines of headless runs: the input is a script, one JSON
// command a line, played by the script runner against a new game on the headless backend (a
// fresh engine and an empty data folder for every input). Whatever the lines hold, the run must
// end without a crash, a hang or a huge allocation (AddressSanitizer and
// UndefinedBehaviorSanitizer watch), with exit code 0, or 2 and a message naming the line.
//
// Two kinds of line are changed before the run, so that an input stays an input: a screenshot
// line is left out (it writes a picture wherever its line says), and the waits of one input end
// after a few seconds of game time in all (a long wait only repeats frames). A wait longer than
// the runner takes stays as it is, to be refused.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.hpp"
#include "game_fuzz.hpp"
#include "serialization/json_mapper.hpp"

namespace {

using namespace quillmoor;
constexpr const char* kTarget = "script_lines_fuzz";
constexpr double kWaitedSeconds = 5;  // game time the waits of one input give at most
fuzz::GameSetting* setting = nullptr;

// The script as it runs: screenshot lines left out, waits cut to what is left of the budget.
std::string Playable(const std::string& script) {
  std::istringstream lines(script);
  std::string out;
  double left = kWaitedSeconds;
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
