#include "entities/door.hpp"

#include <algorithm>

#include "game/game_control.hpp"

namespace quillmoor {

void Door::LoadSprites() {
  if (GameControl* gc = GameControl::control.get()) {
    const auto& opened = gc->playerData.CurrentLevelMemory().openDoors;
    if (std::find(opened.begin(), opened.end(), GetDoorUniqueID()) != opened.end()) {
      open = true;
      displayLast = true;
    }
  }
  Interactible::LoadSprites();
}

std::string Door::GetDoorUniqueID() const {
  return objectID + "_" + nextSceneID + "_x_" + fromSceneID;
}

}  // namespace quillmoor
