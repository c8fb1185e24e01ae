/*
 * Plays a script by reading one line at a time, parsing it as a JSON object with a single key and
 * acting on the engine or backend according to that key. Handlers report trouble by throwing;
 * RunLine turns that into a message on the error stream and Run into an exit code, so the first
 * line that fails ends the script. What Command returns decides whether the line goes to the
 * recorder. Stop signals are polled between lines and between the frames of longer waits, never
 * acted on inside a frame.
 */
#include "app/script_runner.hpp"

#include <climits>
#include <cmath>
#include <cstdint>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <vector>

#include "app/game_state.hpp"
#include "app/play_recorder.hpp"
#include "app/stop_signals.hpp"
#include "base/files.hpp"
#include "base/random.hpp"
#include "engine/backend.hpp"
#include "engine/engine.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "game/record_json.hpp"
#include "game/save_file.hpp"
#include "platform/device.hpp"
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

// An expect line the game does not meet: the replay went elsewhere.
struct NotAsExpected {
  std::string message;
};

// Checks shape and type only; ranges and whole numbers are the caller's to check before it casts
// the floats.
std::pair<float, float> Point(const json& value, const char* command) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    throw ScriptFault{std::string(command) + " needs [X, Y]"};
  }
  return {value[0].get<float>(), value[1].get<float>()};
}

}  // namespace

// Keeps references, so the engine, the backend and both streams must outlive the runner. The
// recorder may be null.
ScriptRunner::ScriptRunner(Engine& engine, platform::Backend& backend, std::ostream& out,
                           std::ostream& err, PlayRecorder* recorder)
    : engine_(engine), backend_(backend), out_(out), err_(err), recorder_(recorder) {}

int ScriptRunner::Run(std::istream& script) {
  std::string line;
  std::size_t number = 0;
  while (std::getline(script, line)) {
    // Blank lines count too, so that the number in a message matches the script file.
    ++number;
    if (Stopped(number)) return stopCode_;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;  // blank line
    if (!RunLine(line, number)) return failCode_;
    // A signal cuts a wait or a frames list short without an error. Checking again here keeps the
    // next line from running against a half-played game, and names the line that was cut.
    if (Stopped(number)) return stopCode_;
  }
  return 0;
}

bool ScriptRunner::Stopped(std::size_t number) {
  const int received = StopSignals::Received();
  if (received == 0) return false;
  if (stopCode_ == 0) {
    err_ << "script line " << number << ": stopped by " << StopSignals::Name(received) << "\n";
    // The shell's convention: SIGINT, number 2, gives 130. Being nonzero from now on, the code
    // also keeps the message from being printed twice.
    stopCode_ = 128 + received;
  }
  return true;
}

// Returns false once a message is printed. failCode_ starts as kScriptError, so only an unmet
// expect has to change it.
bool ScriptRunner::RunLine(const std::string& line, std::size_t number) {
  try {
    std::vector<platform::json::Fault> faults;
    const auto parsed = platform::json::ParseValue(line, faults, {.maxDepth = kMaxLineDepth});
    if (!parsed) throw ScriptFault{"not a JSON command (" + platform::json::Summary(faults) + ")"};
    const json& command = *parsed;
    if (!command.is_object() || command.size() != 1) {
      throw ScriptFault{"a command is one JSON object with one key"};
    }
    // What changed the game between frames is run again at the same place by a replay.
    if (Command(command.begin().key(), command.begin().value()) && recorder_ != nullptr) {
      // Indent -1 keeps the command on one line. With the replace handler, bytes that are not
      // UTF-8 do not throw after the command has already taken effect.
      recorder_->Line(command.dump(-1, ' ', false, json::error_handler_t::replace));
    }
    return true;
  } catch (const ScriptFault& fault) {
    err_ << "script line " << number << ": " << fault.message << "\n";
  } catch (const NotAsExpected& fault) {
    err_ << "script line " << number << ": " << fault.message << "\n";
    failCode_ = kNotAsExpected;
  } catch (const json::exception& e) {
    err_ << "script line " << number << ": not a JSON command (" << e.what() << ")\n";
  }
  return false;
}

