#pragma once

#include <cmath>

namespace quillmoor::platform {

// A point or offset on the screen plane (pixels) or in the world (world units).
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(const Vec2&, const Vec2&) = default;
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
};

// A world position: x to the right, y up, z is depth (smaller z is drawn in front).
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  friend bool operator==(const Vec3&, const Vec3&) = default;
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
};

// The point `maxDistance` along the straight line from `from` to `to` (all three coordinates),
// or `to` itself when it is nearer than that: a step of a glide that never overshoots.
inline Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDistance) {
  const Vec3 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (length <= maxDistance || length == 0.0f) return to;
  return from + d * (maxDistance / length);
}

// A colour with components from 0 to 1; white leaves a picture untinted.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  friend bool operator==(const Color&, const Color&) = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
};

// An axis-aligned rectangle: x, y is the top-left corner on screen, or the lower-left in the world.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  friend bool operator==(const Rect&, const Rect&) = default;
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

// An integer rectangle in the pixels of a picture.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace quillmoor::platform
