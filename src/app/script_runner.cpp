#include "app/script_runner.hpp"

#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "app/game_state.hpp"
#include "app/stop_signals.hpp"
#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "game/record_json.hpp"
#include "serialization/json_mapper.hpp"

namespace quillmoor {

using json = nlohmann::json;
using platform::Engine;
using platform::GameClock;

namespace {

// A command that cannot run; the message goes to standard error with the line number.
struct ScriptFault {
  std::string message;
};

std::pair<float, float> Point(const json& value, const char* command) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    throw ScriptFault{std::string(command) + " needs [X, Y]"};
  }
  return {value[0].get<float>(), value[1].get<float>()};
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, platform::Backend& backend, std::ostream& out,
                           std::ostream& err)
    : engine_(engine), backend_(backend), out_(out), err_(err) {}

int ScriptRunner::Run(std::istream& script) {
  std::string line;
  std::size_t number = 0;
  while (std::getline(script, line)) {
    ++number;
    if (Stopped(number)) return stopCode_;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;  // blank line
    if (!RunLine(line, number)) return kScriptError;
    if (Stopped(number)) return stopCode_;
  }
  return 0;
}

bool ScriptRunner::Stopped(std::size_t number) {
  const int received = StopSignals::Received();
  if (received == 0) return false;
  if (stopCode_ == 0) {
    err_ << "script line " << number << ": stopped by " << StopSignals::Name(received) << "\n";
    stopCode_ = 128 + received;
  }
  return true;
}

bool ScriptRunner::RunLine(const std::string& line, std::size_t number) {
  try {
    std::vector<platform::json::Fault> faults;
    const auto parsed = platform::json::ParseValue(line, faults, {.maxDepth = kMaxLineDepth});
    if (!parsed) throw ScriptFault{"not a JSON command (" + platform::json::Summary(faults) + ")"};
    const json& command = *parsed;
    if (!command.is_object() || command.size() != 1) {
      throw ScriptFault{"a command is one JSON object with one key"};
    }
    const std::string name = command.begin().key();
    const json& value = command.begin().value();
    if (name == "wait") {
      if (!value.is_number() || !(value.get<double>() >= 0)) {
        throw ScriptFault{"wait needs seconds"};
      }
      if (value.get<double>() > kMaxWaitSeconds) {
        throw ScriptFault{"wait takes at most " + std::to_string(kMaxWaitSeconds) +
                          " seconds (a day)"};
      }
      Advance(value.get<double>());
    } else if (name == "tap") {
      const auto [x, y] = Point(value, "tap");
      TapCell(x, y);
    } else if (name == "tap_screen") {
      const auto [x, y] = Point(value, "tap_screen");
      Tap(x, y);
    } else if (name == "press") {
      if (!value.is_string()) throw ScriptFault{"press needs a button name"};
      const std::string button = value.get<std::string>();
      auto* found = FindButton(button);
      if (!found && engine_.SceneStarting()) {
        // The button may be the next scene's, loaded in this same step.
        AwaitScene();
        found = FindButton(button);
      }
      if (!found) throw ScriptFault{"no button named " + button + " is shown"};
      found->Press();
    } else if (name == "record") {
      if (!GameControl::control) throw ScriptFault{"no player record yet: wait for start-up"};
      std::string error;
      auto record = RecordFromJson(value, error);
      if (!record) throw ScriptFault{"record: " + error};
      GameControl::control->playerData = std::move(*record);
    } else if (name == "scene") {
      if (!value.is_string() || !engine_.HasScene(value.get<std::string>())) {
        throw ScriptFault{"scene needs the name of a scene of the game"};
      }
      engine_.LoadSceneNow(value.get<std::string>());
    } else if (name == "note") {
      if (!value.is_string()) throw ScriptFault{"note needs a text"};  // a comment for the reader
    } else if (name == "draw") {
      if (!value.is_boolean()) throw ScriptFault{"draw needs true or false"};
      engine_.SetDrawing(value.get<bool>());
    } else if (name == "dump") {
      Dump();
    } else if (name == "screenshot") {
      if (!value.is_string()) throw ScriptFault{"screenshot needs a file name"};
      engine_.Draw();
      if (!backend_.renderer().SaveScreenshot(value.get<std::string>())) {
        throw ScriptFault{"cannot write " + value.get<std::string>()};
      }
    } else {
      throw ScriptFault{"unknown command " + name};
    }
    return true;
  } catch (const ScriptFault& fault) {
    err_ << "script line " << number << ": " << fault.message << "\n";
  } catch (const json::exception& e) {
    err_ << "script line " << number << ": not a JSON command (" << e.what() << ")\n";
  }
  return false;
}

void ScriptRunner::Advance(double seconds) {
  // Counted in frames' time, not the game's: a paused game keeps its clock still.
  const std::int64_t target = GameClock::ToMicros(seconds);
  std::int64_t elapsed = 0;
  while (elapsed < target && StopSignals::Received() == 0) {
    backend_.PumpEvents(engine_.input());
    const std::int64_t micros = backend_.NextFrameMicros();
    engine_.Frame(micros);
    elapsed += micros;
  }
}

void ScriptRunner::AwaitScene() {
  for (int i = 0; i < kMaxSceneFrames && engine_.SceneStarting() && StopSignals::Received() == 0;
       ++i) {
    backend_.PumpEvents(engine_.input());
    engine_.Frame(backend_.NextFrameMicros());
  }
}

platform::Button* ScriptRunner::FindButton(const std::string& name) {
  auto* found = platform::Ui::FindButton(engine_.SceneRoot(), name);
  return found ? found : platform::Ui::FindButton(engine_.PersistentRoot(), name);
}

void ScriptRunner::Tap(float screenX, float screenY) {
  // A tap in the same step as a scene load is the new scene's: read against the old one, or
  // against a level not yet built, it would touch some other place.
  AwaitScene();
  auto& input = engine_.input();
  input.PushTouchDown(0, {screenX, screenY});
  engine_.Frame(backend_.NextFrameMicros());
  input.PushTouchUp(0, {screenX, screenY});
}

void ScriptRunner::TapCell(float x, float y) {
  if (x != std::floor(x) || y != std::floor(y) || std::fabs(x) > 1e9f || std::fabs(y) > 1e9f) {
    throw ScriptFault{"tap needs the whole numbers of a cell, [X, Y]"};
  }
  AwaitScene();  // the cell's place on screen is the new scene's
  const auto screen =
      CellScreenPoint(engine_, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
  if (!screen) throw ScriptFault{"tap needs a level grid, and this scene has none"};
  Tap(screen->x, screen->y);
}

void ScriptRunner::Dump() {
  // Log lines may quote a broken file byte for byte: bytes that are not UTF-8 are written as
  // U+FFFD rather than stop the run.
  out_ << GameState(engine_, logMark_).dump(-1, ' ', false, json::error_handler_t::replace)
       << std::endl;
}

}  // namespace quillmoor
