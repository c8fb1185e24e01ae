#pragma once

#include <string>
#include <vector>

#include "sound_synth.hpp"

namespace quillmoor::tools {

// One piece of music: its name (its file's, without the extension) and its samples, mono at
// synth::kRate.
struct MusicPiece {
  std::string name;
  synth::Samples samples;
};

// Every piece of the game, in a fixed order: one for each kind of place, and the ending's.
std::vector<MusicPiece> Music();

}  // namespace quillmoor::tools
