#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend.hpp"

namespace quillmoor::testing {

// A screen of any size that remembers what was drawn on it, for tests of drawing and layout.
class RecordingRenderer : public platform::Renderer {
 public:
  struct Drawn {
    std::string sprite;  // the sprite's name
    platform::Rect destination;
    std::optional<platform::Rect> clip;  // the limit it was drawn under, if any
  };
  struct Text {
    std::string text;
    platform::Rect box;
    float pixelSize = 0.0f;  // the height the font is drawn at
    platform::Color color;
  };
  platform::Vec2 size{1280.0f, 720.0f};
  std::vector<Drawn> sprites;  // since the last Clear
  std::vector<Text> texts;     // since the last Clear

  platform::Vec2 OutputSize() const override { return size; }
  void Clear(platform::Color) override {
    sprites.clear();
    texts.clear();
  }
  void DrawSprite(const platform::Sprite& sprite, platform::Rect destination, float,
                  platform::Color, bool) override {
    sprites.push_back({sprite.name, destination, clip_});
  }
  void SetClip(const platform::Rect* clip) override {
    clip_ = clip ? std::optional<platform::Rect>(*clip) : std::nullopt;
  }
  void FillRect(platform::Rect, platform::Color) override {}
  void OutlineRect(platform::Rect, platform::Color, float) override {}
  void DrawText(std::string_view text, platform::Rect box, float pixelSize, platform::Color color,
                platform::TextAlign) override {
    texts.push_back({std::string(text), box, pixelSize, color});
  }
  void Present() override {}
  bool SaveScreenshot(const std::string&) override { return false; }

 private:
  std::optional<platform::Rect> clip_;
};

// No window and no input; a frame lasts one fixed step. `window`, when set, is the size of the
// window in its own points, as a high-density screen gives it (`screen.size` being its pixels).
class RecordingBackend : public platform::Backend {
 public:
  RecordingRenderer screen;
  std::optional<platform::Vec2> window;

  bool PumpEvents(platform::Input&) override { return true; }
  std::int64_t NextFrameMicros() override { return 20'000; }
  platform::Renderer& renderer() override { return screen; }
  platform::Vec2 ScreenSize() const override { return screen.size; }
  platform::Vec2 WindowSize() const override { return window.value_or(screen.size); }
  bool headless() const override { return true; }
};

}  // namespace quillmoor::testing
