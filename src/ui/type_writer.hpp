#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/task.hpp"

namespace quillmoor {

// Types a text into the label of its own object, one 16-bit unit every `delay` seconds: a text
// of n units is complete after n x delay. A letter made of two units appears whole, never half.
// The player's text speed scales the delay: normal as it is, fast a third of it, and instant
// shows the whole text at once.
class TypeWriter : public platform::ComponentOf<TypeWriter> {
 public:
  static constexpr const char* kShowTextTask = "ShowText";

  float delay = 0.1f;                // seconds a unit at the normal text speed
  bool orderToCompleteText = false;  // typing is complete, or has been told to complete

  // Empties the label and starts typing `text` (UTF-8), replacing a text still being typed.
  void StartDisplay(const std::string& text);
  // Stops typing and shows the whole text at once.
  void FinishText();
  // Puts `text` (UTF-8) in place of the text typed, keeping how far typing has gone: the same
  // phrase in another language.
  void ReplaceText(const std::string& text);
  float Delay() const;  // seconds a unit at the player's text speed

 private:
  platform::Task ShowText();
  void Show(std::size_t units);  // the label shows the first `units` units of fullText

  std::u16string currentText;  // what the label shows
  std::u16string fullText;     // the text being typed
};

}  // namespace quillmoor
