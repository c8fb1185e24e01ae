#include <SDL.h>

#include "platform/host.hpp"

namespace quillmoor::platform::host {

void RunFrames(std::function<bool()> frame) {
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

}  // namespace quillmoor::platform::host
