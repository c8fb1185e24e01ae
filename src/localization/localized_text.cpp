/*
 * Writes the text of a fixed key into the label on the same object, replacing what the label
 * showed; a missing label is logged and nothing changes.
 */
#include "localization/localized_text.hpp"

#include "base/log.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "localization/localization_manager.hpp"

namespace quillmoor {

void LocalizedText::Awake() {
  auto* label = object().GetComponent<platform::Label>();
  if (label == nullptr) {
    platform::Log::Error("The localized text \"" + key + "\" of " + object().name() +
                         " has no label to show it");
    return;
  }
  label->text = LocalizationManager::Text(key);
}

}  // namespace quillmoor
