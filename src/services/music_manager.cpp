#include "services/music_manager.hpp"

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
  if (!music) return;
  const std::optional<SoundSettings> settings = SoundSettings::Current();
  if (!settings) {
    platform::Log::Error("No player record yet: the music waits for the game control");
    return;
  }
  if (!settings->isMusicOn) return;
  if (auto* output = source.get()) {
    output->PlayOnce(music, settings->musicVolume * kMusicShare / 100.0f);
  }
}

}  // namespace quillmoor
