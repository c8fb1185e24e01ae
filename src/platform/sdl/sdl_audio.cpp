#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.hpp"
#include "platform/log.hpp"

namespace quillmoor::platform {
namespace {

// The rate of every shipped sound: clips are then only widened to stereo when first played, and
// SDL meets the card's own rate as it plays. Resampling the minute of music up front took a
// quarter of a second at the menu's start.
constexpr int kFrequency = 22050;  // Hz
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 512;  // about 23 ms: short enough for a tap to sound at once
constexpr int kFirstMixerChannels = 16;
constexpr int kWhisper = 64;  // of 32767: quieter output counts as silence

struct CachedChunk {
  std::weak_ptr<AudioClip> clip;  // the entry may go once this expires
  Mix_Chunk* chunk = nullptr;     // null when the clip could not be decoded (logged once)
};

// Everything the mixer holds. Audio calls come from the main loop only; the mixer's own thread
// touches nothing here but the meter.
struct Mixer {
  int openDevices = 0;
  std::uint64_t generation = 1;  // bumped on every close, so stale channel numbers are refused
  std::vector<bool> channelTaken;
  std::map<std::uint64_t, CachedChunk> chunks;  // by AudioClip::id()
  std::atomic<std::uint64_t> audibleFrames{0};
  bool paused = false;
};

Mixer& TheMixer() {
  static Mixer mixer;
  return mixer;
}

// Runs on the mixer's thread after each buffer is mixed.
void Meter(void*, Uint8* stream, int length) {
  const auto* samples = reinterpret_cast<const Sint16*>(stream);
  const int frames = length / static_cast<int>(sizeof(Sint16) * kOutputChannels);
  std::uint64_t audible = 0;
  for (int f = 0; f < frames; ++f) {
    for (int c = 0; c < kOutputChannels; ++c) {
      if (std::abs(static_cast<int>(samples[f * kOutputChannels + c])) > kWhisper) {
        ++audible;
        break;
      }
    }
  }
  TheMixer().audibleFrames.fetch_add(audible, std::memory_order_relaxed);
}

bool OpenMixer(AudioDevice::Driver driver) {
  // The dummy driver stands in for a card, unless SDL_AUDIODRIVER names another one (disk).
  if (driver == AudioDevice::Driver::Silent) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (driver == AudioDevice::Driver::Silent) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (started != 0) {
    Log::Info(std::string("No sound card (") + SDL_GetError() + "): the game runs silent");
    return false;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
    Log::Info(std::string("Cannot open the sound card (") + Mix_GetError() +
              "): the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kFirstMixerChannels);
  Mix_SetPostMix(Meter, nullptr);
  TheMixer().audibleFrames = 0;
  return true;
}

void CloseMixer() {
  Mixer& mixer = TheMixer();
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  for (auto& [id, cached] : mixer.chunks) {
    if (cached.chunk != nullptr) Mix_FreeChunk(cached.chunk);
  }
  mixer.chunks.clear();
  mixer.channelTaken.clear();
  ++mixer.generation;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool ChunkPlaying(const Mix_Chunk* chunk) {
  const int channels = Mix_AllocateChannels(-1);
  for (int i = 0; i < channels; ++i) {
    if (Mix_Playing(i) != 0 && Mix_GetChunk(i) == chunk) return true;
  }
  return false;
}

// Clips dropped by the game free their decoded sound once nothing plays it any more.
void DropUnusedChunks() {
  auto& chunks = TheMixer().chunks;
  for (auto it = chunks.begin(); it != chunks.end();) {
    if (!it->second.clip.expired() || ChunkPlaying(it->second.chunk)) {
      ++it;
      continue;
    }
    if (it->second.chunk != nullptr) Mix_FreeChunk(it->second.chunk);
    it = chunks.erase(it);
  }
}

Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip) {
  auto& chunks = TheMixer().chunks;
  if (auto found = chunks.find(clip->id()); found != chunks.end()) return found->second.chunk;
  DropUnusedChunks();
  const auto& wav = clip->bytes();
  SDL_RWops* bytes = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  Mix_Chunk* chunk = bytes != nullptr ? Mix_LoadWAV_RW(bytes, 1) : nullptr;
  if (chunk == nullptr) {
    Log::Error("Cannot play sound " + clip->source() + ": " + Mix_GetError());
  }
  chunks.emplace(clip->id(), CachedChunk{clip, chunk});
  return chunk;
}

int TakeChannel() {
  auto& taken = TheMixer().channelTaken;
  auto free = std::find(taken.begin(), taken.end(), false);
  const int channel = static_cast<int>(free - taken.begin());
  if (free == taken.end())
    taken.push_back(true);
  else
    *free = true;
  const int allocated = Mix_AllocateChannels(-1);
  if (channel >= allocated) Mix_AllocateChannels(std::max(channel + 1, allocated * 2));
  return channel;
}

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

AudioDevice::AudioDevice(Driver driver) {
  Mixer& mixer = TheMixer();
  if (mixer.openDevices == 0 && !OpenMixer(driver)) return;
  ++mixer.openDevices;
  ok_ = true;
}

AudioDevice::~AudioDevice() {
  if (!ok_) return;
  if (--TheMixer().openDevices == 0) CloseMixer();
}

bool AudioDevice::IsOpen() {
  return TheMixer().openDevices > 0;
}

std::uint64_t AudioDevice::AudibleFrames() {
  return TheMixer().audibleFrames.load(std::memory_order_relaxed);
}

void AudioDevice::SetPaused(bool paused) {
  Mixer& mixer = TheMixer();
  if (mixer.paused == paused) return;
  mixer.paused = paused;
  if (!IsOpen()) return;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

bool AudioDevice::paused() {
  return TheMixer().paused;
}

AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other), clip_(other.clip_), volume_(other.volume_) {}

AudioSource::~AudioSource() {
  if (channel_ < 0 || channelGeneration_ != TheMixer().generation) return;
  Mix_HaltChannel(channel_);
  TheMixer().channelTaken[static_cast<std::size_t>(channel_)] = false;
}

int AudioSource::Channel() {
  if (!AudioDevice::IsOpen()) return -1;
  if (channel_ < 0 || channelGeneration_ != TheMixer().generation) {
    channel_ = TakeChannel();
    channelGeneration_ = TheMixer().generation;
  }
  return channel_;
}

void AudioSource::PlayOnce(std::shared_ptr<AudioClip> clip, float volume) {
  Stop();
  clip_ = std::move(clip);
  volume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN plays silent
  if (!clip_) return;
  const int channel = Channel();
  if (channel < 0) return;
  Mix_Chunk* chunk = ChunkFor(clip_);
  if (chunk == nullptr) return;
  Mix_Volume(channel, MixerVolume(volume_));
  if (Mix_PlayChannel(channel, chunk, 0) < 0) {
    Log::Error("Cannot play sound " + clip_->source() + ": " + Mix_GetError());
    return;
  }
  if (TheMixer().paused) Mix_Pause(channel);
}

void AudioSource::Stop() {
  if (channel_ < 0 || channelGeneration_ != TheMixer().generation) return;
  Mix_HaltChannel(channel_);
}

bool AudioSource::isPlaying() const {
  if (channel_ < 0 || channelGeneration_ != TheMixer().generation) return false;
  return Mix_Playing(channel_) != 0;
}

float AudioSource::mixerVolume() const {
  if (channel_ < 0 || channelGeneration_ != TheMixer().generation) return 0.0f;
  return static_cast<float>(Mix_Volume(channel_, -1)) / MIX_MAX_VOLUME;
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace quillmoor::platform
