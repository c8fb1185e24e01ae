#pragma once

#include <string>

#include "engine/component.hpp"
#include "localization/localization_manager.hpp"

namespace quillmoor {

// Fills the label of its own object with the localized text of `key` when the object first
// wakes, and again when the player switches the language.
class LocalizedText : public platform::ComponentOf<LocalizedText>, public TextsFollower {
 public:
  LocalizedText() = default;
  explicit LocalizedText(std::string textKey) : key(std::move(textKey)) {}

  std::string key;  // the text's key, set by the layout

  void Awake() override;
  void OnLanguageChanged() override { Awake(); }
};

}  // namespace quillmoor
