#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillmoor::tools {

// One sound file of the game, made from code.
struct GeneratedSound {
  std::string file;  // name inside assets/Sounds, with its extension
  // An effect's whole WAV file. Empty for a piece of music, whose Ogg Vorbis file is encoded
  // from `music` only when it is written (an encoder's bytes are not the same on every machine).
  std::vector<std::uint8_t> wav;
  std::vector<std::int16_t> music;  // a piece's samples, as its file must hold them
};

// Every effect and every piece of music, in a fixed order; the same samples on every run.
std::vector<GeneratedSound> GameSounds();

}  // namespace quillmoor::tools
