/*
 * Draws pictures with integer arithmetic into a buffer of four bytes a pixel, and supplies the
 * colour sums and seeded random numbers used for it. The shapes pass each pixel to Blend, which
 * reads with At and writes with Set; both ask Place to wrap or reject the position, so no shape
 * clips for itself. Fill and Outline use Set directly and so replace alpha too. Noise and Speckle
 * advance the caller's generator, so the order of calls decides the result.
 */
#include "art_canvas.hpp"

#include <algorithm>
#include <cstdlib>

namespace quillmoor::tools {

Rgba Hex(std::uint32_t rgb, std::uint8_t alpha) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb), alpha};
}

Rgba Shade(Rgba c, int percent) {
  auto channel = [percent](int v) {
    // A value of 200 becomes 150 at 75 % and 211 at 120 %. Keep percent within 0 to 200, or the
    // byte cast can wrap.
    if (percent <= 100) return static_cast<std::uint8_t>(v * percent / 100);
    // Lighter moves toward white, so bright colours do not clip to flat white.
    return static_cast<std::uint8_t>(v + (255 - v) * (percent - 100) / 100);
  };
  return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

Rgba Mix(Rgba a, Rgba b, int percentOfB) {
  auto channel = [percentOfB](int x, int y) {
    return static_cast<std::uint8_t>((x * (100 - percentOfB) + y * percentOfB) / 100);
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

ArtRandom::ArtRandom(const std::string& seed) {
  // FNV-1a: the same on every compiler, unlike std::hash.
  std::uint64_t h = 1469598103934665603ull;
  for (const char c : seed) {
    // Going through an unsigned byte gives characters above 127 the same seed whether char is
    // signed or not.
    h ^= static_cast<std::uint8_t>(c);
    h *= 1099511628211ull;
  }
  state_ = h;
}

// Each call moves the state on one step, so adding or removing a draw changes what every later one
// returns.
std::uint32_t ArtRandom::Next() {
  // SplitMix64.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

int ArtRandom::Below(int n) {
  // With n at zero or below no number is drawn and the sequence stays where it was.
  return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint32_t>(n));
}

int ArtRandom::Between(int low, int high) {
  return low + Below(high - low + 1);
}

bool ArtRandom::Chance(int percent) {
  return Below(100) < percent;
}

Picture::Picture(int width, int height, bool wrap)
    : width_(width),
      height_(height),
      wrap_(wrap),
      rgba_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

bool Picture::Place(int& x, int& y) const {
  if (wrap_) {
    // The remainder of a negative number is negative, hence the second step: at width 32, -1 stays
    // -1, becomes 31, and remains 31.
    x = ((x % width_) + width_) % width_;
    y = ((y % height_) + height_) % height_;
    return true;
  }
  return x >= 0 && y >= 0 && x < width_ && y < height_;
}

Rgba Picture::At(int x, int y) const {
  if (!Place(x, y)) return {0, 0, 0, 0};
  const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
  return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

void Picture::Set(int x, int y, Rgba c) {
  if (!Place(x, y)) return;
  const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
  rgba_[i] = c.r;
  rgba_[i + 1] = c.g;
  rgba_[i + 2] = c.b;
  rgba_[i + 3] = c.a;
}

void Picture::Blend(int x, int y, Rgba c) {
  if (c.a == 255) return Set(x, y, c);
  if (c.a == 0) return;
  const Rgba under = At(x, y);
  const int a = c.a, inv = 255 - c.a;
  // Colours are stored without alpha multiplied in, so the weighted sum is divided by outA. Over
  // an opaque 100, a 200 with alpha 128 gives outA 255 and (25600 + 12700) / 255 = 150.
  const int outA = a + under.a * inv / 255;
  if (outA == 0) return;
  auto channel = [&](int top, int bottom) {
    return static_cast<std::uint8_t>((top * a + bottom * under.a * inv / 255) / outA);
  };
  Set(x, y,
      {channel(c.r, under.r), channel(c.g, under.g), channel(c.b, under.b),
       static_cast<std::uint8_t>(outA)});
}

void Picture::Fill(Rgba c) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) Set(x, y, c);
  }
}

void Picture::Rect(int x, int y, int w, int h, Rgba c) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) Blend(i, j, c);
  }
}

void Picture::Ellipse(int cx, int cy, int rx, int ry, Rgba c) {
  if (rx < 0 || ry < 0) return;
  // Inside when (dx/rx)^2 + (dy/ry)^2 <= 1, in integers: dx^2 ry^2 + dy^2 rx^2 <= rx^2 ry^2,
  // with half a pixel of slack so small circles come out round.
  const long long rx2 = (2LL * rx + 1) * (2LL * rx + 1), ry2 = (2LL * ry + 1) * (2LL * ry + 1);
  for (int dy = -ry; dy <= ry; ++dy) {
    for (int dx = -rx; dx <= rx; ++dx) {
      const long long ex = 4LL * dx * dx, ey = 4LL * dy * dy;
      // Radius 2 compares against 625: offset (2, 1) gives 500 and is drawn, (2, 2) gives 800 and
      // is not, leaving a 5 by 5 block without its corners.
      if (ex * ry2 + ey * rx2 <= rx2 * ry2) Blend(cx + dx, cy + dy, c);
    }
  }
}

void Picture::Line(int x0, int y0, int x1, int y1, Rgba c) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  while (true) {
    Blend(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    // Both tests need the error from before either update; when both pass, the step is diagonal.
    // From (0, 0) to (2, 1) this draws (0, 0), (1, 1), (2, 1).
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

void Picture::Triangle(int x0, int y0, int x1, int y1, int x2, int y2, Rgba c) {
  const int minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
  const int minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
  auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  for (int y = minY; y <= maxY; ++y) {
    for (int x = minX; x <= maxX; ++x) {
      const int e0 = edge(x0, y0, x1, y1, x, y), e1 = edge(x1, y1, x2, y2, x, y);
      const int e2 = edge(x2, y2, x0, y0, x, y);
      // Accepting either sign lets the corners come in any order, and zero keeps the border
      // pixels.
      if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) Blend(x, y, c);
    }
  }
}

void Picture::Noise(ArtRandom& random, const std::vector<Rgba>& colours, int percent) {
  if (colours.empty()) return;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // A hit takes a second draw for its colour, so changing percent also shifts later draws.
      if (random.Chance(percent))
        Blend(x, y, colours[random.Below(static_cast<int>(colours.size()))]);
    }
  }
}

void Picture::Speckle(ArtRandom& random, Rgba c, int count, int size) {
  for (int i = 0; i < count; ++i) {
    // One draw per statement: the order in which arguments are evaluated is not fixed.
    const int s = random.Between(1, std::max(size, 1));
    const int x = random.Below(width_);
    const int y = random.Below(height_);
    Rect(x, y, s, s, c);
  }
}

void Picture::Draw(const Picture& other, int x, int y) {
  for (int j = 0; j < other.height(); ++j) {
    for (int i = 0; i < other.width(); ++i) Blend(x + i, y + j, other.At(i, j));
  }
}

void Picture::Outline(Rgba c) {
  // Neighbours are read from a copy, or fresh outline pixels would count as shape and the line
  // would spread.
  const Picture before = *this;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (before.At(x, y).a != 0) continue;
      const bool touches = before.At(x - 1, y).a > 128 || before.At(x + 1, y).a > 128 ||
                           before.At(x, y - 1).a > 128 || before.At(x, y + 1).a > 128;
      if (touches) Set(x, y, c);
    }
  }
}

}  // namespace quillmoor::tools
