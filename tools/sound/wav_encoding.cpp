// The effects as 16-bit PCM WAV files, and the samples every encoding starts from.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "sound_synth.hpp"

namespace quillmoor::tools::synth {
namespace {

// Collects the file's bytes, low byte first whatever the machine's own order.
class Writer {
 public:
  void Tag(std::string_view four) { bytes.insert(bytes.end(), four.begin(), four.end()); }
  void U16(std::uint32_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  }
  void U32(std::uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  std::vector<std::uint8_t> bytes;
};

// Full scale is 32767 both ways: -1.0 gives -32767, so -32768 never occurs, and louder samples are
// clipped before the cast.
std::int16_t ToInt16(double sample) {
  const double clamped = std::clamp(sample, -1.0, 1.0);
  return static_cast<std::int16_t>(std::lround(clamped * 32767.0));
}

}  // namespace

std::vector<std::int16_t> Pcm16(const Samples& samples) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples.size());
  for (double s : samples) pcm.push_back(ToInt16(s));
  return pcm;
}

std::vector<std::uint8_t> Pcm16Wav(const Samples& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  Writer w;
  w.Tag("RIFF");
  // Counts what follows this field: 4 bytes of WAVE, 24 of the format chunk, 8 of the data header,
  // then the samples.
  w.U32(36 + dataBytes);
  w.Tag("WAVE");
  w.Tag("fmt ");
  w.U32(16);
  w.U16(1);  // PCM
  w.U16(1);  // mono
  w.U32(kRate);
  // Bytes a second, then bytes per frame and bits per sample; all three must agree with mono
  // 16-bit samples.
  w.U32(kRate * 2);
  w.U16(2);
  w.U16(16);
  w.Tag("data");
  w.U32(dataBytes);
  // The cast keeps the bit pattern of negative samples: -1 is stored as FF FF.
  for (double s : samples) w.U16(static_cast<std::uint16_t>(ToInt16(s)));
  return std::move(w.bytes);
}

}  // namespace quillmoor::tools::synth
