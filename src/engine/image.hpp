#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/math.hpp"

namespace quillmoor::platform {

// A decoded picture in memory (RGBA, 8 bits a channel, rows top to bottom). Renderers upload it
// on first use, so pictures can be loaded before any window exists.
class Image {
 public:
  Image(int width, int height, std::vector<std::uint8_t> rgba, std::string source);
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return rgba_; }  // width * height * 4 bytes
  const std::string& source() const { return source_; }  // the file it came from, for messages
  std::uint64_t id() const { return id_; }               // unique per image, for renderer caches

  // Reads a PNG file; null, with a log line naming the file, when it cannot.
  static std::shared_ptr<Image> LoadPng(const std::string& path);
  // Writes RGBA pixels to a PNG file; false when it cannot.
  static bool SavePng(const std::string& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba);

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> rgba_;
  std::string source_;
  std::uint64_t id_;
};

// A region of a picture drawn as one sprite.
struct Sprite {
  std::shared_ptr<Image> image;  // null for no sprite
  PixelRect rect;                // the region, in the picture's pixels
  Vec2 pivot{0.5f, 0.5f};        // the anchor inside the region, 0..1 from the lower left
  float pixelsPerUnit = 32.0f;   // picture pixels per world unit
  std::string name;

  bool valid() const { return image != nullptr && rect.w > 0 && rect.h > 0; }
  Vec2 WorldSize() const {
    return {static_cast<float>(rect.w) / pixelsPerUnit, static_cast<float>(rect.h) / pixelsPerUnit};
  }
};

}  // namespace quillmoor::platform
