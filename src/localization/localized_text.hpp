#pragma once

#include <string>

#include "platform/component.hpp"

namespace quillmoor {

// Fills the label of its own object with the localized text of `key`, once, when the object
// first wakes; the label does not follow later loads of the table.
class LocalizedText : public platform::ComponentOf<LocalizedText> {
 public:
  LocalizedText() = default;
  explicit LocalizedText(std::string textKey) : key(std::move(textKey)) {}

  std::string key;  // the text's key, set by the layout

  void Awake() override;
};

}  // namespace quillmoor
