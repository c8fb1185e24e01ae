#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "base/log.hpp"
#include "engine/audio.hpp"

namespace quillmoor::platform {
namespace {

// The format of every shipped sound, mono at 22050 Hz: the mixer works in it, so a clip's
// samples are played as the file holds them, with no copy converted for the mixer, and SDL meets
// the card's own rate and channels as it plays. Resampling the minute of music up front took a
// quarter of a second at the menu's start, and widening it to stereo held 13 MB.
constexpr int kFrequency = 22050;  // Hz
constexpr int kOutputChannels = 1;
constexpr int kBufferFrames = 512;  // about 23 ms: short enough for a tap to sound at once
constexpr int kFirstMixerChannels = 16;
constexpr int kWhisper = 64;  // of 32767: quieter output counts as silence
// A clip this large (the music) is decoded for the card on a thread of its own, and starts once
// ready, a few frames later: decoding the minute of music took 35 ms, a frame and a half of the
// menu's start. Shorter ones (every effect) decode at once, in well under a millisecond, and
// sound on the frame that plays them.
constexpr std::size_t kDecodedAsideBytes = 256u << 10;
// A browser build without threads decodes every clip at once.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

// Samples in the card's own format, decoded away from the main loop.
struct Decoded {
  Uint8* samples = nullptr;  // SDL_malloc'd; null on failure
  Uint32 length = 0;         // bytes
  std::string error;         // why there are no samples
};

struct CachedChunk {
  std::weak_ptr<AudioClip> clip;  // the entry may go once this expires
  Mix_Chunk* chunk = nullptr;     // null when the clip could not be decoded (logged once)
  Uint8* samples = nullptr;       // the chunk's samples when decoded aside: freed with it
  std::future<Decoded> decoding;  // valid while the samples are being decoded aside
  std::string source;             // the clip's file, for messages once it may be gone
};

// A source whose clip is being decoded aside: it plays on its channel once the clip is ready.
struct Waiting {
  int channel;
  std::uint64_t clipId;
};

// The one clip the mixer streams (SDL_mixer's music): an Ogg Vorbis file decoded as it plays,
// so a piece of music never lies decoded in memory (a minute of it took 2.6 MB so).
struct Stream {
  Mix_Music* music = nullptr;
  std::shared_ptr<AudioClip> clip;  // whose bytes the stream reads
  int channel = -1;                 // the source that plays it, by its channel
};

// Everything the mixer holds. Audio calls come from the main loop only; the mixer's own thread
// touches nothing here but the meter, and a thread decoding a clip aside nothing at all.
struct Mixer {
  int openDevices = 0;
  std::uint64_t generation = 1;  // bumped on every close, so stale channel numbers are refused
  std::vector<bool> channelTaken;
  std::map<std::uint64_t, CachedChunk> chunks;  // by AudioClip::id()
  std::vector<Waiting> waiting;                 // in the order the clips were played
  int decodings = 0;                            // chunks whose `decoding` is valid
  Stream stream;
  std::set<std::uint64_t> unstreamable;  // clips that could not be streamed, said once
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
  // No change allowed: whatever the card takes, the mixer's own format stays the sounds'.
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr, 0) !=
      0) {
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

void FreeChunk(CachedChunk& cached) {
  if (cached.decoding.valid()) {
    SDL_free(cached.decoding.get().samples);  // waits for it
    --TheMixer().decodings;
  }
  if (cached.chunk != nullptr) Mix_FreeChunk(cached.chunk);
  SDL_free(cached.samples);  // after the chunk, which does not own them
  cached.chunk = nullptr;
  cached.samples = nullptr;
}

// Stops the stream and lets go of it and of the bytes it read.
void EndStream() {
  Stream& stream = TheMixer().stream;
  if (stream.music != nullptr) Mix_FreeMusic(stream.music);  // halts it first
  if (stream.clip) stream.clip->ReleaseBytes();
  stream = Stream{};
}

void StartStream(int channel, const std::shared_ptr<AudioClip>& clip, int volume) {
  Mixer& mixer = TheMixer();
  EndStream();
  if (mixer.unstreamable.contains(clip->id())) return;
  const auto& ogg = clip->bytes();
  if (ogg.empty()) {  // unreadable, and said so
    mixer.unstreamable.insert(clip->id());
    return;
  }
  SDL_RWops* bytes = SDL_RWFromConstMem(ogg.data(), static_cast<int>(ogg.size()));
  Mix_Music* music = bytes != nullptr ? Mix_LoadMUS_RW(bytes, 1) : nullptr;
  Mix_VolumeMusic(volume);  // from its first sample
  if (music == nullptr || Mix_PlayMusic(music, 1) != 0) {
    Log::Error("Cannot play sound " + clip->source() + ": " + Mix_GetError());
    if (music != nullptr) Mix_FreeMusic(music);
    mixer.unstreamable.insert(clip->id());
    clip->ReleaseBytes();
    return;
  }
  if (mixer.paused) Mix_PauseMusic();  // held with the rest until the game goes on
  mixer.stream = Stream{music, clip, channel};
}

void CloseMixer() {
  Mixer& mixer = TheMixer();
  EndStream();
  mixer.unstreamable.clear();
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  for (auto& [id, cached] : mixer.chunks) FreeChunk(cached);
  mixer.chunks.clear();
  mixer.waiting.clear();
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
    if (!it->second.clip.expired() || it->second.decoding.valid() ||
        ChunkPlaying(it->second.chunk)) {
      ++it;
      continue;
    }
    FreeChunk(it->second);
    it = chunks.erase(it);
  }
}

// The clip's samples converted to the card's format. Touches no state of the mixer; `wav`
// stays alive and unchanged with the clip the caller holds.
Decoded DecodeSamples(const AudioClip& clip, int frequency, Uint16 format, int channels) {
  Decoded out;
  const auto& wav = clip.bytes();  // read by the main loop before this started
  SDL_RWops* bytes = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (bytes == nullptr || SDL_LoadWAV_RW(bytes, 1, &spec, &samples, &length) == nullptr) {
    out.error = SDL_GetError();
    return out;
  }
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, format,
                                      static_cast<Uint8>(channels), frequency);
  if (built < 0) {
    out.error = SDL_GetError();
    SDL_FreeWAV(samples);
    return out;
  }
  if (built == 0) {  // already in the card's format
    out.samples = samples;
    out.length = length;
    return out;
  }
  cvt.len = static_cast<int>(length);
  cvt.buf = static_cast<Uint8*>(
      SDL_malloc(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult)));
  if (cvt.buf == nullptr) {
    out.error = "out of memory";
    SDL_FreeWAV(samples);
    return out;
  }
  SDL_memcpy(cvt.buf, samples, length);
  SDL_FreeWAV(samples);
  if (SDL_ConvertAudio(&cvt) != 0) {
    out.error = SDL_GetError();
    SDL_free(cvt.buf);
    return out;
  }
  out.samples = cvt.buf;
  out.length = static_cast<Uint32>(cvt.len_cvt);
  // The conversion needed room for its widest step; what it gave back may be much smaller.
  if (cvt.len_cvt > 0 && cvt.len_cvt < cvt.len * cvt.len_mult) {
    if (auto* smaller = static_cast<Uint8*>(SDL_realloc(cvt.buf, out.length))) {
      out.samples = smaller;
    }
  }
  return out;
}

