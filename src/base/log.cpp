/*
 * Keeps the log in one process-wide state that all the static functions share. Info and Error both
 * go through Write, which trims the list, stores the line and then echoes it if asked; the tag is
 * only printed, so a stored line does not tell which of the two wrote it. The readers add the
 * dropped counter to list positions, which keeps line numbers steady across trims.
 */
#include "base/log.hpp"

#include <algorithm>
#include <cstdio>

namespace quillmoor::platform {
namespace {

struct LogState {
  std::vector<std::string> lines;
  std::size_t dropped = 0;  // lines written before lines[0]
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(std::string_view tag, std::string_view line) {
  auto& state = State();
  // The oldest half goes at once, so a line costs the same however long the game runs.
  if (state.lines.size() >= 2 * Log::kKeptLines) {
    const auto half = static_cast<std::ptrdiff_t>(Log::kKeptLines);
    state.lines.erase(state.lines.begin(), state.lines.begin() + half);
    state.dropped += Log::kKeptLines;
  }
  state.lines.emplace_back(line);
  if (state.echo) {
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(line.size()), line.data());
  }
}

}  // namespace

void Log::Info(std::string_view line) {
  Write("info", line);
}
void Log::Error(std::string_view line) {
  Write("error", line);
}
const std::vector<std::string>& Log::Lines() {
  return State().lines;
}
std::size_t Log::Count() {
  return State().dropped + State().lines.size();
}

std::size_t Log::Dropped() {
  return State().dropped;
}

std::vector<std::string> Log::Since(std::size_t first) {
  const auto& state = State();
  // Turns a line number into a list index: with 1000 dropped, 1500 gives index 500, while 200 is
  // already gone and starts at the oldest kept line.
  const std::size_t skip = first > state.dropped ? first - state.dropped : 0;
  if (skip >= state.lines.size()) return {};
  return {state.lines.begin() + static_cast<std::ptrdiff_t>(skip), state.lines.end()};
}

bool Log::Contains(std::string_view line) {
  const auto& lines = State().lines;
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void Log::Clear() {
  State().lines.clear();
  State().dropped = 0;
}
void Log::SetEcho(bool onStandardError) {
  State().echo = onStandardError;
}

}  // namespace quillmoor::platform
