#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillmoor::tools {

// A colour of the pictures we draw: 8 bits a channel, a = 255 opaque.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

Rgba Hex(std::uint32_t rgb, std::uint8_t alpha = 255);  // 0xRRGGBB
Rgba Shade(Rgba c, int percent);  // lighter above 100 %, darker below; alpha kept
Rgba Mix(Rgba a, Rgba b, int percentOfB);

// Random numbers for drawing: integer only and seeded by name, so every run draws the same.
class ArtRandom {
 public:
  explicit ArtRandom(const std::string& seed);
  std::uint32_t Next();
  int Below(int n);                // 0 .. n-1
  int Between(int low, int high);  // low .. high, both included
  bool Chance(int percent);        // true percent times in a hundred
  template <class T, std::size_t N>
  const T& Pick(const T (&choices)[N]) {
    return choices[Below(static_cast<int>(N))];
  }

 private:
  std::uint64_t state_;
};

// A picture being drawn, in integer pixels with the origin at the top left. With `wrap` set,
// drawing past an edge comes back in on the other side, so a texture tiles without seams.
class Picture {
 public:
  Picture(int width, int height, bool wrap = false);
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return rgba_; }

  Rgba At(int x, int y) const;
  void Set(int x, int y, Rgba c);    // replaces the pixel
  void Blend(int x, int y, Rgba c);  // lays c over the pixel by its alpha
  void Fill(Rgba c);
  void Rect(int x, int y, int w, int h, Rgba c);
  void Ellipse(int cx, int cy, int rx, int ry, Rgba c);  // filled
  void Circle(int cx, int cy, int r, Rgba c) { Ellipse(cx, cy, r, r, c); }
  void Line(int x0, int y0, int x1, int y1, Rgba c);
  void Triangle(int x0, int y0, int x1, int y1, int x2, int y2, Rgba c);  // filled
  // Each pixel, with `percent` chance, takes one of the colours.
  void Noise(ArtRandom& random, const std::vector<Rgba>& colours, int percent);
  // `count` dots of 1 to `size` pixels across, anywhere.
  void Speckle(ArtRandom& random, Rgba c, int count, int size = 1);
  // Copies `other` into this picture with its top-left at (x, y), blending by alpha.
  void Draw(const Picture& other, int x, int y);
  // A dark line around every opaque shape, on the transparent pixels that touch it.
  void Outline(Rgba c);

 private:
  bool Place(int& x, int& y) const;  // false when outside and not wrapping
  int width_, height_;
  bool wrap_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace quillmoor::tools
