#include "services/music_manager.hpp"

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/singleton.hpp"
#include "services/sound_settings.hpp"

namespace quillmoor {

namespace {
constexpr float kMusicShare = 0.3f;  // the music stands well below the effects
}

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

void MusicManager::PlayPiece(const std::string& piece) {
  const std::string path = "Sounds/" + piece;
  // Asked only once it is there: a missing file is no fault here, and the loader would say so.
  if (platform::Files::Exists(platform::Files::AssetPath(path + ".wav"))) {
    if (const auto clip = platform::AudioClip::Load(path)) {
      Play(clip);
      return;
    }
  } else {
    platform::Log::Info("No music " + path + " yet: the usual music plays");
  }
  Play(music);
}

void MusicManager::Play(const std::shared_ptr<platform::AudioClip>& clip) {
  if (!clip) return;
  const std::optional<SoundSettings> settings = SoundSettings::Current();
  if (!settings) {
    platform::Log::Error("No player record yet: the music waits for the game control");
    return;
  }
  if (!settings->isMusicOn) return;
  if (auto* output = source.get()) {
    output->PlayOnce(clip, settings->musicVolume * kMusicShare / 100.0f);
  }
}

}  // namespace quillmoor
