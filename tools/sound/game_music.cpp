// The game's music: a piece for each kind of place and one for the ending, each played once
// through as the player arrives.
//
// - village: a folk tune in G major at 100 beats a minute, about 74 seconds: intro, a tune (A),
//   a bridge (B), the tune again and a short ending, over a plucked harp, a walking bass and
//   soft drums. The main menu plays it too.
// - wild: the road through snow, ice, forest and mine, in E minor at 76 beats a minute: a lone
//   flute over slow harp chords and a soft pad, a low drum once a bar.
// - castle: castles and the goblins' tower, a march in D minor at 88 beats a minute: brass over
//   an organ, a bass on every beat, kettle drums and a snare.
// - ending: the lantern lit again, in C major at 66 beats a minute: bells over a warm pad.

#include "game_music.hpp"

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace quillmoor::tools {
namespace {

using namespace synth;

constexpr int kBeatsPerBar = 4;

struct Note {
  int midi;  // 0 for a rest
  double beats;
};

// "G5 1 F#5 .5 r 1": note names (sharps and flats, octave as in C4 = middle C) and lengths.
std::vector<Note> Melody(const std::string& text) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  std::istringstream in(text);
  std::vector<Note> notes;
  std::string name;
  double beats = 0;
  while (in >> name >> beats) {
    if (name == "r") {
      notes.push_back({0, beats});
      continue;
    }
    int midi = kSemitone[std::toupper(static_cast<unsigned char>(name[0])) - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') ++midi, ++i;
    if (name[i] == 'b') --midi, ++i;
    notes.push_back({midi + 12 * (name[i] - '0' + 1), beats});
  }
  return notes;
}

// Root (MIDI, in the bass's octave, F2 to E3) and whether the chord is minor, one chord a bar.
struct Chord {
  int root;
  bool minor;
};

// "G", "F#", "Bb", "Em", "C#m".
Chord ChordNamed(const std::string& name) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int semitone = kSemitone[name[0] - 'A'];
  std::size_t i = 1;
  if (i < name.size() && name[i] == '#') ++semitone, ++i;
  if (i < name.size() && name[i] == 'b') --semitone, ++i;
  semitone = (semitone + 12) % 12;
  return {semitone <= 4 ? 48 + semitone : 36 + semitone, i < name.size() && name[i] == 'm'};
}

int Third(Chord chord) {
  return chord.minor ? 3 : 4;
}

// How one part sounds: its wave and envelope, as a Tone takes them.
struct Voice {
  Wave wave = Wave::Organ;
  double gain = 0.28;
  double attack = 0.02;
  double halfLife = 1.5;
  double release = 0.08;
  double vibratoHz = 5;
  double vibratoDepth = 0.004;
  double lowpassHz = 3500;
  double held = 0.95;  // the part of its length a note sounds
};

// One piece being written: its beat, and the samples laid down so far.
class Score {
 public:
  explicit Score(double beat) : beat_(beat) {}

  double BarStart(int bar) const { return bar * kBeatsPerBar * beat_; }

  void Play(const char* notes, int bar, const Voice& v) {
    double at = BarStart(bar);
    for (const Note& n : Melody(notes)) {
      if (n.midi != 0) {
        Add(out_, at,
            Tone{.seconds = n.beats * beat_ * v.held,
                 .fromHz = MidiHz(n.midi),
                 .wave = v.wave,
                 .gain = v.gain,
                 .attack = v.attack,
                 .halfLife = v.halfLife,
                 .release = v.release,
                 .vibratoHz = v.vibratoHz,
                 .vibratoDepth = v.vibratoDepth,
                 .lowpassHz = v.lowpassHz});
      }
      at += n.beats * beat_;
    }
  }

  // Up and down the chord like a harp: eighth notes, or quarter notes when slow.
  void Harp(int bar, Chord chord, double gain, bool slow = false) {
    const int pattern[] = {0, 7, 12, Third(chord) + 12, 19, Third(chord) + 12, 12, 7};
    const int notes = slow ? 4 : 8;
    const double step = kBeatsPerBar * beat_ / notes;
    for (int i = 0; i < notes; ++i) {
      Add(out_, BarStart(bar) + i * step,
          Tone{.seconds = beat_ * (slow ? 1.6 : 0.9),
               .fromHz = MidiHz(chord.root + 12 + pattern[slow ? i * 2 : i]),
               .wave = Wave::Triangle,
               .gain = gain,
               .attack = 0.003,
               .halfLife = slow ? 0.35 : 0.15,
               .release = 0.05});
    }
  }

  // One note a beat, on the root and the fifth; the odd beats softer.
  void Bass(int bar, Chord chord, double gain, Wave wave = Wave::Triangle) {
    const int steps[] = {0, 7, 0, 7};
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      Add(out_, BarStart(bar) + beat * beat_,
          Tone{.seconds = beat_ * 0.85,
               .fromHz = MidiHz(chord.root + steps[beat]),
               .wave = wave,
               .gain = beat % 2 == 0 ? gain : gain * 0.62,
               .attack = 0.005,
               .halfLife = 0.25,
               .release = 0.05,
               .lowpassHz = wave == Wave::Triangle ? 0.0 : 600.0});
    }
  }

  // A kick on the first and third beats, a snare on the others when busy, a hat between.
  void Drums(int bar, bool busy, double kick = 0.35) {
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      const double at = BarStart(bar) + beat * beat_;
      const auto seed = static_cast<std::uint32_t>(bar * 4 + beat);
      if (beat % 2 == 0) {
        Add(out_, at,
            Tone{.seconds = 0.15,
                 .fromHz = 110,
                 .toHz = 45,
                 .wave = Wave::Sine,
                 .gain = kick,
                 .halfLife = 0.05});
      } else if (busy) {
        Add(out_, at,
            Burst{.seconds = 0.12,
                  .gain = 0.12,
                  .halfLife = 0.03,
                  .fromLowpassHz = 3500,
                  .seed = 500u + seed});
      }
      Add(out_, at + beat_ / 2,
          Burst{.seconds = 0.04,
                .gain = 0.05,
                .halfLife = 0.01,
                .fromLowpassHz = 9000,
                .seed = 900u + seed});
    }
  }

  // A deep drum at the start of the bar, and on its third beat when `twice`.
  void KettleDrum(int bar, Chord chord, double gain, bool twice) {
    for (int beat : {0, 2}) {
      if (beat == 2 && !twice) break;
      Add(out_, BarStart(bar) + beat * beat_,
          Tone{.seconds = 0.6,
               .fromHz = MidiHz(chord.root - 12) * 1.3,
               .toHz = MidiHz(chord.root - 12),
               .wave = Wave::Sine,
               .gain = gain,
               .attack = 0.004,
               .halfLife = 0.16});
      Add(out_, BarStart(bar) + beat * beat_,
          Burst{.seconds = 0.08,
                .gain = gain * 0.3,
                .halfLife = 0.02,
                .fromLowpassHz = 1200,
                .seed = 300u + static_cast<std::uint32_t>(bar * 4 + beat)});
    }
  }

  // A snare roll into the fourth beat.
  void Snare(int bar, double gain) {
    for (int hit = 0; hit < 3; ++hit) {
      Add(out_, BarStart(bar) + 3 * beat_ + hit * beat_ / 6,
          Burst{.seconds = 0.09,
                .gain = gain * (0.6 + 0.2 * hit),
                .halfLife = 0.025,
                .fromLowpassHz = 5000,
                .toLowpassHz = 2500,
                .seed = 700u + static_cast<std::uint32_t>(bar * 3 + hit)});
    }
  }

  // Long chords held through `bars` bars.
  void Pad(int bar, Chord chord, double gain, Wave wave = Wave::Sine, int bars = 1) {
    for (int interval : {12, 12 + Third(chord), 19}) {
      Add(out_, BarStart(bar),
          Tone{.seconds = bars * kBeatsPerBar * beat_,
               .fromHz = MidiHz(chord.root + interval),
               .wave = wave,
               .gain = gain,
               .attack = 0.4,
               .release = 0.6,
               .lowpassHz = wave == Wave::Sine ? 0.0 : 1800.0});
    }
  }

  // The piece: `bars` bars and `tail` seconds for the last notes to ring, softened above
  // `lowpassHz` and brought to a common loudness.
  Samples Finish(int bars, double tail, double lowpassHz) {
    out_.resize(static_cast<std::size_t>((BarStart(bars) + tail) * kRate), 0.0);
    LowPass(out_, lowpassHz);
    Normalize(out_, 0.85);
    return std::move(out_);
  }

 private:
  double beat_;
  Samples out_;
};

