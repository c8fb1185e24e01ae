/*
 * Writes each drawing call as a tag byte followed by its arguments in a fixed order, so that two
 * frames can be compared as plain byte strings. The bytes are only compared, not read back, and a
 * new argument must be written here too or a change in it would go unnoticed.
 */
#include "engine/draw_calls.hpp"

#include "engine/image.hpp"

namespace quillmoor::platform {

DrawCalls::DrawCalls(Vec2 outputSize) : size_(outputSize) {
  bytes_.reserve(4096);
  // The size goes first, so the same calls on a resized screen compare as different.
  Put(size_.x);
  Put(size_.y);
}

void DrawCalls::Put(Call call) {
  bytes_.push_back(static_cast<char>(call));
}

void DrawCalls::Put(float value) {
  // By its bytes: what matters is whether the screen was asked the very same thing.
  bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void DrawCalls::Put(std::uint64_t value) {
  bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void DrawCalls::Put(Rect rect) {
  Put(rect.x);
  Put(rect.y);
  Put(rect.w);
  Put(rect.h);
}

void DrawCalls::Put(Color color) {
  Put(color.r);
  Put(color.g);
  Put(color.b);
  Put(color.a);
}

void DrawCalls::Clear(Color color) {
  Put(Call::Clear);
  Put(color);
}

void DrawCalls::DrawSprite(const Sprite& sprite, Rect destination, float rotation, Color tint,
                           bool flat) {
  Put(Call::Sprite);
  // A picture never changes once loaded: its id and the region stand for its pixels.
  Put(sprite.image ? sprite.image->id() : std::uint64_t{0});
  // Two 32-bit values share one number. The cast to unsigned comes before the widening, so a
  // negative y cannot spill into the half that holds x.
  Put((std::uint64_t{static_cast<std::uint32_t>(sprite.rect.x)} << 32) |
      static_cast<std::uint32_t>(sprite.rect.y));
  Put((std::uint64_t{static_cast<std::uint32_t>(sprite.rect.w)} << 32) |
      static_cast<std::uint32_t>(sprite.rect.h));
  Put(destination);
  Put(rotation);
  Put(tint);
  // Spelled out as 64 bits, because a bare bool would fit the float and integer overloads equally
  // well.
  Put(std::uint64_t{flat});
}

void DrawCalls::FillRect(Rect rect, Color color) {
  Put(Call::Fill);
  Put(rect);
  Put(color);
}

void DrawCalls::OutlineRect(Rect rect, Color color, float thickness) {
  Put(Call::Outline);
  Put(rect);
  Put(color);
  Put(thickness);
}

void DrawCalls::DrawText(std::string_view utf8, Rect box, float pixelSize, Color color,
                         TextAlign align) {
  Put(Call::Text);
  // The length comes before the text, so the end of the text cannot be mistaken for the arguments
  // after it.
  Put(std::uint64_t{utf8.size()});
  bytes_.append(utf8);
  Put(box);
  Put(pixelSize);
  Put(color);
  Put(static_cast<std::uint64_t>(align));
}

void DrawCalls::SetClip(const Rect* clip) {
  if (clip == nullptr) {
    Put(Call::NoClip);
    return;
  }
  Put(Call::Clip);
  Put(*clip);
}

bool DrawCalls::BeginWorld(float scale, Color background) {
  Put(Call::BeginWorld);
  Put(scale);
  Put(background);
  return true;
}

void DrawCalls::EndWorld() {
  Put(Call::EndWorld);
}

void DrawCalls::Present() {
  Put(Call::Present);
}

}  // namespace quillmoor::platform
