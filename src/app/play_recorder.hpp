#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/math.hpp"

namespace quillmoor {

namespace platform {
class Engine;
struct RawInput;
}  // namespace platform

// Keeps the play from the first frame on, as the engine gets it: each frame's time step, the raw
// input that came before it, the screen's size when it changes, and what a script changed between
// frames. A player's report (the pause menu's "Report a problem") writes it as a script that a
// headless run replays to the same record and position (`quillmoor --headless --script FILE`):
//
//   {"note": ...}                        what the file is and how to replay it
//   {"screen": [W, H]}                   the screen's size, again whenever it changed
//   {"seed": N}                          the random numbers' seed
//   {"lang": "fr"}                       the device's language as the game took it
//   {"settings": {...}}, {"record": {...}}  as start-up read them, written where it reads them
//   {"frames": [MICROS, ...]}            frames of exactly those time steps
//   {"touch": [...]}, {"mouse": [...]}   raw input, reaching the game with the next frame
//   {"expect": {...}}                    where it was made: time, scene, player and record
//   {"dump": true}                       the state the replay reached
//   {"note": "log: ..."}                 the log's last lines
//
// The frames are those of the window, whatever their length: the same fixed steps, timed calls
// and taps then fall in the same frames, and the game repeats itself.
class PlayRecorder {
 public:
  static constexpr std::size_t kLogLines = 200;      // the log's tail in a report
  static constexpr std::size_t kFramesPerLine = 60;  // a frames line's length

  // Records every frame of `engine` from now on; the random numbers were seeded with `seed`.
  PlayRecorder(platform::Engine& engine, std::uint64_t seed);
  ~PlayRecorder();
  PlayRecorder(const PlayRecorder&) = delete;
  PlayRecorder& operator=(const PlayRecorder&) = delete;

  // A script line that changed the game between two frames (a press, a record, a scene): the
  // replay runs it at the same place. The raw input pushed before it goes before it.
  void Line(const std::string& line);

  // The report as a whole: the play up to the last frame that ended (a frame under way, such as
  // the one whose tap asked for the report, is left out), then the log's tail.
  std::string Report() const;
  // Writes the report into the data folder as "QuillmoorReport-<date>-<time>.jsonl"; its path,
  // or empty when it could not be written (a log line says why).
  std::string WriteReport() const;

 private:
  void OnFrame(std::int64_t micros);
  void TakeInput();    // the raw input pushed since the last take, as lines
  void TakeStart();    // the record, settings and language as start-up read them
  void CommitFrame();  // the frame begun last has ended

  struct Insert {
    std::size_t beforeFrame;  // the index of the frame it comes before
    std::string line;
  };
  platform::Engine& engine_;
  std::uint64_t seed_;
  std::vector<std::string> start_;        // the start's lines, once start-up has read them
  std::vector<std::int64_t> frames_;      // every ended frame's time step, microseconds
  std::vector<Insert> inserts_;           // input and script lines, in order
  std::optional<std::int64_t> begun_;     // the last frame begun's time step, until the next
  std::optional<platform::Vec2> screen_;  // the size last recorded
};

}  // namespace quillmoor
