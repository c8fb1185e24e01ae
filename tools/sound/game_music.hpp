#pragma once

#include "sound_synth.hpp"

namespace quillmoor::tools {

// The music track, mono at synth::kRate, a little over a minute long.
synth::Samples Music();

}  // namespace quillmoor::tools
