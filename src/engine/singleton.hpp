#pragma once

#include "engine/engine.hpp"
#include "engine/handle.hpp"
#include "engine/object.hpp"

namespace quillmoor::platform {

// The rule of the game's long-lived managers, called from their Awake(): the first one to wake
// becomes the class-wide `instance` and is kept across scene loads; a later copy (a scene built
// again holds a new one) destroys its own object. True when `self` is the instance.
template <class T>
bool ClaimSingleton(Handle<T>& instance, T& self) {
  if (instance) {
    if (instance.get() != &self) self.object().Destroy();
    return false;
  }
  self.engine().KeepAlive(self.object());
  instance = self.object().HandleTo(&self);
  return true;
}

// From OnDestroy(): the instance going empties its class-wide handle; a copy leaves it alone.
template <class T>
void ReleaseSingleton(Handle<T>& instance, const T& self) {
  if (instance.get() == &self) instance.reset();
}

}  // namespace quillmoor::platform
