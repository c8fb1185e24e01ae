// The game's one music track: a folk tune in G major at 100 beats a minute, about 74 seconds.
// Intro, a tune (A), a bridge (B), the tune again and a short ending, over a plucked harp,
// a walking bass and soft drums.

#include "game_music.hpp"

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace quillmoor::tools {
namespace {

using namespace synth;

constexpr double kBeat = 0.6;  // seconds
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

// Root (MIDI, in the bass's octave) and whether the chord is minor, one chord a bar.
struct Chord {
  int root;
  bool minor;
};

Chord ChordNamed(const std::string& name) {
  if (name == "G") return {43, false};
  if (name == "C") return {48, false};
  if (name == "D") return {50, false};
  if (name == "Em") return {52, true};
  return {45, true};  // Am
}

const char* const kTuneA =
    "B4 1 D5 1 G5 1.5 F#5 .5  E5 1 G5 1 B4 2  C5 1 E5 1 G5 1 E5 1  F#5 1.5 E5 .5 D5 2 "
    "B4 1 D5 1 G5 1 A5 1  B5 1.5 A5 .5 G5 1 E5 1  C5 1 E5 1 D5 1 F#5 1  G5 3 r 1";
const char* const kBridge =
    "E5 1 G5 1 C6 1.5 B5 .5  B5 1 A5 1 G5 2  A5 1 C6 1 E5 1 A5 1  G5 1.5 F#5 .5 E5 2 "
    "E5 1 F#5 1 G5 1 E5 1  D5 1 G5 1 B5 2  C6 1 B5 1 A5 1 G5 1  F#5 2 A5 1 F#5 1";
const char* const kEnding = "E5 2 G5 2  F#5 2 A5 2  G5 4  r 4";

const char* const kChords[] = {
    "G", "D",                                     // intro
    "G", "Em", "C",  "D",  "G", "Em", "Am", "G",  // tune
    "C", "G",  "Am", "Em", "C", "G",  "Am", "D",  // bridge
    "G", "Em", "C",  "D",  "G", "Em", "Am", "G",  // tune
    "C", "D",  "G",  "G",                         // ending
};
constexpr int kBars = sizeof(kChords) / sizeof(kChords[0]);
constexpr int kTuneStartBar = 2;
constexpr int kBridgeStartBar = 10;

double BarStart(int bar) {
  return bar * kBeatsPerBar * kBeat;
}

void PlayMelody(Samples& out, const std::vector<Note>& notes, int bar, double gain) {
  double at = BarStart(bar);
  for (const Note& n : notes) {
    if (n.midi != 0) {
      Add(out, at,
          Tone{.seconds = n.beats * kBeat * 0.95,
               .fromHz = MidiHz(n.midi),
               .wave = Wave::Organ,
               .gain = gain,
               .attack = 0.02,
               .halfLife = 1.5,
               .release = 0.08,
               .vibratoHz = 5,
               .vibratoDepth = 0.004,
               .lowpassHz = 3500});
    }
    at += n.beats * kBeat;
  }
}

// Eighth notes up and down the chord, like a harp.
void PlayHarp(Samples& out, int bar, Chord chord) {
  const int third = chord.minor ? 3 : 4;
  const int pattern[] = {0, 7, 12, third + 12, 19, third + 12, 12, 7};
  for (int i = 0; i < 8; ++i) {
    Add(out, BarStart(bar) + i * kBeat / 2,
        Tone{.seconds = kBeat * 0.9,
             .fromHz = MidiHz(chord.root + 12 + pattern[i]),
             .wave = Wave::Triangle,
             .gain = 0.09,
             .attack = 0.003,
             .halfLife = 0.15,
             .release = 0.05});
  }
}

void PlayBass(Samples& out, int bar, Chord chord) {
  const int steps[] = {0, 7, 0, 7};
  for (int beat = 0; beat < kBeatsPerBar; ++beat) {
    Add(out, BarStart(bar) + beat * kBeat,
        Tone{.seconds = kBeat * 0.85,
             .fromHz = MidiHz(chord.root + steps[beat]),
             .wave = Wave::Triangle,
             .gain = beat % 2 == 0 ? 0.32 : 0.2,
             .attack = 0.005,
             .halfLife = 0.25,
             .release = 0.05});
  }
}

void PlayDrums(Samples& out, int bar, bool busy) {
  for (int beat = 0; beat < kBeatsPerBar; ++beat) {
    const double at = BarStart(bar) + beat * kBeat;
    if (beat % 2 == 0) {
      Add(out, at,
          Tone{.seconds = 0.15,
               .fromHz = 110,
               .toHz = 45,
               .wave = Wave::Sine,
               .gain = 0.35,
               .halfLife = 0.05});
    } else if (busy) {
      Add(out, at,
          Burst{.seconds = 0.12,
                .gain = 0.12,
                .halfLife = 0.03,
                .fromLowpassHz = 3500,
                .seed = 500u + bar * 4 + beat});
    }
    Add(out, at + kBeat / 2,
        Burst{.seconds = 0.04,
              .gain = 0.05,
              .halfLife = 0.01,
              .fromLowpassHz = 9000,
              .seed = 900u + bar * 4 + beat});
  }
}

// Long soft chords under the intro and the ending.
void PlayPad(Samples& out, int bar, Chord chord) {
  const int third = chord.minor ? 3 : 4;
  for (int interval : {12, 12 + third, 19}) {
    Add(out, BarStart(bar),
        Tone{.seconds = kBeatsPerBar * kBeat,
             .fromHz = MidiHz(chord.root + interval),
             .wave = Wave::Sine,
             .gain = 0.06,
             .attack = 0.4,
             .release = 0.6});
  }
}

}  // namespace

Samples Music() {
  Samples out;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord chord = ChordNamed(kChords[bar]);
    const bool intro = bar < kTuneStartBar, ending = bar >= kBars - 4;
    PlayHarp(out, bar, chord);
    if (!intro) PlayBass(out, bar, chord);
    if (!intro && !ending) PlayDrums(out, bar, bar >= kBridgeStartBar && bar < kBridgeStartBar + 8);
    if (intro || ending) PlayPad(out, bar, chord);
  }
  PlayMelody(out, Melody(kTuneA), kTuneStartBar, 0.28);
  PlayMelody(out, Melody(kBridge), kBridgeStartBar, 0.28);
  PlayMelody(out, Melody(kTuneA), kBridgeStartBar + 8, 0.28);
  PlayMelody(out, Melody(kEnding), kBars - 4, 0.26);
  out.resize(static_cast<std::size_t>((BarStart(kBars) + 1.0) * kRate), 0.0);
  LowPass(out, 7000);
  Normalize(out, 0.85);
  return out;
}

}  // namespace quillmoor::tools
