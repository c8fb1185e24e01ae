#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>

#include "base/log.hpp"
#include "engine/image.hpp"

namespace quillmoor::platform {
namespace {

std::atomic<std::uint64_t> nextImageId{1};

bool SizeMatches(int width, int height, std::size_t bytes) {
  return width >= 0 && height >= 0 &&
         static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4u == bytes;
}

// Copies a surface row by row: its pitch may be wider than the pixels it holds.
std::vector<std::uint8_t> TightRows(const SDL_Surface* surface) {
  const std::size_t rowBytes = static_cast<std::size_t>(surface->w) * 4u;
  std::vector<std::uint8_t> rgba(rowBytes * static_cast<std::size_t>(surface->h));
  const auto* source = static_cast<const std::uint8_t*>(surface->pixels);
  for (int row = 0; row < surface->h; ++row) {
    std::memcpy(rgba.data() + rowBytes * static_cast<std::size_t>(row),
                source + static_cast<std::ptrdiff_t>(row) * surface->pitch, rowBytes);
  }
  return rgba;
}

}  // namespace

Image::Image(int width, int height, std::vector<std::uint8_t> rgba, std::string source)
    : width_(width),
      height_(height),
      rgba_(std::move(rgba)),
      source_(std::move(source)),
      id_(nextImageId.fetch_add(1, std::memory_order_relaxed)) {
  // Renderers read width * height * 4 bytes; a mismatched buffer would be read out of bounds.
  if (!SizeMatches(width_, height_, rgba_.size())) {
    Log::Error("Image " + source_ + ": " + std::to_string(rgba_.size()) + " bytes for " +
               std::to_string(width_) + "x" + std::to_string(height_) + " pixels; left empty");
    width_ = 0;
    height_ = 0;
    rgba_.clear();
  }
}

std::shared_ptr<Image> Image::LoadPng(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) {
    Log::Error("Cannot read picture " + path + ": " + SDL_GetError());
    return nullptr;
  }
  // Palette, grey and RGB files all become R,G,B,A bytes; a palette's transparent entry keeps
  // its transparency through the conversion.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    Log::Error("Cannot read picture " + path + ": " + SDL_GetError());
    return nullptr;
  }
  if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
  auto image = std::make_shared<Image>(rgba->w, rgba->h, TightRows(rgba), path);
  if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

bool Image::SavePng(const std::string& path, int width, int height,
                    const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || !SizeMatches(width, height, rgba.size())) {
    Log::Error("Cannot write picture " + path + ": " + std::to_string(rgba.size()) + " bytes for " +
               std::to_string(width) + "x" + std::to_string(height) + " pixels");
    return false;
  }
  // SDL only reads through this pointer while saving.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    Log::Error("Cannot write picture " + path + ": " + SDL_GetError());
    return false;
  }
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!saved) Log::Error("Cannot write picture " + path + ": " + SDL_GetError());
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace quillmoor::platform
