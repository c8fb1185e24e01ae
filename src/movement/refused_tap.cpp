/*
 * Moves and reveals the mark, then re-arms its hide timer, so a repeated tap gets the full time
 * again.
 */
#include "movement/refused_tap.hpp"

#include "engine/object.hpp"

namespace quillmoor {

void RefusedTap::Show(platform::Vec3 pos) {
  object().SetActive(true);
  const platform::Vec3 own = object().WorldPosition();
  object().SetWorldPosition({pos.x, pos.y, own.z});
  CancelInvoke("Hide");
  Invoke("Hide", kSeconds, [this] { Hide(); });
}

void RefusedTap::Hide() {
  object().SetActive(false);
}

}  // namespace quillmoor