template <std::size_t N>
std::vector<Chord> Chords(const char* const (&names)[N]) {
  std::vector<Chord> chords;
  for (const char* name : names) chords.push_back(ChordNamed(name));
  return chords;
}

Samples Village() {
  const char* const tune =
      "B4 1 D5 1 G5 1.5 F#5 .5  E5 1 G5 1 B4 2  C5 1 E5 1 G5 1 E5 1  F#5 1.5 E5 .5 D5 2 "
      "B4 1 D5 1 G5 1 A5 1  B5 1.5 A5 .5 G5 1 E5 1  C5 1 E5 1 D5 1 F#5 1  G5 3 r 1";
  const char* const bridge =
      "E5 1 G5 1 C6 1.5 B5 .5  B5 1 A5 1 G5 2  A5 1 C6 1 E5 1 A5 1  G5 1.5 F#5 .5 E5 2 "
      "E5 1 F#5 1 G5 1 E5 1  D5 1 G5 1 B5 2  C6 1 B5 1 A5 1 G5 1  F#5 2 A5 1 F#5 1";
  const char* const ending = "E5 2 G5 2  F#5 2 A5 2  G5 4  r 4";
  const std::vector<Chord> chords = Chords({
      "G", "D",                                     // intro
      "G", "Em", "C",  "D",  "G", "Em", "Am", "G",  // tune
      "C", "G",  "Am", "Em", "C", "G",  "Am", "D",  // bridge
      "G", "Em", "C",  "D",  "G", "Em", "Am", "G",  // tune
      "C", "D",  "G",  "G",                         // ending
  });
  const int bars = static_cast<int>(chords.size());
  constexpr int kTune = 2, kBridge = 10;
  Score score(0.6);
  for (int bar = 0; bar < bars; ++bar) {
    const Chord chord = chords[static_cast<std::size_t>(bar)];
    const bool intro = bar < kTune, last = bar >= bars - 4;
    score.Harp(bar, chord, 0.09);
    if (!intro) score.Bass(bar, chord, 0.32);
    if (!intro && !last) score.Drums(bar, bar >= kBridge && bar < kBridge + 8);
    if (intro || last) score.Pad(bar, chord, 0.06);
  }
  const Voice organ;
  score.Play(tune, kTune, organ);
  score.Play(bridge, kBridge, organ);
  score.Play(tune, kBridge + 8, organ);
  score.Play(ending, bars - 4, {.gain = 0.26});
  return score.Finish(bars, 1.0, 7000);
}

