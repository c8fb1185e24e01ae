/*
 * Ends a blow by deactivating its object without destroying it.
 */
#include "entities/attack.hpp"

#include "platform/object.hpp"

namespace quillmoor {

void Attack::Finish() {
  object().SetActive(false);
}

}  // namespace quillmoor
