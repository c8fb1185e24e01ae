/*
 * A timed task changes the renderer's picture every SecsPerFrame seconds and then destroys the
 * object, even when there is no renderer or no picture.
 */
#include "movement/object_animation.hpp"

#include "platform/drawable.hpp"
#include "platform/object.hpp"

namespace quillmoor {

void ObjectAnimation::Launch() {
  StartTask("Play", PlayOnce());
}

platform::Task ObjectAnimation::PlayOnce() {
  auto* renderer = object().GetComponent<platform::SpriteRenderer>();
  for (const auto& picture : sprites) {
    if (renderer) renderer->sprite = picture;
    co_await platform::WaitSeconds(SecsPerFrame);
  }
  object().Destroy();
}

}  // namespace quillmoor
