#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/renderer.hpp"

namespace quillmoor::platform {

// Draws through an SDL renderer, GPU or software. Pictures become textures on first use and are
// dropped once their Image is gone; rendered text is kept in a small least-recently-used cache.
// Text needs SDL_ttf started (the backend does it).
class SdlRenderer : public Renderer {
 public:
  // Does not take ownership. `screenFormat` is the pixel format of what the renderer draws on
  // (the window's or the surface's); the pictures kept between frames are made in it.
  explicit SdlRenderer(SDL_Renderer* renderer, Uint32 screenFormat = SDL_PIXELFORMAT_UNKNOWN);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  Vec2 OutputSize() const override;
  void Clear(Color color) override;
  // A negative destination width or height mirrors the sprite on that axis.
  void DrawSprite(const Sprite& sprite, Rect destination, float rotation, Color tint,
                  bool flat) override;
  void FillRect(Rect rect, Color color) override;
  // The border lies inside `rect`; its sides do not overlap, so a translucent one stays even.
  void OutlineRect(Rect rect, Color color, float thickness) override;
  void SetClip(const Rect* clip) override;
  void DrawText(std::string_view utf8, Rect box, float pixelSize, Color color,
                TextAlign align) override;
  bool BeginCache() override;  // a render-target texture of the output's size
  void EndCache() override;
  bool DrawCache() override;
  bool BeginWorld(float scale, Color background) override;
  void EndWorld() override;
  void ForgetCache();  // the device lost what the cache held: it is drawn again on next use
  void Present() override;
  // Reads back what has been drawn since Clear; call it before Present.
  bool SaveScreenshot(const std::string& path) override;

  static constexpr std::size_t kTextCacheSize = 256;  // rendered strings kept
  static constexpr std::size_t kMaxTextBytes = 4096;  // longer texts are not drawn (logged once)
  // Enlarged regions kept for one picture; past that its regions are scaled as they are drawn.
  static constexpr std::size_t kMaxEnlargedRegions = 1024;
  // An enlarged region this large (a whole backdrop) is let go at the end of the first frame
  // that does not draw it: remaking it costs a millisecond or two, keeping it megabytes.
  static constexpr std::int64_t kLargeEnlargedBytes = std::int64_t{1} << 20;

 private:
  // A region of a picture (x, y, w, h) with every pixel made `factor` pixels wide and high,
  // white if flat.
  using EnlargedKey = std::tuple<int, int, int, int, int, bool>;
  struct EnlargedRegion {
    SDL_Texture* texture = nullptr;  // null: could not be made, not tried again
    bool opaque = false;             // no pixel of it lets anything through
    std::int64_t bytes = 0;          // what its pixels take
    std::uint64_t drawnFrame = 0;    // the frame it was last drawn in
  };
  struct PictureTextures {
    std::weak_ptr<Image> image;  // the entry goes once this expires
    SDL_Texture* normal = nullptr;
    SDL_Texture* flat = nullptr;  // white wherever the picture is not transparent
    bool failed = false;          // could not upload: logged once, never retried
    // The regions drawn enlarged so far.
    std::map<EnlargedKey, EnlargedRegion> enlarged;
  };
  struct TextKey {
    std::string font;
    std::string text;
    int pixelSize;
    int wrapWidth;
    TextAlign align;
    // Spelled out: libc++ 13 (the browser build's) has no <=> for std::string.
    bool operator<(const TextKey& other) const {
      return std::tie(font, text, pixelSize, wrapWidth, align) <
             std::tie(other.font, other.text, other.pixelSize, other.wrapWidth, other.align);
    }
  };
  struct TextTexture {
    // White text; colour comes from colour and alpha mods. Null: nothing to draw, or it could
    // not be drawn; either way it is not tried again while the entry is kept.
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::list<TextKey>::iterator age;  // position in textAges_
  };

  SDL_Texture* TextureFor(const std::shared_ptr<Image>& image, bool flat);
  SDL_Texture* Upload(const Image& image, bool flat);
  // `source` of the picture enlarged `factor` times, made on first use; null when it cannot be.
  EnlargedRegion* EnlargedTextureFor(const std::shared_ptr<Image>& image, const SDL_Rect& source,
                                     int factor, bool flat);
  // Draws `source` of the picture `factor` times larger at `x`, `y` with a plain copy of an
  // enlarged texture; false when there is none to be had.
  bool DrawEnlarged(const Sprite& sprite, const SDL_Rect& source, int factor, int x, int y,
                    Color tint, bool flat);
  void DestroyTextures(PictureTextures& textures);
  void DropUnusedPictures();
  // The large enlarged regions: those this frame did not draw, or all of them.
  void DropLargeRegions(bool idleOnly);
  TTF_Font* Font(const std::string& path, int pixelSize);
  const TextTexture* TextFor(const TextKey& key);
  const TextTexture* RenderText(const TextKey& key);
  // Keeps what drawing `key` gave (a null texture: nothing to draw) as the newest entry.
  const TextTexture* Remember(const TextKey& key, SDL_Texture* texture, int width, int height);
  void EvictOldestText();

  SDL_Renderer* renderer_;
  Uint32 targetFormat_;  // of the cache and the enlarged world
  // SDL's software renderer scales a blended picture many times slower than it copies one:
  // pictures drawn a whole number of times larger are drawn from enlarged copies instead.
  bool copyEnlarged_;
  SDL_Texture* cache_ = nullptr;  // the still layers of the world, as last drawn
  int cacheWidth_ = 0, cacheHeight_ = 0;
  SDL_Texture* world_ = nullptr;  // the enlarged world of this frame, while drawing it
  int worldWidth_ = 0, worldHeight_ = 0;
  bool inWorld_ = false;
  bool inCache_ = false;             // drawing goes to the cache
  std::optional<Color> worldClear_;  // the enlarged world is still to be cleared to this
  void ClearWorldIfPending();
  int screenWidth_ = 0, screenHeight_ = 0;  // the output's size while the world is drawn
  // Pixels of what is drawn on now: the enlarged world, or the output.
  void TargetSize(int& width, int& height) const;
  SDL_Texture* CreateTarget(int width, int height);
  std::unordered_map<std::uint64_t, PictureTextures> pictures_;  // by Image::id()
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // by path and size; null if missing
  std::set<std::string> fontErrorsLogged_;
  std::map<TextKey, TextTexture> texts_;
  std::list<TextKey> textAges_;  // most recently drawn first
  std::uint64_t framesPresented_ = 0;
  int largeRegions_ = 0;  // large enlarged regions kept now
};

}  // namespace quillmoor::platform
