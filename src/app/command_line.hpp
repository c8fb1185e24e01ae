#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillmoor {

// What the command line asks of the game.
struct CommandLine {
  bool headless = false;
  std::string script;   // --script FILE: the scripted headless run
  std::string assets;   // --assets DIR: the game's data; empty for the game's own
  std::string dataDir;  // --data-dir DIR: the persistent data folder; empty for the default
  std::string lang;     // --lang CODE: the device language the game sees
  std::optional<std::uint64_t> seed;  // --seed N
  int width = 1280;                   // --size WxH, pixels
  int height = 720;
  bool help = false;
};

// Reads the arguments; on a mistake, `error` says what and the result is empty.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);
const char* CommandLineUsage();
// Whether the folders and files the command line names are fit to run on: an --assets folder
// that holds the game's data, a --script that is no folder. On a mistake, `error` says what.
bool CheckCommandLinePaths(const CommandLine& line, std::string& error);

}  // namespace quillmoor
