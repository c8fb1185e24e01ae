#include "localization/localization_manager.hpp"

#include "platform/engine.hpp"
#include "platform/object.hpp"

namespace quillmoor {

platform::Handle<LocalizationManager> LocalizationManager::instance;

void LocalizationManager::Awake() {
  if (!instance) {
    engine().KeepAlive(object());
    instance = object().HandleTo(this);
  } else if (instance.get() != this) {
    object().Destroy();
  }
}

void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
  requestedFile = fileName;
  isReady = true;
}

}  // namespace quillmoor
