#include "ui/type_writer.hpp"

#include <algorithm>

#include "base/utf16.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"

namespace quillmoor {

using platform::Utf16;

void TypeWriter::StartDisplay(const std::string& text) {
  // Two dialogs opened in one step (a phrase whose code unlocks a character) would otherwise
  // type into the same label in turns.
  StopTask(kShowTextTask);
  orderToCompleteText = false;
  fullText = Utf16::FromUtf8(text);
  if (Delay() <= 0.0f) {
    FinishText();
    return;
  }
  Show(0);
  StartTask(kShowTextTask, ShowText());
}

void TypeWriter::ReplaceText(const std::string& text) {
  const std::size_t shown = currentText.size();
  fullText = Utf16::FromUtf8(text);
  // The typing task reads fullText afresh at every letter; a finished text shows whole.
  Show(orderToCompleteText ? fullText.size() : std::min(shown, fullText.size()));
}

float TypeWriter::Delay() const {
  const GameControl* game = GameControl::control.get();
  return game != nullptr ? delay * game->settings.TextDelayFactor() : delay;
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
  // The speed set to instant while typing: the rest shows at once.
  for (std::size_t i = 0; i < fullText.size() && Delay() > 0.0f; ++i) {
    Show(i);
    co_await platform::WaitSeconds(Delay());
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
