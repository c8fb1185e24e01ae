/*
 * Builds sounds by mixing: each Add call works out a tone or a noise burst sample by sample and
 * sums it into the caller's buffer, which grows as needed, so sounds may overlap. A raw wave or
 * noise value goes through a one-pole filter, then is scaled by the envelope and the gain.
 * Normalize, LowPass and HalfRate work on a whole buffer afterwards; LowPass belongs before
 * HalfRate, since its cutoff is reckoned at kRate. Pitches, glides, decays and filter strengths
 * rest on the series for Sine, Pow2 and Log2.
 */
#include "sound_synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace quillmoor::tools::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kLn2 = 0.6931471805599453;
// Turns a power of e into a power of two: e^x is Pow2(x * kLog2E).
constexpr double kLog2E = 1.4426950408889634;

std::size_t Frames(double seconds) {
  return seconds > 0.0 ? static_cast<std::size_t>(std::llround(seconds * kRate)) : 0;
}

// Keeps the fraction, for negative turns too: -0.25 becomes 0.75.
double Wrap(double turns) {
  return turns - std::floor(turns);
}

// Expects a phase already wrapped to 0..1; the triangle runs from -1 at phase 0 to 1 at 0.5 and
// back.
double Shape(Wave wave, double phase, double duty) {
  switch (wave) {
    case Wave::Sine:
      return Sine(phase);
    case Wave::Triangle:
      return 1.0 - 4.0 * std::fabs(phase - 0.5);
    case Wave::Square:
      return phase < duty ? 1.0 : -1.0;
    case Wave::Saw:
      return 2.0 * phase - 1.0;
    case Wave::Organ:
      return (Sine(phase) + 0.45 * Sine(Wrap(2.0 * phase)) + 0.2 * Sine(Wrap(3.0 * phase))) / 1.5;
  }
  return 0.0;
}

// The part of one step that a one-pole low-pass filter moves towards its input.
double PoleFor(double hz) {
  // 1 - e^(-2 pi hz / kRate): at 4000 Hz a step covers about 0.68 of the distance to the input.
  return 1.0 - Pow2(-kTwoPi * hz / kRate * kLog2E);
}

// Rises over `attack`, falls by half every `halfLife`, fades over the last `release`.
class Envelope {
 public:
  // The release is cut to the sound's length, so its fade factor cannot start above 1. The fall is
  // a factor per sample: a half-life of 0.1 s spreads one halving over 2205 samples.
  Envelope(std::size_t frames, double attack, double halfLife, double release)
      : frames_(frames),
        attack_(Frames(attack)),
        release_(std::min(Frames(release), frames)),
        fall_(halfLife > 0.0 ? Pow2(-1.0 / (halfLife * kRate)) : 1.0) {}

  // Must be called once per sample with i rising from 0, because the decay is carried from call to
  // call. It stays at 1 through the attack and starts falling only afterwards.
  double At(std::size_t i) {
    double level = decay_;
    if (i < attack_) {
      level *= static_cast<double>(i) / static_cast<double>(attack_);
    } else {
      decay_ *= fall_;
    }
    if (i + release_ >= frames_ && release_ > 0) {
      level *= static_cast<double>(frames_ - i) / static_cast<double>(release_);
    }
    return level;
  }

 private:
  std::size_t frames_, attack_, release_;
  double fall_;
  double decay_ = 1.0;
};

// Fills any gap up to the index with silence. The reference holds only until the buffer next
// grows.
double& SampleAt(Samples& out, std::size_t index) {
  if (index >= out.size()) out.resize(index + 1, 0.0);
  return out[index];
}

}  // namespace

double Sine(double turns) {
  double t = Wrap(turns);
  if (t >= 0.5) t -= 1.0;  // -0.5 .. 0.5
  // Folds the outer quarters back onto the same sine value: 0.4 turns becomes 0.1.
  if (t > 0.25) {
    t = 0.5 - t;
  } else if (t < -0.25) {
    t = -0.5 - t;
  }
  const double x = t * kTwoPi;  // -pi/2 .. pi/2, where the series converges fast
  const double x2 = x * x;
  // The Taylor series up to x^13, nested so that it needs no separate powers.
  return x * (1.0 +
              x2 * (-1.0 / 6 +
                    x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 +
                                                                x2 * (-1.0 / 39916800 +
                                                                      x2 * (1.0 / 6227020800)))))));
}

double Pow2(double x) {
  // Splits off the whole power for ldexp, so the series sees only a small exponent: -1.25 becomes
  // 2^-2 times 2^0.75.
  const double whole = std::floor(x);
  const double y = (x - whole) * kLn2;  // 0 .. ln 2
  double term = 1.0, sum = 1.0;
  for (int k = 1; k <= 16; ++k) {
    term = term * y / k;
    sum += term;
  }
  return std::ldexp(sum, static_cast<int>(whole));
}

double Log2(double x) {
  int exponent = 0;
  const double m = std::frexp(x, &exponent);  // 0.5 .. 1
  // ln m is twice the sum of z^k / k over odd k. For x = 8, m is 0.5 and the exponent 4, so the
  // result is 4 - 1 = 3.
  const double z = (m - 1.0) / (m + 1.0);     // -1/3 .. 0
  const double z2 = z * z;
  double power = z, sum = 0.0;
  for (int k = 1; k <= 29; k += 2) {
    sum += power / k;
    power *= z2;
  }
  return exponent + 2.0 * sum / kLn2;
}