// Returns true for changes made outside the engine's frames and input, such as press, record,
// scene or seed. Waits, taps, frames and raw events return false, since they would otherwise be
// recorded twice: once as the line and once as the engine gets them.
bool ScriptRunner::Command(const std::string& name, const json& value) {
  if (name == "wait") {
    if (!value.is_number() || !(value.get<double>() >= 0)) throw ScriptFault{"wait needs seconds"};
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
    // No touch is pushed for this, so the recorded input would hold no trace of it; returning true
    // records the line instead.
    found->Press();
    return true;
  } else if (name == "record") {
    Record(value);
    return true;
  } else if (name == "settings") {
    Settings(value);
    return true;
  } else if (name == "scene") {
    // The type is tested first because get throws on a value that is not a string.
    if (!value.is_string() || !engine_.HasScene(value.get<std::string>())) {
      throw ScriptFault{"scene needs the name of a scene of the game"};
    }
    engine_.LoadSceneNow(value.get<std::string>());
    return true;
  } else if (name == "frames") {
    Frames(value);
  } else if (name == "touch" || name == "mouse") {
    PushRaw(name, value);  // kept by the input itself
  } else if (name == "screen") {
    const auto [w, h] = Point(value, "screen");
    // Checked as floats before the casts below, since converting a float that does not fit an int
    // is undefined. 16384 passes; 0, 800.5 and 16385 do not.
    if (w != std::floor(w) || h != std::floor(h) || !(w >= 1 && w <= kMaxScreenSide) ||
        !(h >= 1 && h <= kMaxScreenSide)) {
      throw ScriptFault{"screen needs [W, H], whole pixels from 1 to " +
                        std::to_string(kMaxScreenSide)};
    }
    if (!backend_.Resize(static_cast<int>(w), static_cast<int>(h))) {
      throw ScriptFault{"this screen cannot be made " + std::to_string(static_cast<int>(w)) + "x" +
                        std::to_string(static_cast<int>(h))};
    }
    return true;
  } else if (name == "seed") {
    if (!value.is_number_unsigned()) throw ScriptFault{"seed needs a whole number"};
    platform::Random::Seed(value.get<std::uint64_t>());
    return true;
  } else if (name == "lang") {
    if (!value.is_string() || value.get<std::string>().size() > kMaxLanguageCode) {
      throw ScriptFault{"lang needs a language code (\"en\", \"fr\")"};
    }
    platform::Device::OverrideLanguageCode(value.get<std::string>());
    return true;
  } else if (name == "expect") {
    Expect(value);
  } else if (name == "note") {
    if (!value.is_string()) throw ScriptFault{"note needs a text"};  // a comment for the reader
  } else if (name == "draw") {
    if (!value.is_boolean()) throw ScriptFault{"draw needs true or false"};
    engine_.SetDrawing(value.get<bool>());
  } else if (name == "dump") {
    Dump();
  } else if (name == "screenshot") {
    if (!value.is_string()) throw ScriptFault{"screenshot needs a file name"};
    // Draws first, so that the picture takes in what commands changed since the last frame.
    engine_.Draw();
    if (!backend_.renderer().SaveScreenshot(value.get<std::string>())) {
      throw ScriptFault{"cannot write " + value.get<std::string>()};
    }
  } else {
    throw ScriptFault{"unknown command " + name};
  }
  return false;
}

// Checks the whole list before playing any of it, so a bad entry at the end leaves the game
// untouched.
void ScriptRunner::Frames(const json& value) {
  if (!value.is_array()) throw ScriptFault{"frames needs a list of microseconds"};
  // Multiplied in 64 bits: a day is 86,400,000,000 microseconds, far beyond a 32-bit int.
  constexpr std::int64_t kLongest = std::int64_t{kMaxWaitSeconds} * GameClock::kMicrosPerSecond;
  for (const json& frame : value) {
    if (!frame.is_number_integer() || frame.get<std::int64_t>() < 0 ||
        frame.get<std::int64_t>() > kLongest) {
      throw ScriptFault{"frames needs whole microseconds from 0 to a day"};
    }
  }
  for (const json& frame : value) {
    // Returns as if done; Run's check after the line reports the stop.
    if (StopSignals::Received() != 0) return;
    backend_.PumpEvents(engine_.input());
    engine_.Frame(frame.get<std::int64_t>());
  }
}

void ScriptRunner::PushRaw(const std::string& name, const json& value) {
  const bool touch = name == "touch";
  const std::size_t size = touch ? 4 : 3;
  // The size test comes first, so the indexing after it stays in range. X and Y are the last two
  // entries: 2 and 3 for a touch, 1 and 2 for a mouse event.
  if (!value.is_array() || value.size() != size || !value[0].is_string() ||
      (touch && !value[1].is_number_integer()) || !value[size - 2].is_number() ||
      !value[size - 1].is_number()) {
    throw ScriptFault{touch ? "touch needs [PHASE, FINGER, X, Y]" : "mouse needs [PHASE, X, Y]"};
  }
  using Kind = platform::RawInput::Kind;
  const std::string phase = value[0].get<std::string>();
  std::optional<Kind> kind;
  if (touch) {
    kind = phase == "down"     ? Kind::TouchDown
           : phase == "move"   ? Kind::TouchMove
           : phase == "up"     ? Kind::TouchUp
           : phase == "cancel" ? Kind::TouchCancel
                               : std::optional<Kind>{};
  } else {
    kind = phase == "down"   ? Kind::MouseDown
           : phase == "move" ? Kind::MouseMove
           : phase == "up"   ? Kind::MouseUp
                             : std::optional<Kind>{};
  }
  if (!kind) {
    throw ScriptFault{
        name + " needs a phase: " + (touch ? "down, move, up or cancel" : "down, move or up")};
  }
  const std::int64_t finger = touch ? value[1].get<std::int64_t>() : 0;
  // Tested while still 64 bits wide, before the cast to int could change the number. A mouse event
  // has finger 0.
  if (finger < INT32_MIN || finger > INT32_MAX) throw ScriptFault{"touch needs a finger number"};
  // Only queued: no frame is played here, so events pushed one after another wait for the same
  // next frame.
  engine_.input().Push(
      platform::RawInput{*kind,
                         static_cast<int>(finger),
                         {value[size - 2].get<float>(), value[size - 1].get<float>()}});
}

