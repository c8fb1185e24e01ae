// The recipes of the game's sound effects. Each list of the sound manager gets a few variants,
// so a repeated event does not sound mechanical.

#include "game_sounds.hpp"

#include <array>
#include <vector>

#include "game_music.hpp"
#include "sound_synth.hpp"

namespace quillmoor::tools {
namespace {

using namespace synth;

// Builds each effect by adding short tones and noise bursts, at offsets in seconds, into one
// sample buffer. A recipe returns its raw mix and leaves the final level to AddEffect, which
// scales it to a peak and packs it as a WAV. Recipes that take a variant number use it to pick
// from small tables or to shift pitches, filters and seeds. GameSounds runs them all under their
// file names and then appends the music, which takes a separate path as PCM samples. Noise seeds
// are fixed by recipe and variant, so nothing here depends on the clock or on shared state.
constexpr double kEffectPeak = 0.9;

Samples HitMonster(int v) {
  // The index is not checked, so v must stay within 0 to 2, matching the count GameSounds passes.
  // Variant 1 starts at 165 Hz and falls to 74.25 Hz, while the sine below starts an octave higher
  // at 330 Hz and lands on 165.
  const double base = std::array{200.0, 165.0, 240.0}[v];
  Samples s;
  Add(s, 0.0,
      Burst{.seconds = 0.12,
            .gain = 0.8,
            .halfLife = 0.02,
            .fromLowpassHz = 3000,
            .toLowpassHz = 600,
            .seed = 11u + v});
  Add(s, 0.0,
      Tone{.seconds = 0.16,
           .fromHz = base,
           .toHz = base * 0.45,
           .duty = 0.3,
           .gain = 0.5,
           .halfLife = 0.05,
           .lowpassHz = 2500});
  Add(s, 0.0,
      Tone{.seconds = 0.1,
           .fromHz = base * 2,
           .toHz = base,
           .wave = Wave::Sine,
           .gain = 0.3,
           .halfLife = 0.03});
  return s;
}

Samples KillMonster() {
  Samples s;
  Add(s, 0.0,
      Tone{.seconds = 0.45,
           .fromHz = 700,
           .toHz = 90,
           .duty = 0.25,
           .gain = 0.5,
           .halfLife = 0.18,
           .vibratoHz = 18,
           .vibratoDepth = 0.06,
           .lowpassHz = 3000});
  // The noise enters late and runs to 0.58 s, past the 0.45 s of the falling tone, so the sound
  // ends in a darkening rumble.
  Add(s, 0.08,
      Burst{.seconds = 0.5,
            .gain = 0.6,
            .attack = 0.01,
            .halfLife = 0.12,
            .fromLowpassHz = 2500,
            .toLowpassHz = 300,
            .seed = 21});
  Add(s, 0.0,
      Tone{.seconds = 0.2,
           .fromHz = 120,
           .toHz = 50,
           .wave = Wave::Sine,
           .gain = 0.6,
           .halfLife = 0.06});
  return s;
}

Samples BeingHit(int v) {
  // Valid for v from 0 to 2. Variant 0 slides from 330 to 181.5 Hz, over a triangle that starts an
  // octave lower and slides from 165 to 99 Hz.
  const double base = std::array{330.0, 290.0, 370.0}[v];
  Samples s;
  Add(s, 0.0,
      Tone{.seconds = 0.2,
           .fromHz = base,
           .toHz = base * 0.55,
           .gain = 0.45,
           .halfLife = 0.07,
           .vibratoHz = 30,
           .vibratoDepth = 0.03,
           .lowpassHz = 1800});
  Add(s, 0.0,
      Tone{.seconds = 0.2,
           .fromHz = base * 0.5,
           .toHz = base * 0.3,
           .wave = Wave::Triangle,
           .gain = 0.5,
           .halfLife = 0.08});
  Add(s, 0.0,
      Burst{.seconds = 0.06,
            .gain = 0.4,
            .halfLife = 0.015,
            .fromLowpassHz = 5000,
            .toLowpassHz = 1500,
            .seed = 31u + v});
  return s;
}

Samples BeingKilled() {
  Samples s;
  const std::array notes{67, 64, 60, 55};  // G4 E4 C4 G3: a fall
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // Notes start every 0.14 s but last 0.16 s, so each overlaps the next by 0.02 s and the fall
    // has no gaps.
    Add(s, 0.14 * i,
        Tone{.seconds = 0.16,
             .fromHz = MidiHz(notes[i]),
             .gain = 0.45,
             .halfLife = 0.1,
             .lowpassHz = 2200});
  }
  // 0.56 is four steps of 0.14, the slot right after the last note; a change to the step or the
  // number of notes must move this too.
  Add(s, 0.56,
      Tone{.seconds = 0.7,
           .fromHz = MidiHz(48),
           .toHz = MidiHz(43),
           .wave = Wave::Triangle,
           .gain = 0.6,
           .release = 0.3,
           .vibratoHz = 6,
           .vibratoDepth = 0.02});
  return s;
}

Samples BreakSomething(int v) {
  Samples s;
  // Seeds lie ten apart because the splinters use the numbers just after their variant's seed:
  // variant 2 has 60 for the crack and 61 to 66 for its six splinters. Closer spacing could give
  // two variants the same noise.
  const std::uint32_t seed = 40u + 10u * v;
  Add(s, 0.0,
      Burst{.seconds = 0.05,
            .gain = 0.9,
            .halfLife = 0.012,
            .fromLowpassHz = 6000,
            .toLowpassHz = 2000,
            .seed = seed});
  // One generator gives the time, gain and filter of each splinter in turn, so an added or
  // reordered draw changes the splinters that follow.
  Noise pick(seed);
  for (int k = 0; k < 4 + v; ++k) {  // splinters after the crack
    const double at = pick.Between(0.02, 0.22);
    Add(s, at,
        Burst{.seconds = 0.04,
              .gain = pick.Between(0.3, 0.6),
              .halfLife = 0.01,
              .fromLowpassHz = pick.Between(1500, 5000),
              .seed = seed + 1u + k});
  }
  Add(s, 0.0,
      Tone{.seconds = 0.12,
           .fromHz = 110,
           .toHz = 55,
           .wave = Wave::Sine,
           .gain = 0.7,
           .halfLife = 0.04});
  return s;
}

Samples OpenSomething(int v) {
  // Each pair is a fifth apart (84 to 91 is 7 semitones), and each variant sits a whole tone above
  // the one before.
  const std::array<std::array<int, 2>, 3> chimes{{{84, 91}, {86, 93}, {88, 95}}};
  Samples s;
  Add(s, 0.0,
      Burst{
          .seconds = 0.02, .gain = 0.6, .halfLife = 0.004, .fromLowpassHz = 7000, .seed = 70u + v});
  Add(s, 0.01,
      Tone{.seconds = 0.12,
           .fromHz = 140.0 + 20 * v,
           .toHz = 180.0 + 20 * v,
           .wave = Wave::Saw,
           .gain = 0.18,
           .attack = 0.02,
           .vibratoHz = 35,
           .vibratoDepth = 0.08,
           .lowpassHz = 1200});  // the hinge
  Add(s, 0.1,
      Tone{.seconds = 0.3,
           .fromHz = MidiHz(chimes[v][0]),
           .wave = Wave::Organ,
           .gain = 0.35,
           .halfLife = 0.09});
  // Starts while the first chime still sounds (0.1 to 0.4 s), so the two notes blend.
  Add(s, 0.17,
      Tone{.seconds = 0.35,
           .fromHz = MidiHz(chimes[v][1]),
           .wave = Wave::Organ,
           .gain = 0.3,
           .halfLife = 0.1});
  return s;
}

// A few babbled syllables: each voice has its own pitch and its own way of speaking.
Samples Discussion(int v) {
  // Four voices, so v runs from 0 to 3, here and in the syllable counts below.
  const double base = std::array{150.0, 210.0, 290.0, 120.0}[v];
  const int syllables = std::array{4, 3, 4, 5}[v];
  Noise pick(90u + v);
  Samples s;
  double at = 0.0;
  for (int k = 0; k < syllables; ++k) {
    const double length = pick.Between(0.06, 0.1);
    // Each syllable wanders around the voice's own pitch: for voice 0, from 127.5 to 195 Hz. The
    // filter below follows the base pitch, not this one, so the voice keeps its colour from
    // syllable to syllable.
    const double hz = base * pick.Between(0.85, 1.3);
    Add(s, at,
        Tone{.seconds = length,
             .fromHz = hz,
             .toHz = hz * pick.Between(0.8, 1.15),
             .duty = pick.Between(0.2, 0.45),
             .gain = 0.4,
             .attack = 0.008,
             .release = 0.02,
             .lowpassHz = base * 5});
    Add(s, at,
        Tone{.seconds = length,
             .fromHz = hz * 2,
             .wave = Wave::Sine,
             .gain = 0.1,
             .attack = 0.008,
             .release = 0.02});
    // Syllables have random lengths, so the next start is summed up rather than computed from k;
    // the added pause keeps them apart.
    at += length + pick.Between(0.015, 0.04);
  }
  return s;
}

Samples Coin(int v) {
  // Each pair rises by a fourth, 5 semitones, as from 83 to 88. Valid for v from 0 to 2.
  const std::array<std::array<int, 2>, 3> notes{{{83, 88}, {84, 89}, {81, 86}}};
  Samples s;
  Add(s, 0.0,
      Tone{.seconds = 0.07,
           .fromHz = MidiHz(notes[v][0]),
           .gain = 0.35,
           .release = 0.005,
           .lowpassHz = 6000});
  // Begins exactly where the first note ends, so the two lengths and this offset belong together.
  Add(s, 0.07,
      Tone{.seconds = 0.32,
           .fromHz = MidiHz(notes[v][1]),
           .gain = 0.35,
           .halfLife = 0.08,
           .lowpassHz = 6000});
  return s;
}

// A window slides in with a rising sweep, and out with the same sweep falling.
Samples Window(bool opening) {
  const double low = 420, high = 950;
  Samples s;
  Add(s, 0.0,
      Tone{.seconds = 0.16,
           .fromHz = opening ? low : high,
           .toHz = opening ? high : low,
           .wave = Wave::Sine,
           .gain = 0.5,
           .attack = 0.01,
           .release = 0.05});
  // The same sweep an octave higher and much softer: 840 to 1900 Hz on opening, the reverse on
  // closing.
  Add(s, 0.0,
      Tone{.seconds = 0.16,
           .fromHz = (opening ? low : high) * 2,
           .toHz = (opening ? high : low) * 2,
           .wave = Wave::Sine,
           .gain = 0.12,
           .attack = 0.01,
           .release = 0.05});
  Add(s, 0.0,
      Burst{.seconds = 0.12,
            .gain = 0.12,
            .attack = 0.03,
            .halfLife = 0.05,
            .fromLowpassHz = opening ? 1500.0 : 5000.0,
            .toLowpassHz = opening ? 5000.0 : 1500.0,
            .seed = opening ? 101u : 102u});
  return s;
}

// A wooden door: the hinge creaks as it swings, and it knocks against its frame.
Samples Door() {
  Samples s;
  Add(s, 0.0,
      Tone{.seconds = 0.38,
           .fromHz = 210,
           .toHz = 150,
           .wave = Wave::Saw,
           .gain = 0.22,
           .attack = 0.03,
           .release = 0.08,
           .vibratoHz = 28,
           .vibratoDepth = 0.07,
           .lowpassHz = 1400});
  // The knock lands 0.02 s before the creak ends at 0.38 s, so no silence parts them; the noise
  // below shares its start.
  Add(s, 0.36,
      Tone{.seconds = 0.2,
           .fromHz = 95,
           .toHz = 50,
           .wave = Wave::Sine,
           .gain = 0.7,
           .halfLife = 0.05});
  Add(s, 0.36,
      Burst{.seconds = 0.09,
            .gain = 0.45,
            .halfLife = 0.02,
            .fromLowpassHz = 1800,
            .toLowpassHz = 500,
            .seed = 130});
  return s;
}

// A door that does not give: the latch rattles twice against its lock.
Samples LockedDoor() {
  Samples s;
  for (int k = 0; k < 2; ++k) {
    const double at = 0.16 * k;
    Add(s, at,
        Burst{.seconds = 0.05,
              .gain = 0.6,
              .halfLife = 0.01,
              .fromLowpassHz = 6000,
              .toLowpassHz = 2500,
              .seed = 140u + static_cast<std::uint32_t>(k)});
    // The second rattle is lower, 1100 Hz after 1250, so the two do not sound like one sample
    // repeated.
    Add(s, at,
        Tone{.seconds = 0.08,
             .fromHz = 1250.0 - 150 * k,
             .wave = Wave::Square,
             .duty = 0.2,
             .gain = 0.18,
             .halfLife = 0.015,
             .lowpassHz = 4000});
    Add(s, at + 0.03,
        Tone{.seconds = 0.1,
             .fromHz = 120,
             .toHz = 80,
             .wave = Wave::Sine,
             .gain = 0.5,
             .halfLife = 0.03});
  }
  return s;
}

// A footstep on soft ground: a muffled scuff and the faint thump of the heel.
Samples Step(int v) {
  // Variant 1 is duller and lower than variant 0: its scuff starts at 850 Hz instead of 1100, its
  // thump at 115 Hz instead of 130. Both formulas fall with v, and at v = 4 the thump would start
  // at its end pitch of 70 Hz and no longer drop.
  Samples s;
  Add(s, 0.0,
      Burst{.seconds = 0.07,
            .gain = 0.5,
            .attack = 0.004,
            .halfLife = 0.018,
            .fromLowpassHz = 1100.0 - 250 * v,
            .toLowpassHz = 400,
            .seed = 150u + static_cast<std::uint32_t>(v)});
  Add(s, 0.0,
      Tone{.seconds = 0.06,
           .fromHz = 130.0 - 15 * v,
           .toHz = 70,
           .wave = Wave::Sine,
           .gain = 0.35,
           .halfLife = 0.02});
  return s;
}

// Notes in a row, each ringing on under the next: the jingles of the story's turns.
Samples Jingle(const std::vector<int>& notes, double gap, double ring, Wave wave) {
  Samples s;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // The last note lasts twice as long and fades more slowly. With a ring of 0.35, earlier notes
    // last 0.35 s with a half-life of 0.14 s, the last 0.7 s with 0.21 s. An empty list skips the
    // loop and gives empty samples.
    const bool last = i + 1 == notes.size();
    Add(s, gap * static_cast<double>(i),
        Tone{.seconds = last ? ring * 2 : ring,
             .fromHz = MidiHz(notes[i]),
             .wave = wave,
             .gain = 0.35,
             .attack = 0.005,
             .halfLife = last ? ring * 0.6 : ring * 0.4,
             .release = 0.05,
             .lowpassHz = 5000});
  }
  return s;
}

