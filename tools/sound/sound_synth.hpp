#pragma once

#include <cstdint>
#include <vector>

// A small synthesizer for the game's sound effects and music. Every sample comes from additions
// and multiplications of doubles (this folder is built without fused multiply-add) and from our
// own sine and powers of two, never from the C library's: those pick different code on different
// processors, and the committed sound files must come out byte for byte the same everywhere.
namespace quillmoor::tools::synth {

constexpr int kRate = 22050;  // samples a second, mono
// The music's rate: half the effects'. Its pieces are softened above 6 kHz anyway, and at half
// the rate their files are half the size.
constexpr int kMusicRate = kRate / 2;

using Samples = std::vector<double>;  // -1..1 at kRate

double Sine(double turns);   // sin(2 pi turns)
double Pow2(double x);       // 2 to the power x
double Log2(double x);       // for x > 0
double MidiHz(double note);  // note 69 is A4 at 440 Hz

// Uniform numbers from a fixed seed (xorshift), the same sequence on every machine.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
  double Next();                       // -1..1
  double Between(double a, double b);  // a..b
 private:
  std::uint32_t state_;
};

enum class Wave { Sine, Triangle, Square, Saw, Organ };

// One note or sweep. Its envelope rises linearly over `attack`, then falls exponentially by half
// every `halfLife` seconds (0: it holds), and fades out linearly over the last `release`.
struct Tone {
  double seconds = 0.2;
  double fromHz = 440.0;
  double toHz = 0.0;  // 0: no sweep; otherwise a glide at a constant ratio per sample
  Wave wave = Wave::Square;
  double duty = 0.5;  // Square only: the part of a period spent high
  double gain = 0.5;
  double attack = 0.005;
  double halfLife = 0.0;
  double release = 0.01;
  double vibratoHz = 0.0;
  double vibratoDepth = 0.0;  // a fraction of the frequency
  double lowpassHz = 0.0;     // 0: unfiltered
};

// A burst of noise with the same kind of envelope, through a low-pass filter that may sweep.
struct Burst {
  double seconds = 0.1;
  double gain = 0.5;
  double attack = 0.001;
  double halfLife = 0.03;
  double release = 0.01;
  double fromLowpassHz = 4000.0;
  double toLowpassHz = 0.0;  // 0: no sweep
  std::uint32_t seed = 1;
};

void Add(Samples& out, double startSeconds, const Tone& tone);
void Add(Samples& out, double startSeconds, const Burst& burst);
void Normalize(Samples& samples, double peak);  // scales so the loudest sample is `peak`
void LowPass(Samples& samples, double hz);      // one pole, in place
// The samples at half the rate: what lies above 5 kHz filtered out (a windowed sinc), then every
// second sample kept.
Samples HalfRate(const Samples& samples);

// The samples rounded to 16 bits, clipped at full scale: what every file of them holds.
std::vector<std::int16_t> Pcm16(const Samples& samples);
// A whole WAV file of mono samples, 16-bit PCM.
std::vector<std::uint8_t> Pcm16Wav(const Samples& samples);

}  // namespace quillmoor::tools::synth
