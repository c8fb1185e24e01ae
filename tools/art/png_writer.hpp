#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillmoor::tools {

// A small PNG encoder of our own: RGBA, 8 bits a channel, one deflate stream compressed with
// fixed Huffman codes. Its output depends on nothing but the pixels, so the pictures we draw
// come out byte for byte the same on every machine and with every library version.
class PngWriter {
 public:
  // The PNG file of width x height RGBA pixels (rows top to bottom); empty when the sizes and
  // the buffer disagree.
  static std::vector<std::uint8_t> Encode(int width, int height,
                                          const std::vector<std::uint8_t>& rgba);
  // Encodes and writes the file; false when it cannot.
  static bool Write(const std::string& path, int width, int height,
                    const std::vector<std::uint8_t>& rgba);

  // The parts, for tests.
  static std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& data);  // zlib
  static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
};

}  // namespace quillmoor::tools
