#include "entities/interactible.hpp"

#include <algorithm>

#include "game/game_control.hpp"
#include "platform/drawable.hpp"
#include "platform/grid.hpp"
#include "platform/object.hpp"
#include "platform/resources.hpp"

namespace quillmoor {

void Interactible::Start() {
  AssignSprites();
  LoadSprites();
}

void Interactible::AssignSprites() {
  sprites.clear();
  if (objectID.empty()) return;
  sprites = platform::Resources::LoadAllSprites("Objects/" + objectID);
}

void Interactible::LoadSprites() {
  if (GameControl* gc = GameControl::control.get()) {
    const auto& used = gc->playerData.CurrentLevelMemory().interactedObjects;
    if (!isBreakable && std::find(used.begin(), used.end(), GetUniqueID()) != used.end()) {
      displayLast = true;
      if (!isMultiple) isInteractible = false;
      // A used multiple object plays from used back to untouched next time.
      if (isMultiple) std::reverse(sprites.begin(), sprites.end());
    }
  }
  ShowFrame();
}

void Interactible::ShowFrame() {
  auto* renderer = object().GetComponent<platform::SpriteRenderer>();
  if (!renderer) return;
  if (sprites.empty()) {
    renderer->sprite = {};
    return;
  }
  // Reversed frames of a multiple object start from the used one.
  renderer->sprite = displayLast && !isMultiple ? sprites.back() : sprites.front();
}

std::string Interactible::GetUniqueID() const {
  // The cell comes from where the object stands on the level's grid (objects layer, then grid).
  platform::Cell cell{gridPosition.x, gridPosition.y, 0};
  const platform::Object* layer = object().parent();
  const platform::Object* gridObject = layer ? layer->parent() : nullptr;
  if (const auto* grid = gridObject ? gridObject->GetComponent<platform::Grid>() : nullptr) {
    cell = grid->WorldToCell(object().WorldPosition());
  }
  return objectID + "_" + std::to_string(cell.x) + "_" + std::to_string(cell.y);
}

}  // namespace quillmoor
