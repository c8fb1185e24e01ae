#include "ui/type_writer.hpp"

#include "platform/object.hpp"
#include "platform/ui.hpp"
#include "platform/utf16.hpp"

namespace quillmoor {

using platform::Utf16;

void TypeWriter::StartDisplay(const std::string& text) {
  // Two dialogs opened in one step (a phrase whose code unlocks a character) would otherwise
  // type into the same label in turns.
  StopTask(kShowTextTask);
  orderToCompleteText = false;
  fullText = Utf16::FromUtf8(text);
  Show(0);
  StartTask(kShowTextTask, ShowText());
}

void TypeWriter::FinishText() {
  StopTask(kShowTextTask);
  orderToCompleteText = true;
  Show(fullText.size());
}

platform::Task TypeWriter::ShowText() {
  if (orderToCompleteText) {
    StopTask(kShowTextTask);
    co_return;
  }
  for (std::size_t i = 0; i < fullText.size(); ++i) {
    Show(i);
    co_await platform::WaitSeconds(delay);
  }
  Show(fullText.size());
  orderToCompleteText = true;
  StopTask(kShowTextTask);
}

void TypeWriter::Show(std::size_t units) {
  currentText = Utf16::WholePrefix(fullText, units);
  if (auto* label = object().GetComponent<platform::Label>()) {
    label->text = Utf16::ToUtf8(currentText);
  }
}

}  // namespace quillmoor
