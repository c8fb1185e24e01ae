/*
 * Turns RGBA pixels into a complete PNG file held in memory, and can save it to disk. Encoding
 * filters the rows, compresses them into a zlib stream and wraps the result in length- and
 * checksum-framed chunks. The compressor finds repeats through hash chains and sends literals and
 * matches through a bit packer, whose byte vector also takes the whole-byte header and trailer.
 * Apart from the CRC table, built once, nothing is kept between calls.
 */
#include "png_writer.hpp"

#include <array>
#include <cstdlib>

#include "base/files.hpp"

namespace quillmoor::tools {
namespace {

constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kMaxChain = 128;  // candidates tried per position: enough for small pictures
constexpr int kHashBits = 15;

// Indexed by slot, together with kLengthExtra: a slot covers the lengths from its base upward, and
// the extra bits pick one of them. Length 258 has a slot of its own with no extra bits.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Writes bits least significant first, as deflate packs them.
class BitWriter {
 public:
  // Whole bytes may be appended here directly only while no bits are pending: before the first bit
  // or after Flush.
  std::vector<std::uint8_t> bytes;
  void Bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) Bit((value >> i) & 1u);
  }
  // Huffman codes go most significant bit first.
  void Code(std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1u);
  }
  // Pads a partly filled byte with zero bits; on a byte boundary it adds nothing.
  void Flush() {
    if (used_ > 0) bytes.push_back(current_);
    current_ = 0;
    used_ = 0;
  }

 private:
  void Bit(std::uint32_t bit) {
    // Between calls used_ stays within 0 to 7, so the shifted bit always lands inside the current
    // byte.
    current_ = static_cast<std::uint8_t>(current_ | (bit << used_));
    if (++used_ == 8) Flush();
  }
  std::uint8_t current_ = 0;
  int used_ = 0;
};