// Runs on a thread of its own, which SDL did not make: what SDL kept for the thread (its error
// text) is freed before it ends.
Decoded Decode(const std::shared_ptr<const AudioClip>& clip, int frequency, Uint16 format,
               int channels) {
  Decoded out = DecodeSamples(*clip, frequency, format, channels);
  SDL_TLSCleanup();
  return out;
}

// The clip's entry in the cache, made on its first play: decoded at once, or, for a long clip,
// with its decoding started aside (its `decoding` is then valid).
CachedChunk& ChunkFor(const std::shared_ptr<AudioClip>& clip) {
  auto& chunks = TheMixer().chunks;
  if (auto found = chunks.find(clip->id()); found != chunks.end()) return found->second;
  DropUnusedChunks();
  CachedChunk& cached = chunks[clip->id()];
  cached.clip = clip;
  const auto& wav = clip->bytes();
  if (wav.empty()) return cached;  // unreadable, and said so
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (kThreads && wav.size() >= kDecodedAsideBytes &&
      Mix_QuerySpec(&frequency, &format, &channels) != 0) {
    try {
      cached.decoding =
          std::async(std::launch::async, Decode, std::shared_ptr<const AudioClip>(clip), frequency,
                     format, channels);
      cached.source = clip->source();
      ++TheMixer().decodings;
      return cached;
    } catch (const std::system_error&) {
      // No thread to be had: decoded here and now, as an effect is.
    }
  }
  SDL_RWops* bytes = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  cached.chunk = bytes != nullptr ? Mix_LoadWAV_RW(bytes, 1) : nullptr;
  if (cached.chunk == nullptr) {
    Log::Error("Cannot play sound " + clip->source() + ": " + Mix_GetError());
  } else {
    clip->ReleaseBytes();  // the chunk holds its own samples
  }
  return cached;
}

