#include "platform/sdl/sdl_runtime.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "base/log.hpp"

namespace quillmoor::platform {
namespace {

int liveRuntimes = 0;  // backends are made on the main thread only

void StartLibraries() {
  if (TTF_Init() != 0) Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    Log::Error(std::string("Cannot start the PNG reader: ") + IMG_GetError());
  }
}

void StopLibraries() {
  if (TTF_WasInit() > 0) TTF_Quit();
  IMG_Quit();
}

}  // namespace

SdlRuntime::SdlRuntime(std::uint32_t subsystems) : subsystems_(subsystems) {
  // Pixel art stays sharp; the hint applies to every texture created after it.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // SDL counts subsystem starts itself, so each runtime starts and stops only its own.
  if (subsystems_ != 0 && SDL_InitSubSystem(subsystems_) != 0) {
    Log::Error(std::string("Cannot start SDL: ") + SDL_GetError());
    return;
  }
  if (liveRuntimes++ == 0) StartLibraries();
  ok_ = true;
}

SdlRuntime::~SdlRuntime() {
  if (!ok_) return;
  if (--liveRuntimes == 0) StopLibraries();
  if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
}

}  // namespace quillmoor::platform
