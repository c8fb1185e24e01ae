/*
 * Keeps each logged line in one shared state and, while echo is on, also prints it to standard
 * error with its tag. The kept lines carry no tag, so readers cannot tell errors from information.
 */
#include "platform/log.hpp"

#include <algorithm>
#include <cstdio>

namespace quillmoor::platform {
namespace {

struct LogState {
  std::vector<std::string> lines;
  bool echo = true;
};

LogState& State() {
  // Built on first use, so logging works even during static initialisation.
  static LogState state;
  return state;
}

void Write(std::string_view tag, std::string_view line) {
  auto& state = State();
  state.lines.emplace_back(line);
  if (state.echo) {
    // A string_view need not end in a null, so the lengths are passed explicitly.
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
  return State().lines.size();
}

std::vector<std::string> Log::Since(std::size_t first) {
  const auto& lines = State().lines;
  // Past the end, the iterator below would be invalid.
  if (first >= lines.size()) return {};
  return {lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end()};
}

bool Log::Contains(std::string_view line) {
  const auto& lines = State().lines;
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void Log::Clear() {
  State().lines.clear();
}
void Log::SetEcho(bool onStandardError) {
  State().echo = onStandardError;
}

}  // namespace quillmoor::platform
