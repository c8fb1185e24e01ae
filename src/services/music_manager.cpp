#include "services/music_manager.hpp"

#include "game/game_control.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/object.hpp"

namespace quillmoor {

namespace {
constexpr float kMusicShare = 0.3f;  // the music stands well below the effects
}

platform::Handle<MusicManager> MusicManager::instance;

void MusicManager::Awake() {
  if (!instance) {
    engine().KeepAlive(object());
    instance = object().HandleTo(this);
  } else if (instance.get() != this) {
    object().Destroy();
  }
}

void MusicManager::Start() {
  if (auto* output = object().GetComponent<platform::AudioSource>()) {
    source = object().HandleTo(output);
  }
}

void MusicManager::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void MusicManager::PlayMusic() {
  if (!music) return;
  const GameControl* game = GameControl::control.get();
  if (game == nullptr) {
    platform::Log::Error("No player record yet: the music waits for the game control");
    return;
  }
  if (!game->playerData.isMusicOn) return;
  if (auto* output = source.get()) {
    output->PlayOnce(music, game->playerData.musicVolume * kMusicShare / 100.0f);
  }
}

}  // namespace quillmoor
