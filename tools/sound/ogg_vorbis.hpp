#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillmoor::tools::synth {

// A short fingerprint of 16-bit samples (16 hex digits), the same on every machine.
std::string Fingerprint(const std::vector<std::int16_t>& pcm);

// The whole Ogg Vorbis file of mono samples at kRate, its stream numbered `serial`, carrying
// the samples' fingerprint among its comments. Empty if the encoder refuses.
std::vector<std::uint8_t> VorbisOgg(const std::vector<std::int16_t>& pcm, std::uint32_t serial);

// Nothing when `file` is the encoding of `pcm`: its fingerprint is theirs, and its decoded
// samples, as many as they are, follow them closely throughout. Otherwise how it differs.
std::optional<std::string> VorbisDiffers(const std::vector<std::uint8_t>& file,
                                         const std::vector<std::int16_t>& pcm);

}  // namespace quillmoor::tools::synth