// The fixed literal/length code of deflate.
void Symbol(BitWriter& out, int symbol) {
  // Code lengths differ by range, so the bounds matter: 65 becomes 0x71 in 8 bits, 144 becomes
  // 0x190 in 9, and 256 becomes seven zero bits.
  if (symbol < 144) {
    out.Code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    out.Code(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    out.Code(symbol - 256, 7);
  } else {
    out.Code(0xC0 + symbol - 280, 8);
  }
}

// Finds the last slot whose base is not above value. Bases must ascend and value must be at least
// base[0], since smaller values also yield slot 0.
template <std::size_t N>
int Slot(const std::array<int, N>& base, int value) {
  int slot = 0;
  while (slot + 1 < static_cast<int>(N) && base[slot + 1] <= value) ++slot;
  return slot;
}

// Takes lengths 3 to 258 and distances 1 to 32768. Length 20 at distance 100 gives slot 12 (base
// 19), so symbol 269 and extra value 1 in 2 bits, then distance slot 13 (base 97) and extra value
// 3 in 5 bits.
void Match(BitWriter& out, int length, int distance) {
  const int l = Slot(kLengthBase, length);
  Symbol(out, 257 + l);
  out.Bits(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
  const int d = Slot(kDistanceBase, distance);
  out.Code(static_cast<std::uint32_t>(d), 5);
  out.Bits(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

// Reads three bytes, so i + 2 must be a valid index. Different triples may share a hash; Deflate
// compares the real bytes, so a collision costs only time.
std::uint32_t Hash(const std::vector<std::uint8_t>& data, std::size_t i) {
  const std::uint32_t v = data[i] | (data[i + 1] << 8) | (data[i + 2] << 16);
  return (v * 2654435761u) >> (32 - kHashBits);
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t byte : data) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

void Big32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void Chunk(std::vector<std::uint8_t>& png, const char* type,
           const std::vector<std::uint8_t>& data) {
  // The length counts the data alone, while the CRC also covers the four type letters; hence start
  // is taken after the length is written.
  Big32(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  Big32(png, PngWriter::Crc32(png.data() + start, png.size() - start));
}

// Paeth and the other filters are left out: Sub or Up, picked per row by the smaller sum of
// magnitudes, already suit flat pixel art.
std::vector<std::uint8_t> FilteredRows(int width, int height,
                                       const std::vector<std::uint8_t>& rgba) {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> rows;
  rows.reserve((stride + 1) * static_cast<std::size_t>(height));
  std::vector<std::uint8_t> sub(stride), up(stride);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = rgba.data() + stride * static_cast<std::size_t>(y);
    const std::uint8_t* above = y > 0 ? row - stride : nullptr;
    long costSub = 0, costUp = 0;
    for (std::size_t i = 0; i < stride; ++i) {
      // Both filters subtract unfiltered bytes, wrapping modulo 256. Pixels left of the row or
      // above the picture count as zero.
      sub[i] = static_cast<std::uint8_t>(row[i] - (i >= 4 ? row[i - 4] : 0));
      up[i] = static_cast<std::uint8_t>(row[i] - (above ? above[i] : 0));
      // Read as signed, a difference of 0xFF costs 1 rather than 255, so small steps down are as
      // cheap as small steps up.
      costSub += std::abs(static_cast<std::int8_t>(sub[i]));
      costUp += std::abs(static_cast<std::int8_t>(up[i]));
    }
    // A tie goes to Sub.
    const bool useUp = costUp < costSub;
    rows.push_back(useUp ? 2 : 1);
    const auto& chosen = useUp ? up : sub;
    rows.insert(rows.end(), chosen.begin(), chosen.end());
  }
  return rows;
}

}  // namespace

// Passing the result for one piece as crc continues the checksum over the next, because the
// inversion on entry undoes the one on exit.
std::uint32_t PngWriter::Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

std::vector<std::uint8_t> PngWriter::Deflate(const std::vector<std::uint8_t>& data) {
  BitWriter out;
  out.bytes = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
  out.Bits(1, 1);            // the last block
  out.Bits(1, 2);            // fixed Huffman codes
  // head holds the newest position for each hash and previous links each position to the next
  // older one; -1 ends a chain.
  std::vector<int> head(std::size_t{1} << kHashBits, -1);
  std::vector<int> previous(data.size(), -1);
  const std::size_t n = data.size();
  auto insert = [&](std::size_t i) {
    // The last two positions have no full triple to hash.
    if (i + kMinMatch > n) return;
    const std::uint32_t h = Hash(data, i);
    previous[i] = head[h];
    head[h] = static_cast<int>(i);
  };
  std::size_t i = 0;
  while (i < n) {
    int bestLength = 0, bestDistance = 0;
    if (i + kMinMatch <= n) {
      int candidate = head[Hash(data, i)];
      const int limit = static_cast<int>(std::min<std::size_t>(kMaxMatch, n - i));
      for (int chain = 0; candidate >= 0 && chain < kMaxChain; ++chain) {
        const int distance = static_cast<int>(i) - candidate;
        // Chains run from newest to oldest, so every later candidate would be farther still.
        if (distance > kWindow) break;
        // A match may run past i into the bytes it is producing: for "aaaaaa", the literal at 0 is
        // followed by length 5 at distance 1.
        int length = 0;
        while (length < limit && data[candidate + length] == data[i + length]) ++length;
        // Strictly longer, so among equal lengths the nearest candidate wins, which never needs
        // more distance bits.
        if (length > bestLength) {
          bestLength = length;
          bestDistance = distance;
          if (length == limit) break;
        }
        candidate = previous[candidate];
      }
    }
    if (bestLength >= kMinMatch) {
      Match(out, bestLength, bestDistance);
      // Positions inside the match are indexed too, so later matches can start there. Insertion
      // comes after the search; otherwise a position would find itself at distance 0.
      for (int k = 0; k < bestLength; ++k) insert(i + k);
      i += bestLength;
    } else {
      Symbol(out, data[i]);
      insert(i);
      ++i;
    }
  }
  Symbol(out, 256);  // end of block
  // The checksum must start on a byte boundary. Empty input also gets here, giving just the end
  // symbol and a checksum of 1.
  out.Flush();
  Big32(out.bytes, Adler32(data));
  return out.bytes;
}

std::vector<std::uint8_t> PngWriter::Encode(int width, int height,
                                            const std::vector<std::uint8_t>& rgba) {
  // Signs are tested first, so a negative size never reaches the unsigned product.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return {};
  }
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Big32(header, static_cast<std::uint32_t>(width));
  Big32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(),
                {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, standard filters, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", Deflate(FilteredRows(width, height, rgba)));
  Chunk(png, "IEND", {});
  return png;
}

bool PngWriter::Write(const std::string& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba) {
  const auto png = Encode(width, height, rgba);
  // An empty result means Encode refused the input, and then no file is written.
  return !png.empty() && platform::Files::WriteAllBytes(path, png);
}

}  // namespace quillmoor::tools
