/*
 * Ends a blow by deactivating its object, which stays for reuse.
 */
#include "entities/attack.hpp"

#include "engine/object.hpp"

namespace quillmoor {

void Attack::Finish() {
  object().SetActive(false);
}

}  // namespace quillmoor
