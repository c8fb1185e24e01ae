#include "movement/animated.hpp"

#include "engine/object.hpp"
#include "game/game_control.hpp"
#include "ui/player_interface.hpp"

namespace quillmoor {

void Animated::Awake() {
  StartTask("Animate", Animate());
}

void Animated::Start() {
  if (!loaded_) LoadSprites();
}

void Animated::LoadSprites() {
  loaded_ = true;
  anim = PlayerAnimation{};
  sp = object().GetComponent<platform::SpriteRenderer>();
  anim.Load(sp, characterID, characterType);
}

bool Animated::CheckIfCanMove() {
  if (PlayerInterface::ModalWindowVisible()) return false;
  // With no record (a scene on its own) nobody has died.
  return !GameControl::control || GameControl::control->playerData.currentLife > 0.0f;
}

platform::Task Animated::Animate() {
  for (;;) {
    // A new load between two steps replaces the animation; the next step uses the new one.
    co_await platform::WaitSeconds(anim.GetSecsPerFrame());
    if (CheckIfCanMove()) anim.AnimateSprite();
  }
}

}  // namespace quillmoor
