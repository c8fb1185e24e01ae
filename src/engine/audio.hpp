#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"

namespace quillmoor::platform {

// A sound: the bytes of a WAV file (PCM or IMA ADPCM), or of an Ogg Vorbis file (the music).
// The mixer decodes a WAV file for the sound card on first play, so clips can be loaded with no
// card open; an Ogg Vorbis file it streams, decoding it as it plays. A clip read by LoadWav is
// checked at once; one from Load is only found on disk then, and read when first played, so
// that starting the game reads no sound at all.
class AudioClip {
 public:
  AudioClip(std::vector<std::uint8_t> wav, std::string source, float seconds);  // checked bytes
  // The WAV file at `path`, read when its bytes are first asked for.
  explicit AudioClip(std::string path);
  // The whole WAV file; read first if it was not yet. Empty when the file could not be read
  // (one log line says why).
  const std::vector<std::uint8_t>& bytes() const;
  // Lets go of the bytes once the mixer holds the samples, when the clip was read from its file
  // (Load): they are read again if asked for later. A clip made from bytes keeps them.
  void ReleaseBytes() const;
  const std::string& source() const { return source_; }  // the file it came from, for messages
  // An Ogg Vorbis file (by its name, or by its first bytes for a clip made from bytes): played
  // as a stream, one at a time.
  bool streamed() const { return streamed_; }
  // Seconds; decodes the file the first time for a clip not read by LoadWav. 0 for a file that
  // is no sound (one log line says why).
  float length() const;
  std::uint64_t id() const { return id_; }  // unique per clip, for the mixer's cache

  // Reads and checks a WAV file; null, with a log line naming the file and the fault, if it can't.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
  // Sounds under the assets folder by resource path without extension ("Sounds/coin_1" is
  // Sounds/coin_1.wav, or Sounds/coin_1.ogg when there is no such WAV file). Cached. A missing
  // file, or one too large for a sound, gives null and one log line; the file itself is read
  // when the clip is first played, and a broken one then plays nothing, with one log line.
  static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
  static void ClearCache();  // forget cached clips (tests, or a new assets folder)

 private:
  mutable std::vector<std::uint8_t> wav_;
  std::string source_;
  mutable float seconds_;
  std::uint64_t id_;
  mutable bool read_;   // wav_ holds the file, or the file could not be read
  mutable bool timed_;  // seconds_ is known
  bool fromFile_;       // the bytes can be read from `source_` again
  bool streamed_;       // Ogg Vorbis
};

// The sound card, open while this object lives (counted: several may live at once). Without a
// card, or when SDL cannot open it, one log line says so and the game runs silent: sources
// still take their clips and volumes, nothing is heard.
class AudioDevice {
 public:
  // System: the driver SDL picks (SDL_AUDIODRIVER chooses). Silent: SDL's dummy driver, which
  // mixes in real time and plays nowhere (headless runs).
  enum class Driver { System, Silent };
  explicit AudioDevice(Driver driver = Driver::System);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool ok() const { return ok_; }  // the card opened
  static bool IsOpen();            // some device is open, so sources are mixed
  // Output frames mixed since the card opened whose loudest sample is above a whisper; shows
  // in-process that a sound reached the output.
  static std::uint64_t AudibleFrames();
  // Holds every sound where it is (the game paused, or gone to the background) and lets it go
  // on again; a sound played while held starts held.
  static void SetPaused(bool paused);
  static bool paused();
  // Starts the clips whose decoding aside has ended on the sources that wait for them, and lets
  // go of a stream that has ended. The engine calls it at every frame; a long WAV clip then
  // sounds a few frames after it was played, and the frame that played it is not held up.
  static void Update();
  static bool Decoding();  // some clip is being decoded aside

 private:
  bool ok_ = false;
};

// One audio output on an object: plays one clip at a time, once, at a volume. Each source has a
// mixer channel of its own, so sources never cut each other off; but the mixer streams one
// Ogg Vorbis clip at a time, so a source that starts one cuts off the one another source
// streamed (only the music manager plays them).
class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);  // a copy gets a channel of its own
  ~AudioSource() override;

  // Stops what this source plays, then plays `clip` once at `volume` (0 silent .. 1 full). A
  // long clip played for the first time starts once it is decoded (AudioDevice::Update).
  void PlayOnce(std::shared_ptr<AudioClip> clip, float volume);
  void Stop();  // cuts off what this source plays, or the clip waiting to start
  // The mixer is playing this source's clip now, or will as soon as it is decoded (never while
  // silent).
  bool isPlaying() const;
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }  // last clip started, or null
  float volume() const { return volume_; }  // volume of the last clip started, 0..1
  // The volume the mixer gives this source's channel, 0..1, in the mixer's own steps; 0 silent.
  float mixerVolume() const;
  void OnDestroy() override;  // stops: a sound does not outlive its object

 private:
  int Channel();  // this source's mixer channel, taken on first play; -1 while silent

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 0.0f;
  int channel_ = -1;
  std::uint64_t channelGeneration_ = 0;  // which opening of the card the channel belongs to
};

}  // namespace quillmoor::platform
