#include <SDL.h>

#include "platform/host.hpp"

namespace quillmoor::platform::host {

// By value, as the browser's version, which keeps the frame for the page's loop.
void RunFrames(std::function<bool()> frame) {  // NOLINT(performance-unnecessary-value-param)
  while (frame()) {
  }
}

bool PacesFrames() {
  return false;
}  // a plain loop: the backend waits between frames

std::optional<std::string> DataFolder() {
  char* pref = SDL_GetPrefPath("", "quillmoor");
  if (pref == nullptr) return std::nullopt;
  std::string folder = pref;
  SDL_free(pref);
  return folder;
}

void DataFolderWritten() {}

void OfferFile(const std::string&) {}

void Vibrate(int) {}  // no desktop buzzes

}  // namespace quillmoor::platform::host
