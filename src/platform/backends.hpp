#pragma once

#include <memory>
#include <string>

#include "engine/backend.hpp"

// The machine's two faces for the engine: a real window, or none at all. The start-up picks one.
namespace quillmoor::platform {

struct BackendOptions {
  int width = 1280;  // window or offscreen size, pixels
  int height = 720;
  std::string title = "Quillmoor";
};

// A window with a renderer, real touch and mouse, real time.
std::unique_ptr<Backend> CreateSdlBackend(const BackendOptions& options);
// No window: a virtual clock of 60 frames a second, injected input, offscreen drawing.
std::unique_ptr<Backend> CreateHeadlessBackend(const BackendOptions& options);

}  // namespace quillmoor::platform