// A chunk whose samples were decoded aside, once they are ready; false while they are not.
bool FinishDecoding(CachedChunk& cached) {
  if (!cached.decoding.valid()) return true;
  if (cached.decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return false;
  }
  Decoded decoded = cached.decoding.get();
  --TheMixer().decodings;
  if (decoded.samples != nullptr) {
    cached.chunk = Mix_QuickLoad_RAW(decoded.samples, decoded.length);
    if (cached.chunk != nullptr) {
      cached.samples = decoded.samples;
      // The decoding is over, and the file's bytes are no longer needed: a megabyte for the music.
      if (const auto clip = cached.clip.lock()) clip->ReleaseBytes();
    } else {
      decoded.error = Mix_GetError();
      SDL_free(decoded.samples);
    }
  }
  if (cached.chunk == nullptr) {
    Log::Error("Cannot play sound " + cached.source + ": " + decoded.error);
  }
  return true;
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

void Play(int channel, Mix_Chunk* chunk, const AudioClip& clip) {
  if (Mix_PlayChannel(channel, chunk, 0) < 0) {
    Log::Error("Cannot play sound " + clip.source() + ": " + Mix_GetError());
    return;
  }
  if (TheMixer().paused) Mix_Pause(channel);  // held with the rest until the game goes on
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

void AudioDevice::Update() {
  Mixer& mixer = TheMixer();
  if (mixer.stream.music != nullptr && Mix_PlayingMusic() == 0) EndStream();
  if (mixer.decodings == 0 && mixer.waiting.empty()) return;
  for (auto& [id, cached] : mixer.chunks) FinishDecoding(cached);
  std::erase_if(mixer.waiting, [&mixer](const Waiting& w) {
    const auto found = mixer.chunks.find(w.clipId);
    if (found == mixer.chunks.end()) return true;
    const CachedChunk& cached = found->second;
    if (cached.decoding.valid()) return false;
    const auto clip = cached.clip.lock();
    if (cached.chunk != nullptr && clip) Play(w.channel, cached.chunk, *clip);
    return true;
  });
}

bool AudioDevice::Decoding() {
  return TheMixer().decodings > 0;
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
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

bool AudioDevice::paused() {
  return TheMixer().paused;
}

AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other), clip_(other.clip_), volume_(other.volume_) {}

AudioSource::~AudioSource() {
  if (channel_ < 0 || channelGeneration_ != TheMixer().generation) return;
  Stop();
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
  if (clip_->streamed()) {
    StartStream(channel, clip_, MixerVolume(volume_));
    return;
  }
  CachedChunk& cached = ChunkFor(clip_);
  Mix_Volume(channel, MixerVolume(volume_));
  if (cached.decoding.valid()) {
    TheMixer().waiting.push_back({channel, clip_->id()});
    return;
  }
  if (cached.chunk != nullptr) Play(channel, cached.chunk, *clip_);
}

void AudioSource::Stop() {
  if (channel_ < 0 || channelGeneration_ != TheMixer().generation) return;
  std::erase_if(TheMixer().waiting, [this](const Waiting& w) { return w.channel == channel_; });
  Mix_HaltChannel(channel_);
  if (TheMixer().stream.channel == channel_) EndStream();
}

bool AudioSource::isPlaying() const {
  if (channel_ < 0 || channelGeneration_ != TheMixer().generation) return false;
  const auto& waiting = TheMixer().waiting;
  const bool starting = std::any_of(waiting.begin(), waiting.end(),
                                    [this](const Waiting& w) { return w.channel == channel_; });
  const bool streaming = TheMixer().stream.channel == channel_ && Mix_PlayingMusic() != 0;
  return starting || streaming || Mix_Playing(channel_) != 0;
}

float AudioSource::mixerVolume() const {
  if (channel_ < 0 || channelGeneration_ != TheMixer().generation) return 0.0f;
  const int volume =
      TheMixer().stream.channel == channel_ ? Mix_VolumeMusic(-1) : Mix_Volume(channel_, -1);
  return static_cast<float>(volume) / MIX_MAX_VOLUME;
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace quillmoor::platform
