#pragma once

#include <string>

#include "platform/component.hpp"
#include "platform/task.hpp"

namespace quillmoor {

// Types a text into the label of its own object, one 16-bit unit every `delay` seconds: a text
// of n units is complete after n x delay. A letter made of two units appears whole, never half.
class TypeWriter : public platform::ComponentOf<TypeWriter> {
 public:
  static constexpr const char* kShowTextTask = "ShowText";

  float delay = 0.1f;                // seconds a unit
  bool orderToCompleteText = false;  // typing is complete, or has been told to complete

  // Empties the label and starts typing `text` (UTF-8), replacing a text still being typed.
  void StartDisplay(const std::string& text);
  // Stops typing and shows the whole text at once.
  void FinishText();

 private:
  platform::Task ShowText();
  void Show(std::size_t units);  // the label shows the first `units` units of fullText

  std::u16string currentText;  // what the label shows
  std::u16string fullText;     // the text being typed
};

}  // namespace quillmoor
