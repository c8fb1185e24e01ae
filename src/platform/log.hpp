#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmoor::platform {

// The debug log: plain lines, information or error, written to standard error and kept so that
// tests and the scripted run can read what the game said.
class Log {
 public:
  static void Info(std::string_view line);         // an information line
  static void Error(std::string_view line);        // an error line
  static const std::vector<std::string>& Lines();  // every line since start (or the last Clear)
  static std::size_t Count();                      // how many lines are kept
  static std::vector<std::string> Since(std::size_t first);  // lines from index `first` on
  static bool Contains(std::string_view line);               // some kept line equals `line`
  static void Clear();                                       // forget the kept lines (tests)
  static void SetEcho(bool onStandardError);  // print lines to standard error (default on)
};

}  // namespace quillmoor::platform
