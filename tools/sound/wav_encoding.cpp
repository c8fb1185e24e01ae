// The two WAV encodings the game ships: 16-bit PCM for the effects, IMA ADPCM for the music.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "sound_synth.hpp"

namespace quillmoor::tools::synth {
namespace {

constexpr std::uint32_t kAdpcmBlockBytes = 512;  // the usual block for mono at 22 kHz
constexpr std::uint32_t kAdpcmBlockSamples = (kAdpcmBlockBytes - 4) * 2 + 1;

constexpr std::array<int, 89> kStep = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr std::array<int, 16> kIndexShift = {-1, -1, -1, -1, 2, 4, 6, 8,
                                             -1, -1, -1, -1, 2, 4, 6, 8};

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

std::int16_t ToInt16(double sample) {
  const double clamped = std::clamp(sample, -1.0, 1.0);
  return static_cast<std::int16_t>(std::lround(clamped * 32767.0));
}

// The encoder keeps the decoder's own prediction, so rounding errors never pile up.
class AdpcmEncoder {
 public:
  void Restart(std::int16_t first) { predicted_ = first; }
  int index() const { return index_; }

  std::uint8_t Encode(std::int16_t sample) {
    int step = kStep[static_cast<std::size_t>(index_)];
    int difference = sample - predicted_;
    std::uint8_t code = 0;
    if (difference < 0) {
      code = 8;
      difference = -difference;
    }
    int change = step >> 3;
    for (std::uint8_t bit = 4; bit != 0; bit >>= 1) {
      if (difference >= step) {
        code |= bit;
        difference -= step;
        change += step;
      }
      step >>= 1;
    }
    predicted_ = std::clamp(predicted_ + ((code & 8) != 0 ? -change : change), -32768, 32767);
    index_ = std::clamp(index_ + kIndexShift[code], 0, 88);
    return code;
  }

 private:
  int predicted_ = 0;
  int index_ = 0;
};

}  // namespace

std::vector<std::uint8_t> Pcm16Wav(const Samples& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  Writer w;
  w.Tag("RIFF");
  w.U32(36 + dataBytes);
  w.Tag("WAVE");
  w.Tag("fmt ");
  w.U32(16);
  w.U16(1);  // PCM
  w.U16(1);  // mono
  w.U32(kRate);
  w.U32(kRate * 2);
  w.U16(2);
  w.U16(16);
  w.Tag("data");
  w.U32(dataBytes);
  for (double s : samples) w.U16(static_cast<std::uint16_t>(ToInt16(s)));
  return std::move(w.bytes);
}

std::vector<std::uint8_t> ImaAdpcmWav(const Samples& samples) {
  const auto count = static_cast<std::uint32_t>(samples.size());
  const std::uint32_t blocks = (count + kAdpcmBlockSamples - 1) / kAdpcmBlockSamples;
  const std::uint32_t dataBytes = blocks * kAdpcmBlockBytes;
  Writer w;
  w.Tag("RIFF");
  w.U32(4 + 28 + 12 + 8 + dataBytes);
  w.Tag("WAVE");
  w.Tag("fmt ");
  w.U32(20);
  w.U16(0x11);  // IMA ADPCM
  w.U16(1);
  w.U32(kRate);
  w.U32(kRate * kAdpcmBlockBytes / kAdpcmBlockSamples);
  w.U16(kAdpcmBlockBytes);
  w.U16(4);  // bits a sample
  w.U16(2);  // extra bytes: the samples a block holds
  w.U16(kAdpcmBlockSamples);
  w.Tag("fact");
  w.U32(4);
  w.U32(count);
  w.Tag("data");
  w.U32(dataBytes);
  AdpcmEncoder encoder;
  // The last block is filled out with silence: every block has the same size.
  auto sampleAt = [&](std::size_t i) { return i < samples.size() ? ToInt16(samples[i]) : 0; };
  for (std::uint32_t b = 0; b < blocks; ++b) {
    const std::size_t first = static_cast<std::size_t>(b) * kAdpcmBlockSamples;
    const std::int16_t head = sampleAt(first);
    encoder.Restart(head);
    w.U16(static_cast<std::uint16_t>(head));
    w.bytes.push_back(static_cast<std::uint8_t>(encoder.index()));
    w.bytes.push_back(0);
    for (std::size_t i = 1; i < kAdpcmBlockSamples; i += 2) {
      const std::uint8_t low = encoder.Encode(sampleAt(first + i));
      const std::uint8_t high = encoder.Encode(sampleAt(first + i + 1));
      w.bytes.push_back(static_cast<std::uint8_t>(low | (high << 4)));
    }
  }
  return std::move(w.bytes);
}

}  // namespace quillmoor::tools::synth