void ScriptRunner::Record(const json& value) {
  std::string error;
  auto record = RecordFromJson(value, error);
  if (!record) throw ScriptFault{"record: " + error};
  // Null until start-up has made the game control; then the record goes to disk instead.
  if (GameControl* game = GameControl::control.get()) {
    game->playerData = std::move(*record);
    return;
  }
  // Before start-up: the record start-up reads, as a save file would hold it.
  const std::vector<std::uint8_t> bytes = SaveFile::Write(*record);
  if (!platform::Files::WriteAllBytes(GameControl::SaveFilePath(), bytes)) {
    throw ScriptFault{"record: cannot write " + GameControl::SaveFilePath()};
  }
}

// Compares only the keys given. Differences are gathered so that one message names them all, in
// the object's sorted order ("player, time"), while an unknown key throws at once as a script
// error.
void ScriptRunner::Expect(const json& value) {
  if (!value.is_object()) throw ScriptFault{"expect needs an object"};
  // Printed and parsed again, so that both sides are compared as values read from JSON text.
  const json live = json::parse(ReachedState(engine_).dump());
  std::string differs;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!live.contains(it.key())) {
      throw ScriptFault{"expect knows time, scene, player and record, not " + it.key()};
    }
    if (live[it.key()] != it.value()) differs += (differs.empty() ? "" : ", ") + it.key();
  }
  if (!differs.empty()) throw NotAsExpected{"the game is not as expected (" + differs + ")"};
}

void ScriptRunner::Settings(const json& value) {
  if (!value.is_object()) throw ScriptFault{"settings needs an object"};
  std::string problem;
  const PlayerSettings settings = PlayerSettings::FromJson(value.dump(), problem);
  // Thrown before anything is assigned, so refused settings change neither the game nor the file.
  if (!problem.empty()) throw ScriptFault{"settings: " + problem};
  if (GameControl* game = GameControl::control.get()) {
    game->settings = settings;
    game->SettingsChanged();
    return;
  }
  // Before start-up: the file start-up reads them from.
  if (!settings.Save()) throw ScriptFault{"settings: cannot write " + PlayerSettings::FilePath()};
}

// Plays whole frames until the target is reached, so it may run slightly over: 0.05 seconds in
// frames of 16,667 microseconds takes three, 50,001 in all. Zero seconds plays none.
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
  // The bound keeps a scene that does not start from hanging the script; the caller then simply
  // goes on.
  for (int i = 0; i < kMaxSceneFrames && engine_.SceneStarting() && StopSignals::Received() == 0;
       ++i) {
    backend_.PumpEvents(engine_.input());
    engine_.Frame(backend_.NextFrameMicros());
  }
}

platform::Button* ScriptRunner::FindButton(const std::string& name) {
  // The scene is searched first, so its button wins over a persistent one of the same name.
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
  // The release is only queued; it is read in whichever frame is played next.
  input.PushTouchUp(0, {screenX, screenY});
}

void ScriptRunner::TapCell(float x, float y) {
  // The bound of 1e9 keeps the casts to 32-bit integers below in range (their limit is
  // 2,147,483,647). Negative cells pass.
  if (x != std::floor(x) || y != std::floor(y) || std::fabs(x) > 1e9f || std::fabs(y) > 1e9f) {
    throw ScriptFault{"tap needs the whole numbers of a cell, [X, Y]"};
  }
  AwaitScene();  // the cell's place on screen is the new scene's
  const auto screen =
      CellScreenPoint(engine_, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
  if (!screen) throw ScriptFault{"tap needs a level grid, and this scene has none"};
  Tap(screen->x, screen->y);
}

// logMark_ lasts from one dump to the next, so each log holds the lines since the previous dump.
// The endl flushes, so a program reading the output gets the line at once.
void ScriptRunner::Dump() {
  // Log lines may quote a broken file byte for byte: bytes that are not UTF-8 are written as
  // U+FFFD rather than stop the run.
  out_ << GameState(engine_, logMark_).dump(-1, ' ', false, json::error_handler_t::replace)
       << std::endl;
}

}  // namespace quillmoor