// A task to do: a rising question, left open.
Samples QuestGiven() {
  Samples s = Jingle({72, 79, 77}, 0.12, 0.3, Wave::Triangle);
  // A soft C held under the notes; it stops at 0.6 s, before the last note, which runs from 0.24
  // to 0.84 s.
  Add(s, 0.0,
      Tone{.seconds = 0.6,
           .fromHz = MidiHz(60),
           .wave = Wave::Sine,
           .gain = 0.18,
           .attack = 0.02,
           .release = 0.3});
  return s;
}

// A task done: up the major chord to its octave, which rings.
Samples QuestDone() {
  Samples s = Jingle({72, 76, 79, 84}, 0.09, 0.35, Wave::Organ);
  // The chord enters at 0.27 s, three gaps of 0.09, together with the top note, and both last 0.7
  // s. Changing the gap or the ring above means changing these as well.
  for (int note : {60, 64, 67}) {
    Add(s, 0.27,
        Tone{.seconds = 0.7,
             .fromHz = MidiHz(note),
             .wave = Wave::Triangle,
             .gain = 0.12,
             .attack = 0.01,
             .halfLife = 0.3,
             .release = 0.2});
  }
  return s;
}

// A companion joins: a warm rising call, answered by a shimmer above it.
Samples CompanionJoins() {
  Samples s = Jingle({67, 71, 74, 79}, 0.13, 0.4, Wave::Triangle);
  Add(s, 0.0,
      Tone{.seconds = 0.9,
           .fromHz = MidiHz(55),
           .wave = Wave::Organ,
           .gain = 0.2,
           .attack = 0.08,
           .release = 0.4});
  // Four quick notes, each 3 semitones below the one before (91, 88, 85, 82), over the last note
  // of the call, which starts at 0.39 s.
  for (int k = 0; k < 4; ++k) {
    Add(s, 0.45 + 0.07 * k,
        Tone{.seconds = 0.25,
             .fromHz = MidiHz(91 - 3 * k),
             .wave = Wave::Sine,
             .gain = 0.1,
             .halfLife = 0.08});
  }
  return s;
}

