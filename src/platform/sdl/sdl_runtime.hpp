#pragma once

#include <cstdint>

namespace quillmoor::platform {

// Keeps SDL, SDL_ttf and SDL_image initialised while a backend lives. Counted, so several
// backends can live one after another (or side by side) in one process, as tests do.
class SdlRuntime {
 public:
  // Starts the given SDL subsystems (SDL_INIT_* flags; 0 for none) plus fonts and pictures.
  explicit SdlRuntime(std::uint32_t subsystems);
  ~SdlRuntime();
  SdlRuntime(const SdlRuntime&) = delete;
  SdlRuntime& operator=(const SdlRuntime&) = delete;

  bool ok() const { return ok_; }  // false when the subsystems could not start (logged)

 private:
  std::uint32_t subsystems_;
  bool ok_ = false;
};

}  // namespace quillmoor::platform
