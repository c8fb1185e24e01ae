#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.hpp"

namespace quillmoor::platform {

// A sound in memory: the bytes of a WAV file (PCM or IMA ADPCM), checked when it was read. The
// mixer decodes it for the sound card on first play, so clips can be loaded with no card open.
class AudioClip {
 public:
  AudioClip(std::vector<std::uint8_t> wav, std::string source, float seconds);
  const std::vector<std::uint8_t>& bytes() const { return wav_; }  // the whole WAV file
  const std::string& source() const { return source_; }  // the file it came from, for messages
  float length() const { return seconds_; }              // seconds
  std::uint64_t id() const { return id_; }               // unique per clip, for the mixer's cache

  // Reads and checks a WAV file; null, with a log line naming the file and the fault, if it can't.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
  // Sounds under the assets folder by resource path without extension ("Sounds/coin_1" reads
  // Sounds/coin_1.wav). Cached; a missing or broken file gives null and one log line.
  static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
  static void ClearCache();  // forget cached clips (tests, or a new assets folder)

 private:
  std::vector<std::uint8_t> wav_;
  std::string source_;
  float seconds_;
  std::uint64_t id_;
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

 private:
  bool ok_ = false;
};

// One audio output on an object: plays one clip at a time, once, at a volume. Each source has a
// mixer channel of its own, so sources never cut each other off.
class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);  // a copy gets a channel of its own
  ~AudioSource() override;

  // Stops what this source plays, then plays `clip` once at `volume` (0 silent .. 1 full).
  void PlayOnce(std::shared_ptr<AudioClip> clip, float volume);
  void Stop();             // cuts off what this source plays
  bool isPlaying() const;  // the mixer is playing this source's clip now (never while silent)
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
