/*
 * Removes the whole object, not just this component, when its animation ends.
 */
#include "entities/object_animation.hpp"

#include "platform/object.hpp"

namespace quillmoor {

void ObjectAnimation::Finish() {
  object().Destroy();
}

}  // namespace quillmoor
