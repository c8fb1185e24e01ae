#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace quillmoor::testing {

// What a program printed and how it ended.
struct ProgramRun {
  int exitCode = -1;  // -1 when it did not start or did not exit by itself
  std::string out;    // its standard output
  std::string err;    // its standard error, when kept apart

  std::vector<std::string> Lines() const {  // `out`, line by line
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

// Where a run's standard error goes.
enum class Errors { Apart, IntoOut, Dropped };

// Runs `command` through the shell and waits for it, with `input` (if any) on its standard
// input. The command is the tests' own (a binary of the build and its arguments), so it is used
// as written.
inline ProgramRun RunProgram(const std::string& command, Errors errors = Errors::Apart,
                             const std::optional<std::string>& input = std::nullopt) {
  namespace fs = std::filesystem;
  // Files beside the run for what does not come through the pipe; unique to this run.
  const auto scratchFile = [](const char* what) {
    std::string name =
        (fs::temp_directory_path() / ("quillmoor-run-" + std::string(what) + "-XXXXXX")).string();
    const int fd = ::mkstemp(name.data());
    if (fd >= 0) ::close(fd);
    return fd >= 0 ? name : std::string();
  };
  std::string full = command;
  std::string inFile, errFile;
  if (input) {
    inFile = scratchFile("in");
    std::ofstream(inFile, std::ios::binary) << *input;
    full += " <" + inFile;
  }
  switch (errors) {
    case Errors::Apart:
      errFile = scratchFile("err");
      full += " 2>" + errFile;
      break;
    case Errors::IntoOut:
      full += " 2>&1";
      break;
    case Errors::Dropped:
      full += " 2>/dev/null";
      break;
  }
  ProgramRun run;
  if (FILE* pipe = ::popen(full.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
      run.out.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    run.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::error_code ignored;
  if (!errFile.empty()) {
    std::ifstream err(errFile, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    fs::remove(errFile, ignored);
  }
  if (!inFile.empty()) fs::remove(inFile, ignored);
  return run;
}

}  // namespace quillmoor::testing