Samples Wild() {
  const char* const first =
      "E5 2 G5 1 B5 1  C6 1.5 B5 .5 G5 2  D5 1 G5 1 B5 1 A5 1  F#5 3 r 1 "
      "E5 1 G5 1 B5 1.5 A5 .5  G5 1 E5 1 C5 2  A4 1 C5 1 E5 1 D5 1  D#5 3 r 1";
  const char* const second =
      "G5 2 E5 1 G5 1  D5 2 B4 1 D5 1  E5 1.5 D5 .5 C5 1 A4 1  B4 3 r 1 "
      "C5 1 E5 1 G5 1 C6 1  B5 1 A5 1 F#5 2  E5 4  r 4";
  const std::vector<Chord> chords = Chords({
      "Em", "Em",                                     // intro
      "Em", "C",  "G",  "D",  "Em", "C", "Am", "B",   // first
      "C",  "G",  "Am", "Em", "C",  "D", "Em", "Em",  // second
      "C",  "Em",                                     // ending
  });
  const int bars = static_cast<int>(chords.size());
  constexpr int kFirst = 2, kSecond = 10;
  Score score(60.0 / 76);
  for (int bar = 0; bar < bars; ++bar) {
    const Chord chord = chords[static_cast<std::size_t>(bar)];
    score.Harp(bar, chord, 0.08, true);
    score.Pad(bar, chord, 0.05);
    if (bar >= kFirst && bar < bars - 2) {
      score.KettleDrum(bar, chord, 0.18, false);
      score.Bass(bar, chord, 0.18);
    }
  }
  const Voice flute{.wave = Wave::Sine,
                    .gain = 0.3,
                    .attack = 0.06,
                    .halfLife = 3.0,
                    .release = 0.15,
                    .vibratoHz = 5.5,
                    .vibratoDepth = 0.006,
                    .lowpassHz = 0.0};
  score.Play(first, kFirst, flute);
  score.Play(second, kSecond, flute);
  score.Play("B4 2 E5 2  E5 4", bars - 2, {.wave = Wave::Sine, .gain = 0.22, .halfLife = 2.0});
  return score.Finish(bars, 2.0, 6000);
}

