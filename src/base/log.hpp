#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmoor::platform {

// The debug log: plain lines, information or error, written to standard error and kept so that
// tests and the scripted run can read what the game said. Only the latest lines are kept (at
// least kKeptLines of them): a long run that logs on every tap must not grow without end.
class Log {
 public:
  static constexpr std::size_t kKeptLines = 1000;

  static void Info(std::string_view line);         // an information line
  static void Error(std::string_view line);        // an error line
  static const std::vector<std::string>& Lines();  // the kept lines, oldest first
  static std::size_t Count();  // how many lines were written since start (or the last Clear)
  // The kept lines among those written from number `first` on (numbers count from 0, as Count).
  static std::vector<std::string> Since(std::size_t first);
  static std::size_t Dropped();                 // lines written and no longer kept
  static bool Contains(std::string_view line);  // some kept line equals `line`
  static void Clear();                          // forget every line (tests)
  static void SetEcho(bool onStandardError);    // print lines to standard error (default on)
};

}  // namespace quillmoor::platform
