// make-sounds: writes the game's sound files, or checks that the committed ones are what the
// recipes make.

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "game_sounds.hpp"
#include "ogg_vorbis.hpp"
#include "tool_registry.hpp"

namespace quillmoor::tools {
namespace {

// Takes the last folder named in the arguments, then goes through the whole recipe list. Returns 2
// for an unknown option, 1 for a difference or for a folder or file that cannot be made, 0
// otherwise. A failed write ends the run at once and leaves the earlier files in place, while a
// difference under --check is counted and the rest are still compared.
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
  // Only a writing run makes the folder: a check must not change the disk.
  if (!check && !platform::Files::CreateFolder(folder)) {
    std::cerr << "make-sounds: cannot create " << folder << "\n";
    return 1;
  }
  int differing = 0;
  std::uint32_t serial = 0;
  for (const GeneratedSound& sound : GameSounds()) {
    const std::string path = folder + "/" + sound.file;
    const auto committed = platform::Files::ReadAllBytes(path);
    if (sound.wav.empty()) {  // a piece of music
      // Counted before any skip, so the number follows from the piece's place in the list: the
      // second piece gets 2 even when the first is left alone.
      ++serial;               // each piece its own stream number, so no two files are alike
      const std::optional<std::string> problem = committed
                                                     ? synth::VorbisDiffers(*committed, sound.music)
                                                     : std::optional<std::string>("is missing");
      if (!problem) {
        // Encoded on another machine, maybe, to other bytes: they hold the same music.
        if (!check) std::cout << path << " already holds its recipe\n";
        continue;
      }
      if (check) {
        std::cout << path << " " << *problem << "\n";
        ++differing;
        continue;
      }
      // An empty result means the encoder refused; it ends the run as a failed write does.
      const std::vector<std::uint8_t> ogg = synth::VorbisOgg(sound.music, serial);
      if (ogg.empty() || !platform::Files::WriteAllBytes(path, ogg)) {
        std::cerr << "make-sounds: cannot write " << path << "\n";
        return 1;
      }
      std::cout << path << " (" << ogg.size() << " bytes)\n";
    } else if (check) {
      // Effects must match byte for byte. A writing run does not compare them but rewrites each
      // one.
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
  // Only a check adds to the count, so a writing run that gets here returns 0.
  return differing == 0 ? 0 : 1;
}

}  // namespace

ToolEntry MakeSoundsTool() {
  return {"make-sounds", "make-sounds [--check] [FOLDER]",
          "writes every sound effect (WAV) and piece of music (Ogg Vorbis) into FOLDER "
          "(assets/Sounds), leaving a piece alone that already holds its recipe; with --check, "
          "compares them with the files there instead",
          MakeSounds};
}

}  // namespace quillmoor::tools
