/*
 * Ends a one-shot effect by destroying the object carrying it.
 */
#include "entities/object_animation.hpp"

#include "engine/object.hpp"

namespace quillmoor {

void ObjectAnimation::Finish() {
  object().Destroy();
}

}  // namespace quillmoor
