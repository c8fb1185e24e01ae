/*
 * Turns the program's arguments into a CommandLine and checks the paths it names. ParseCommandLine
 * works on the text alone and never touches the disk; CheckCommandLinePaths then takes the parsed
 * result and looks at the file system. Both stop at the first mistake, put one message for the
 * user in `error`, and leave it untouched on success.
 */
#include "app/command_line.hpp"

#include <charconv>
#include <filesystem>

namespace quillmoor {
namespace {

// Splits at the first 'x' and needs each number to fill its side: in "1280x720" the first must
// stop at index 4 and the second at the end, so "1280x720px" is refused. A refused text may
// already have changed `width`, so the caller must drop the line.
bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [p1, e1] = std::from_chars(begin, begin + x, width);
  auto [p2, e2] = std::from_chars(begin + x + 1, end, height);
  return e1 == std::errc{} && e2 == std::errc{} && p1 == begin + x && p2 == end && width > 0 &&
         height > 0 && width <= 16384 && height <= 16384;
}

}  // namespace

const char* CommandLineUsage() {
  return "usage: quillmoor [--headless --script FILE] [--assets DIR] [--data-dir DIR]\n"
         "                 [--lang CODE] [--seed N] [--size WxH]\n";
}

bool CheckCommandLinePaths(const CommandLine& line, std::string& error) {
  namespace fs = std::filesystem;
  // Taking an error code keeps these queries from throwing; a path that cannot be queried counts
  // as absent.
  std::error_code ec;
  if (!line.assets.empty()) {
    const fs::path assets(line.assets);
    if (!fs::is_directory(assets, ec)) {
      error = "--assets " + line.assets + ": no such folder";
      return false;
    }
    // What every start needs: the levels and the language file every device falls back to.
    if (!fs::is_directory(assets / "Levels", ec) ||
        !fs::is_regular_file(assets / "localization_en.json", ec)) {
      error = "--assets " + line.assets +
              ": holds no game data (a Levels folder and localization_en.json)";
      return false;
    }
  }
  if (!line.script.empty()) {
    // Asked before existence, since a folder exists too and would pass the next check.
    if (fs::is_directory(line.script, ec)) {
      error = "--script " + line.script + ": is a folder, not a script";
      return false;
    }
    if (!fs::exists(line.script, ec)) {
      error = "--script " + line.script + ": no such file";
      return false;
    }
  }
  return true;
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves the loop's own index past the value, so it isn't read as an option next. Whatever
    // follows is taken, even another option's name.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--script") {
      if (!value(line.script)) return std::nullopt;
    } else if (arg == "--assets") {
      if (!value(line.assets)) return std::nullopt;
    } else if (arg == "--data-dir") {
      if (!value(line.dataDir)) return std::nullopt;
    } else if (arg == "--lang") {
      if (!value(line.lang)) return std::nullopt;
    } else if (arg == "--seed") {
      if (!value(text)) return std::nullopt;
      std::uint64_t seed = 0;
      auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
      // The end check refuses trailing characters: "12a" parses as 12 but stops at the 'a'.
      if (ec != std::errc{} || p != text.data() + text.size()) {
        error = "--seed needs a whole number, not " + text;
        return std::nullopt;
      }
      line.seed = seed;
    } else if (arg == "--size") {
      if (!value(text)) return std::nullopt;
      if (!ParseSize(text, line.width, line.height)) {
        error = "--size needs WIDTHxHEIGHT in pixels, not " + text;
        return std::nullopt;
      }
    } else {
      error = "unknown argument " + arg;
      return std::nullopt;
    }
  }
  // Checked after the loop because the two options may come in either order.
  if (!line.script.empty() && !line.headless) {
    error = "--script runs only with --headless";
    return std::nullopt;
  }
  if (line.headless && line.script.empty()) {
    error = "--headless needs --script FILE";
    return std::nullopt;
  }
  return line;
}

}  // namespace quillmoor
