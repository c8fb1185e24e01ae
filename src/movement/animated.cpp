#include "movement/animated.hpp"

#include "platform/drawable.hpp"
#include "platform/object.hpp"
#include "platform/resources.hpp"

namespace quillmoor {

std::size_t Animated::IdleDownImage(std::size_t count) {
  // Sheet layouts by size: full (idle sets first: up, left, down, right, five each), walking
  // (nine per direction: up, left, down, right), small (three per direction: down first).
  if (count >= 101) return 10;
  if (count >= 31) return 18;
  if (count >= 2) return 1;
  return 0;
}

void Animated::LoadSprites() {
  auto* renderer = object().GetComponent<platform::SpriteRenderer>();
  if (!renderer) return;
  const auto sprites = platform::Resources::LoadAllSprites(characterType + "/" + characterID);
  renderer->sprite = sprites.empty() ? platform::Sprite{} : sprites[IdleDownImage(sprites.size())];
}

}  // namespace quillmoor
