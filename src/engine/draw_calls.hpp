#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/math.hpp"
#include "engine/renderer.hpp"

namespace quillmoor::platform {

// A screen that draws nothing and keeps every call made on it, with its arguments, as bytes: two
// frames that make the same calls show the same picture. The engine draws a frame onto it first
// when nothing it knows of has changed, and leaves the real screen as it is when the calls are
// those of the picture shown.
class DrawCalls final : public Renderer {
 public:
  explicit DrawCalls(Vec2 outputSize);

  const std::string& bytes() const { return bytes_; }

  Vec2 OutputSize() const override { return size_; }
  void Clear(Color color) override;
  void DrawSprite(const Sprite& sprite, Rect destination, float rotation, Color tint,
                  bool flat) override;
  void FillRect(Rect rect, Color color) override;
  void OutlineRect(Rect rect, Color color, float thickness) override;
  void DrawText(std::string_view utf8, Rect box, float pixelSize, Color color,
                TextAlign align) override;
  void SetClip(const Rect* clip) override;
  // The world is "enlarged" as a screen would enlarge it, so that its calls are made at the
  // scale a real frame makes them.
  bool BeginWorld(float scale, Color background) override;
  void EndWorld() override;
  void Present() override;
  bool SaveScreenshot(const std::string&) override { return false; }

 private:
  enum class Call : std::uint8_t {
    Clear,
    Sprite,
    Fill,
    Outline,
    Text,
    Clip,
    NoClip,
    BeginWorld,
    EndWorld,
    Present
  };
  void Put(Call call);
  void Put(float value);
  void Put(std::uint64_t value);
  void Put(Rect rect);
  void Put(Color color);

  Vec2 size_;
  std::string bytes_;
};

}  // namespace quillmoor::platform
