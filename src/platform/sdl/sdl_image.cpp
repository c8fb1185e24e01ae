#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>

#include "base/log.hpp"
#include "engine/image.hpp"

#ifndef __EMSCRIPTEN__
#include <png.h>

#include <cstdio>
#include <new>

#include "base/files.hpp"
#endif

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

#ifndef __EMSCRIPTEN__
// libpng reports a fault by calling back, and the callback must not return: it keeps the
// message and jumps back into EncodePng.
struct PngFault {
  char text[160] = "unknown fault";
};

[[noreturn]] void KeepPngFault(png_structp png, png_const_charp message) {
  auto* fault = static_cast<PngFault*>(png_get_error_ptr(png));
  std::snprintf(fault->text, sizeof fault->text, "%s", message);
  png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

void AppendPngBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bool full = false;
  try {
    bytes->insert(bytes->end(), data, data + size);
  } catch (const std::bad_alloc&) {
    full = true;
  }
  // Outside the handler: the jump must leave no exception behind.
  if (full) png_error(png, "out of memory");
}

// The PNG file of the picture, into `out`; false, with `fault` said, when libpng fails. Our
// pictures are pixel art: long runs of one colour that deflate finds as they are, so the rows
// go unfiltered (a filter turns each edge into noise) at the strongest compression: the
// drawn art takes less than half the room the adaptive filters give it. Only plain values live
// in this frame, so the jump back from a fault skips no destructor.
bool EncodePng(int width, int height, const std::uint8_t* rgba, std::vector<std::uint8_t>& out,
               PngFault& fault) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &fault, KeepPngFault, IgnorePngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendPngBytes, nullptr);
  png_set_compression_level(png, 9);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4u;
  for (int row = 0; row < height; ++row) {
    png_write_row(png, rgba + rowBytes * static_cast<std::size_t>(row));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
#endif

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
#ifndef __EMSCRIPTEN__
  std::vector<std::uint8_t> png;
  PngFault fault;
  if (!EncodePng(width, height, rgba.data(), png, fault)) {
    Log::Error("Cannot write picture " + path + ": " + fault.text);
    return false;
  }
  return Files::WriteAllBytes(path, png);  // it says why when it cannot
#else
  // The browser's SDL_image has a writer of its own, and the page's libraries no libpng.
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
#endif
}

}  // namespace quillmoor::platform