Samples Castle() {
  const char* const first =
      "D5 1.5 D5 .5 F5 1 A5 1  C6 2 A5 1 F5 1  G5 1.5 A5 .5 Bb5 1 G5 1  A5 2 E5 1 C#5 1 "
      "D5 1 F5 1 A5 1 D6 1  D6 1.5 C6 .5 Bb5 1 F5 1  E5 1 G5 1 C#5 1 E5 1  D5 3 r 1";
  const char* const second =
      "A5 1.5 G5 .5 F5 1 A5 1  G5 2 E5 1 C5 1  F5 1.5 E5 .5 D5 1 F5 1  E5 2 C#5 2 "
      "D5 1 F5 1 Bb5 1 D6 1  C6 1.5 A5 .5 F5 2  G5 1 Bb5 1 D6 1 Bb5 1  A5 2 C#6 2";
  const std::vector<Chord> chords = Chords({
      "Dm", "A",                                      // intro
      "Dm", "F",  "Gm", "A", "Dm", "Bb", "A",  "Dm",  // first
      "F",  "C",  "Dm", "A", "Bb", "F",  "Gm", "A",   // second
      "Dm", "Dm",                                     // ending
  });
  const int bars = static_cast<int>(chords.size());
  constexpr int kFirst = 2, kSecond = 10;
  Score score(60.0 / 88);
  for (int bar = 0; bar < bars; ++bar) {
    const Chord chord = chords[static_cast<std::size_t>(bar)];
    const bool last = bar >= bars - 2;
    score.Pad(bar, chord, 0.045, Wave::Organ);
    score.KettleDrum(bar, chord, 0.3, !last);
    if (!last) score.Bass(bar, chord, 0.22, Wave::Square);
    if (bar >= kFirst && !last && bar % 2 == 1) score.Snare(bar, 0.12);
  }
  const Voice brass{.wave = Wave::Saw,
                    .gain = 0.2,
                    .attack = 0.04,
                    .halfLife = 2.0,
                    .release = 0.06,
                    .vibratoHz = 5,
                    .vibratoDepth = 0.003,
                    .lowpassHz = 1600,
                    .held = 0.9};
  score.Play(first, kFirst, brass);
  score.Play(second, kSecond, brass);
  score.Play("D6 4  r 4", bars - 2, brass);
  return score.Finish(bars, 2.0, 6000);
}

Samples Ending() {
  const char* const tune =
      "E5 1 G5 1 C6 2  B5 1 A5 1 E5 2  F5 1 A5 1 C6 1 A5 1  G5 3 r 1 "
      "E5 1 G5 1 C6 1 E6 1  D6 1.5 C6 .5 B5 2  A5 1 C6 1 F5 1 A5 1  G5 2 B5 1 D6 1 "
      "C6 2 A5 2  B5 2 D6 2  C6 4  r 4";
  const std::vector<Chord> chords = Chords({
      "C", "F",                                  // intro
      "C", "Am", "F", "G", "C", "Em", "F", "G",  // tune
      "F", "G", "C", "C",                        // close
  });
  const int bars = static_cast<int>(chords.size());
  Score score(60.0 / 66);
  for (int bar = 0; bar < bars; ++bar) {
    const Chord chord = chords[static_cast<std::size_t>(bar)];
    score.Pad(bar, chord, 0.06);
    score.Harp(bar, chord, 0.07, bar < 2 || bar >= bars - 2);
    if (bar >= 2 && bar < bars - 1) score.Bass(bar, chord, 0.16);
  }
  const Voice bell{.wave = Wave::Organ,
                   .gain = 0.3,
                   .attack = 0.004,
                   .halfLife = 0.45,
                   .release = 0.2,
                   .vibratoHz = 0,
                   .vibratoDepth = 0,
                   .lowpassHz = 5000,
                   .held = 1.4};
  score.Play(tune, 2, bell);
  score.Play("C5 4", bars - 1, {.wave = Wave::Sine, .gain = 0.2, .halfLife = 1.5});
  return score.Finish(bars, 3.0, 7000);
}

}  // namespace

std::vector<MusicPiece> Music() {
  return {{"music_village", Village()},
          {"music_wild", Wild()},
          {"music_castle", Castle()},
          {"music_ending", Ending()}};
}

}  // namespace quillmoor::tools
