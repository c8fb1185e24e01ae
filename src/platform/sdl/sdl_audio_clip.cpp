#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/audio.hpp"

namespace quillmoor::platform {
namespace {

// The longest shipped sound is a piece of music, a few hundred kilobytes; anything far larger is
// not ours.
constexpr std::uintmax_t kMaxSoundBytes = 32u << 20;

std::atomic<std::uint64_t> nextClipId{1};

std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>> clips;  // by path; null if unreadable
  return clips;
}

// Decodes the file once to check it and to learn its length; the mixer decodes it again for
// the card's own format when the clip is first played.
std::optional<float> DecodedSeconds(const std::vector<std::uint8_t>& wav, std::string& error) {
  SDL_RWops* bytes = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (bytes == nullptr || SDL_LoadWAV_RW(bytes, 1, &spec, &samples, &length) == nullptr) {
    error = SDL_GetError();
    return std::nullopt;
  }
  SDL_FreeWAV(samples);
  const double frameBytes = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8.0);
  if (spec.freq <= 0 || frameBytes <= 0) {
    error = "no samples";
    return std::nullopt;
  }
  return static_cast<float>(length / frameBytes / spec.freq);
}

bool StartsOgg(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 4 && bytes[0] == 'O' && bytes[1] == 'g' && bytes[2] == 'g' &&
         bytes[3] == 'S';
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::uint64_t LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// The length of an Ogg Vorbis file without decoding it: its rate is in the first page's
// identification header, its count of samples the position of its last page.
std::optional<float> OggSeconds(const std::vector<std::uint8_t>& ogg, std::string& error) {
  // Page header: "OggS", version, flags, position (8 bytes at 6), serial, sequence, checksum,
  // segment count (at 26) and table; the first packet begins "\x01vorbis", rate at its 12th byte.
  constexpr std::size_t kPosition = 6, kSegments = 26, kPageHeader = 27;
  if (!StartsOgg(ogg) || ogg.size() < kPageHeader) {
    error = "not an Ogg file";
    return std::nullopt;
  }
  const std::size_t packet = kPageHeader + ogg[kSegments];
  static constexpr std::uint8_t kVorbis[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  if (ogg.size() < packet + 16 || !std::equal(std::begin(kVorbis), std::end(kVorbis),
                                              ogg.begin() + static_cast<std::ptrdiff_t>(packet))) {
    error = "no Vorbis stream";
    return std::nullopt;
  }
  const auto rate = static_cast<std::uint32_t>(LittleEndian(ogg, packet + 12, 4));
  std::uint64_t samples = 0;
  for (std::size_t at = ogg.size() - kPageHeader + 1; at-- > 0;) {
    if (ogg[at] == 'O' && ogg[at + 1] == 'g' && ogg[at + 2] == 'g' && ogg[at + 3] == 'S') {
      samples = LittleEndian(ogg, at + kPosition, 8);
      break;
    }
  }
  if (rate == 0 || samples == 0 || samples == ~std::uint64_t{0}) {
    error = "no samples";
    return std::nullopt;
  }
  return static_cast<float>(static_cast<double>(samples) / rate);
}

// Why a file cannot be a sound of ours by its size alone, or nothing.
std::optional<std::string> SizeProblem(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return "the file is missing";
  if (size > kMaxSoundBytes) {
    return std::to_string(size) + " bytes is too large for a sound of this game";
  }
  return std::nullopt;
}

}  // namespace

AudioClip::AudioClip(std::vector<std::uint8_t> wav, std::string source, float seconds)
    : wav_(std::move(wav)),
      source_(std::move(source)),
      seconds_(seconds),
      id_(nextClipId.fetch_add(1, std::memory_order_relaxed)),
      read_(true),
      timed_(true),
      fromFile_(false),
      streamed_(StartsOgg(wav_)) {}

AudioClip::AudioClip(std::string path)
    : source_(std::move(path)),
      seconds_(0.0f),
      id_(nextClipId.fetch_add(1, std::memory_order_relaxed)),
      read_(false),
      timed_(false),
      fromFile_(true),
      streamed_(EndsWith(source_, ".ogg")) {}

const std::vector<std::uint8_t>& AudioClip::bytes() const {
  if (read_) return wav_;
  read_ = true;
  if (auto wav = Files::ReadAllBytes(source_)) {
    wav_ = std::move(*wav);
  } else {
    Log::Error("Cannot read sound " + source_ + ": the file cannot be read");
    timed_ = true;  // no sound, and said so once
  }
  return wav_;
}

void AudioClip::ReleaseBytes() const {
  if (!fromFile_ || !read_ || wav_.empty()) return;  // an unreadable file is not tried again
  std::vector<std::uint8_t>().swap(wav_);
  read_ = false;
}

float AudioClip::length() const {
  if (timed_) return seconds_;
  const std::vector<std::uint8_t>& wav = bytes();
  if (timed_) return seconds_;  // unreadable: logged already
  timed_ = true;
  std::string error;
  if (const auto seconds = streamed_ ? OggSeconds(wav, error) : DecodedSeconds(wav, error)) {
    seconds_ = *seconds;
  } else {
    Log::Error("Cannot read sound " + source_ + ": " + error);
  }
  return seconds_;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  if (const auto problem = SizeProblem(path)) {
    Log::Error("Cannot read sound " + path + ": " + *problem);
    return nullptr;
  }
  auto wav = Files::ReadAllBytes(path);
  if (!wav) {
    Log::Error("Cannot read sound " + path + ": the file cannot be read");
    return nullptr;
  }
  std::string error;
  const auto seconds = DecodedSeconds(*wav, error);
  if (!seconds) {
    Log::Error("Cannot read sound " + path + ": " + error);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(*wav), path, *seconds);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
  std::string path = Files::AssetPath(resourcePath + ".wav");
  if (!Files::Exists(path) && Files::Exists(Files::AssetPath(resourcePath + ".ogg"))) {
    path = Files::AssetPath(resourcePath + ".ogg");
  }
  auto& clips = Cache();
  // A clip that failed stays cached as null, so asking for it again logs nothing more.
  if (auto found = clips.find(path); found != clips.end()) return found->second;
  std::shared_ptr<AudioClip> clip;
  if (const auto problem = SizeProblem(path)) {
    Log::Error("Cannot read sound " + path + ": " + *problem);
  } else {
    clip = std::make_shared<AudioClip>(path);
  }
  clips.emplace(path, clip);
  return clip;
}

void AudioClip::ClearCache() {
  Cache().clear();
}

}  // namespace quillmoor::platform
