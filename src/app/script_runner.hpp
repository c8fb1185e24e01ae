#pragma once

#include <cstddef>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace quillmoor {

class PlayRecorder;

namespace platform {
class Engine;
class Backend;
class Button;
}  // namespace platform

// Plays a script against the running game in virtual time: one JSON command a line.
//   {"wait": S}             advance S seconds of game time (a day at most)
//   {"tap": [X, Y]}         touch the centre of grid cell (X, Y) for one frame
//   {"tap_screen": [X, Y]}  touch a screen point in pixels, origin top left, for one frame
//   {"press": "NAME"}       press the interface button of that name
//   {"record": {...}}       replace the player record (missing keys keep their defaults); before
//                           start-up, the record start-up reads (written as the save file)
//   {"settings": {...}}     the player's settings (the same; before start-up, their file)
//   {"scene": "NAME"}       load that scene
//   {"dump": true}          print the game's state as one JSON line
//   {"screenshot": "F.png"} write what the screen shows to a PNG
// and, for a player's report to replay a window's play (PlayRecorder):
//   {"frames": [M, ...]}    play one frame of each time step, in microseconds
//   {"touch": [PHASE, F, X, Y]}, {"mouse": [PHASE, X, Y]}  a raw event for the next frame
//   {"screen": [W, H]}      resize the screen, in pixels
//   {"seed": N}             seed the random numbers
//   {"lang": "CODE"}        the device language the game sees
//   {"expect": {...}}       stop with kNotAsExpected unless the game stands as given (ReachedState)
// A tap or press in the same step as a scene load goes to the new scene, once it has started.
class ScriptRunner {
 public:
  static constexpr int kScriptError = 2;    // exit code for a malformed line or unknown command
  static constexpr int kNotAsExpected = 3;  // exit code for an expect line the game does not meet
  static constexpr int kMaxWaitSeconds = 86400;  // a longer wait is a slip: a day at most
  // A line nests at most this deep (a record's own nesting is bounded by its reader).
  static constexpr int kMaxLineDepth = 32;
  // A tap or a press waits at most this many frames for a scene that is loading to start.
  static constexpr int kMaxSceneFrames = 10;
  static constexpr int kMaxScreenSide = 16384;  // pixels, as --size
  static constexpr std::size_t kMaxLanguageCode = 16;
  // Stopped by SIGINT or SIGTERM (StopSignals): the exit code is 128 + the signal's number.

  // With a `recorder`, what the lines change between frames is recorded too (the frames and
  // input are recorded as the engine gets them), so that a report can replay the run.
  ScriptRunner(platform::Engine& engine, platform::Backend& backend, std::ostream& out,
               std::ostream& err, PlayRecorder* recorder = nullptr);
  int Run(std::istream& script);  // the process's exit code

 private:
  bool RunLine(const std::string& line, std::size_t number);
  // Runs a command; true when it changed the game between frames, for the recorder.
  bool Command(const std::string& name, const nlohmann::json& value);
  void Frames(const nlohmann::json& value);
  void PushRaw(const std::string& name, const nlohmann::json& value);
  void Record(const nlohmann::json& value);
  void Settings(const nlohmann::json& value);
  void Expect(const nlohmann::json& value);
  void Advance(double seconds);      // stops early when a stop signal came
  bool Stopped(std::size_t number);  // a stop signal came: says so
  // Plays the frames until a scene loaded in this step has started (none when there is none).
  void AwaitScene();
  platform::Button* FindButton(const std::string& name);  // shown, in the scene or kept
  void Tap(float screenX, float screenY);
  void TapCell(float x, float y);  // the screen point over the middle of a cell of the level
  void Dump();

  platform::Engine& engine_;
  platform::Backend& backend_;
  std::ostream& out_;
  std::ostream& err_;
  PlayRecorder* recorder_;
  std::size_t logMark_ = 0;
  int stopCode_ = 0;             // the exit code once a stop signal was seen
  int failCode_ = kScriptError;  // the exit code of the line that failed
};

}  // namespace quillmoor
