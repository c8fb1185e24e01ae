// make-sounds: writes the game's sound files, or checks that the committed ones are what the
// recipes make.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "game_sounds.hpp"
#include "tool_registry.hpp"

namespace quillmoor::tools {
namespace {

int MakeSounds(const std::vector<std::string>& args) {
  bool check = false;
  std::string folder = platform::Files::AssetPath("Sounds");
  for (const std::string& arg : args) {
    if (arg == "--check") {
      check = true;
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "make-sounds: unknown option " << arg << "\n";
      return 2;
    } else {
      folder = arg;
    }
  }
  if (!check && !platform::Files::CreateFolder(folder)) {
    std::cerr << "make-sounds: cannot create " << folder << "\n";
    return 1;
  }
  int differing = 0;
  for (const GeneratedSound& sound : GameSounds()) {
    const std::string path = folder + "/" + sound.file;
    if (check) {
      const auto committed = platform::Files::ReadAllBytes(path);
      if (committed && *committed == sound.wav) continue;
      std::cout << path << (committed ? " differs from its recipe" : " is missing") << "\n";
      ++differing;
    } else if (!platform::Files::WriteAllBytes(path, sound.wav)) {
      std::cerr << "make-sounds: cannot write " << path << "\n";
      return 1;
    } else {
      std::cout << path << " (" << sound.wav.size() << " bytes)\n";
    }
  }
  return differing == 0 ? 0 : 1;
}

}  // namespace

ToolEntry MakeSoundsTool() {
  return {"make-sounds", "make-sounds [--check] [FOLDER]",
          "writes every sound effect and the music into FOLDER (assets/Sounds); with --check, "
          "compares them with the files there instead",
          MakeSounds};
}

}  // namespace quillmoor::tools