// Square waves sound louder than noise at the same peak, so some effects stand lower.
void AddEffect(std::vector<GeneratedSound>& out, const std::string& name, Samples samples,
               double peak = kEffectPeak) {
  // Scales this function's own copy. Since the whole mix is scaled here, the gains inside a recipe
  // set only the balance between its parts.
  Normalize(samples, peak);
  out.push_back({name + ".wav", Pcm16Wav(samples), {}});
}

// Recipes count from 0 and file names from 1: recipe(0) of "coin" becomes coin_1.wav. The count
// must not exceed the entries in the recipe's tables, which are read without a bounds check.
template <class Recipe>
void AddVariants(std::vector<GeneratedSound>& out, const std::string& name, int count,
                 Recipe recipe, double peak = kEffectPeak) {
  for (int v = 0; v < count; ++v) {
    AddEffect(out, name + "_" + std::to_string(v + 1), recipe(v), peak);
  }
}

}  // namespace

std::vector<GeneratedSound> GameSounds() {
  std::vector<GeneratedSound> sounds;
  AddVariants(sounds, "hit_monster", 3, HitMonster);
  AddEffect(sounds, "kill_monster", KillMonster());
  AddVariants(sounds, "being_hit", 3, BeingHit);
  AddEffect(sounds, "being_killed", BeingKilled());
  AddVariants(sounds, "break_something", 3, BreakSomething);
  AddVariants(sounds, "open_something", 3, OpenSomething);
  AddVariants(sounds, "discussion", 4, Discussion, 0.7);
  AddVariants(sounds, "coin", 3, Coin, 0.55);
  AddEffect(sounds, "window_open", Window(true), 0.6);
  AddEffect(sounds, "window_close", Window(false), 0.6);
  AddEffect(sounds, "door", Door(), 0.7);
  AddEffect(sounds, "locked_door", LockedDoor(), 0.6);
  AddVariants(sounds, "step", 2, Step, 0.5);
  AddEffect(sounds, "quest_given", QuestGiven(), 0.55);
  AddEffect(sounds, "quest_done", QuestDone(), 0.6);
  AddEffect(sounds, "companion_joins", CompanionJoins(), 0.6);
  // The loop keeps the vector returned by Music alive, so the reference holds until the last
  // piece.
  for (MusicPiece& piece : Music()) {
    // Music leaves the WAV field empty and fills the PCM one, the opposite of AddEffect. It skips
    // the scaling there because each piece was already normalized when its score was finished.
    sounds.push_back({piece.name + ".ogg", {}, Pcm16(HalfRate(piece.samples))});
  }
  return sounds;
}

}  // namespace quillmoor::tools