double MidiHz(double note) {
  return 440.0 * Pow2((note - 69.0) / 12.0);
}

double Noise::Next() {
  // The shifts never turn a nonzero state into zero, and the constructor rules out a zero seed, so
  // the sequence cannot get stuck.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double Noise::Between(double a, double b) {
  return a + (b - a) * (Next() + 1.0) / 2.0;
}

void Add(Samples& out, double startSeconds, const Tone& tone) {
  const std::size_t frames = Frames(tone.seconds);
  const std::size_t start = Frames(startSeconds);
  // The frames-th root of the whole glide: 440 to 880 Hz over 4410 frames multiplies by 2^(1/4410)
  // each sample. A glide needs fromHz above 0.
  const double ratio =
      tone.toHz > 0.0 ? Pow2(Log2(tone.toHz / tone.fromHz) / static_cast<double>(frames)) : 1.0;
  const double pole = tone.lowpassHz > 0.0 ? PoleFor(tone.lowpassHz) : 1.0;
  Envelope envelope(frames, tone.attack, tone.halfLife, tone.release);
  double hz = tone.fromHz, phase = 0.0, filtered = 0.0;
  for (std::size_t i = 0; i < frames; ++i) {
    double wobble = 1.0;
    if (tone.vibratoDepth > 0.0) {
      wobble += tone.vibratoDepth * Sine(tone.vibratoHz * static_cast<double>(i) / kRate);
    }
    // The phase is accumulated, not computed from i, so a changing frequency bends the wave
    // without a jump.
    phase = Wrap(phase + hz * wobble / kRate);
    filtered += pole * (Shape(tone.wave, phase, tone.duty) - filtered);
    SampleAt(out, start + i) += tone.gain * envelope.At(i) * filtered;
    hz *= ratio;
  }
}

void Add(Samples& out, double startSeconds, const Burst& burst) {
  const std::size_t frames = Frames(burst.seconds);
  const std::size_t start = Frames(startSeconds);
  const double sweep =
      burst.toLowpassHz > 0.0
          ? Pow2(Log2(burst.toLowpassHz / burst.fromLowpassHz) / static_cast<double>(frames))
          : 1.0;
  Envelope envelope(frames, burst.attack, burst.halfLife, burst.release);
  Noise noise(burst.seed);
  double cutoff = burst.fromLowpassHz, filtered = 0.0;
  for (std::size_t i = 0; i < frames; ++i) {
    // The pole is worked out anew for each sample because the cutoff may be sweeping.
    filtered += PoleFor(cutoff) * (noise.Next() - filtered);
    SampleAt(out, start + i) += burst.gain * envelope.At(i) * filtered;
    cutoff *= sweep;
  }
}

void Normalize(Samples& samples, double peak) {
  double loudest = 0.0;
  for (double s : samples) loudest = std::max(loudest, std::fabs(s));
  // Silence has no peak to scale by and would divide by zero.
  if (loudest <= 0.0) return;
  const double scale = peak / loudest;
  for (double& s : samples) s *= scale;
}

void LowPass(Samples& samples, double hz) {
  const double pole = PoleFor(hz);
  double filtered = 0.0;
  for (double& s : samples) {
    filtered += pole * (s - filtered);
    s = filtered;
  }
}

Samples HalfRate(const Samples& samples) {
  constexpr int kHalf = 23;          // taps on each side of the middle one
  constexpr double kCutoff = 0.225;  // of the input rate: 4961 Hz at 22050
  double taps[2 * kHalf + 1];
  double sum = 0.0;
  for (int k = -kHalf; k <= kHalf; ++k) {
    const double x = 2.0 * kCutoff * k;  // in half turns
    const double sinc = k == 0 ? 1.0 : Sine(x / 2.0) / (kTwoPi / 2.0 * x);
    const double w = static_cast<double>(k + kHalf) / (2 * kHalf);  // 0 .. 1 across the window
    // A quarter turn added to Sine makes it a cosine; the window is 1 at the middle tap and falls
    // to 0 at both ends.
    const double blackman = 0.42 - 0.5 * Sine(w + 0.25) + 0.08 * Sine(2.0 * w + 0.25);
    taps[k + kHalf] = sinc * blackman;
    sum += taps[k + kHalf];
  }
  // Rounds up, so 5 samples give 3, centred on inputs 0, 2 and 4.
  Samples out((samples.size() + 1) / 2, 0.0);
  const auto count = static_cast<std::ptrdiff_t>(samples.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto centre = static_cast<std::ptrdiff_t>(2 * i);
    double acc = 0.0;
    for (int k = -kHalf; k <= kHalf; ++k) {
      const std::ptrdiff_t at = centre + k;
      // Taps that reach past either end count as silence, so the index must be signed.
      if (at >= 0 && at < count) acc += taps[k + kHalf] * samples[static_cast<std::size_t>(at)];
    }
    // Dividing by the sum of the taps keeps a steady level unchanged.
    out[i] = acc / sum;
  }
  return out;
}

}  // namespace quillmoor::tools::synth
