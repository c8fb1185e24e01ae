#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillmoor::tools {

// One sound file of the game, made from code.
struct GeneratedSound {
  std::string file;  // name inside assets/Sounds, with its extension
  std::vector<std::uint8_t> wav;
};

// Every effect and the music track, in a fixed order; the same bytes on every run.
std::vector<GeneratedSound> GameSounds();

}  // namespace quillmoor::tools
