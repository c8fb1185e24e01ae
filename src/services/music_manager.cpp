#include "services/music_manager.hpp"

#include <filesystem>

#include "base/log.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/singleton.hpp"
#include "services/sound_settings.hpp"

namespace quillmoor {

namespace {

constexpr float kMusicShare = 0.3f;  // the music stands well below the effects

// The kind of place each level of the journey is, as its story tells: the miller's garden, the
// grandmother's cottage, the smith's forge and the moor village; the castle's gate, the goblins'
// camp at the foot of their tower and its top; the road between them is wild.
const std::map<std::string, const char*>& Places() {
  static const std::map<std::string, const char*> places = {
      {"world00_0001", MusicManager::kVillage}, {"world00_0002", MusicManager::kWild},
      {"world00_0003", MusicManager::kVillage}, {"world00_0004", MusicManager::kVillage},
      {"world00_0005", MusicManager::kCastle},  {"world00_0006", MusicManager::kWild},
      {"world00_0007", MusicManager::kWild},    {"world00_0008", MusicManager::kWild},
      {"world00_0009", MusicManager::kWild},    {"world00_0010", MusicManager::kVillage},
      {"world00_0011", MusicManager::kCastle},  {"world00_0012", MusicManager::kCastle},
  };
  return places;
}

}  // namespace

platform::Handle<MusicManager> MusicManager::instance;

void MusicManager::Awake() {
  platform::ClaimSingleton(instance, *this);
}

void MusicManager::Start() {
  if (auto* output = object().GetComponent<platform::AudioSource>()) {
    source = object().HandleTo(output);
  }
}

void MusicManager::OnDestroy() {
  platform::ReleaseSingleton(instance, *this);
}

void MusicManager::PlayMusic() {
  Play(music);
}

void MusicManager::PlayPiece(const std::string& name) {
  const auto found = pieces.find(name);
  Play(found != pieces.end() ? found->second : nullptr);
}

void MusicManager::PlayForLevel(const std::string& levelID) {
  PlayPiece(PieceForLevel(levelID));
}

const char* MusicManager::PieceForLevel(const std::string& levelID) {
  const auto found = Places().find(levelID);
  return found != Places().end() ? found->second : kWild;
}

std::string MusicManager::Playing() const {
  const platform::AudioSource* output = source.get();
  if (output == nullptr || !output->isPlaying() || !output->clip()) return "";
  return std::filesystem::path(output->clip()->source()).stem().string();
}

void MusicManager::Play(const Clip& clip) {
  if (!clip) return;
  const std::optional<SoundSettings> settings = SoundSettings::Current();
  if (!settings) {
    platform::Log::Error("No player record yet: the music waits for the game control");
    return;
  }
  if (!settings->isMusicOn) return;
  platform::AudioSource* output = source.get();
  if (output == nullptr) return;
  if (output->clip() == clip && output->isPlaying()) return;  // it goes on
  output->PlayOnce(clip, settings->musicVolume * kMusicShare / 100.0f);
}

}  // namespace quillmoor
