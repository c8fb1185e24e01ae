#include "platform/sdl/sdl_renderer.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/text_measure.hpp"
#include "platform/sdl/sdl_runtime.hpp"

namespace quillmoor::platform {
namespace {

constexpr int kMaxTextPixelSize = 512;
constexpr int kMaxEnlargement = 8;  // enlarged copies: at most this many times larger
constexpr std::int64_t kMaxEnlargedPixels = std::int64_t{2048} * 2048;  // and this many pixels
constexpr std::uint64_t kSweepEveryFrames = 120;  // about two seconds at 60 frames a second
const char* const kFontFile = "fonts/DejaVuSans.ttf";

Uint8 ToByte(float component) {
  if (!(component > 0.0f)) return 0;  // also NaN
  if (component >= 1.0f) return 255;
  return static_cast<Uint8>(std::lround(component * 255.0f));
}

void SetDrawColor(SDL_Renderer* renderer, Color color) {
  SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                         ToByte(color.a));
}

void Modulate(SDL_Texture* texture, Color color) {
  SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
  SDL_SetTextureAlphaMod(texture, ToByte(color.a));
}

// The part of `rect` inside a width x height picture.
SDL_Rect ClipToPicture(const PixelRect& rect, int width, int height) {
  const std::int64_t left = std::max(rect.x, 0), top = std::max(rect.y, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{rect.x} + rect.w, width);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{rect.y} + rect.h, height);
  return {static_cast<int>(left), static_cast<int>(top),
          static_cast<int>(std::max<std::int64_t>(right - left, 0)),
          static_cast<int>(std::max<std::int64_t>(bottom - top, 0))};
}

// Every pixel keeps its alpha and turns white, so a colour mod paints the shape in one colour.
std::vector<std::uint8_t> FlatPixels(const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> flat(rgba.size());
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const std::uint8_t alpha = rgba[i + 3];
    const std::uint8_t white = alpha > 0 ? 255 : 0;
    flat[i] = flat[i + 1] = flat[i + 2] = white;
    flat[i + 3] = alpha;
  }
  return flat;
}

// Writes the `region` of an RGBA picture `width` pixels wide as ARGB8888 rows `pitch` bytes
// apart at `out`, every pixel repeated `factor` times across and down; white where not
// transparent if `flat`. Returns whether every pixel of it is opaque.
bool WriteEnlarged(const std::vector<std::uint8_t>& rgba, int width, const SDL_Rect& region,
                   int factor, bool flat, void* out, int pitch) {
  const auto w = static_cast<std::size_t>(region.w), h = static_cast<std::size_t>(region.h);
  const auto k = static_cast<std::size_t>(factor);
  const std::size_t outRow = w * k;
  bool opaque = true;
  for (std::size_t y = 0; y < h; ++y) {
    auto* first = static_cast<std::uint8_t*>(out) + y * k * static_cast<std::size_t>(pitch);
    auto* row = reinterpret_cast<std::uint32_t*>(first);
    const std::size_t from =
        (static_cast<std::size_t>(region.y) + y) * static_cast<std::size_t>(width) +
        static_cast<std::size_t>(region.x);
    for (std::size_t x = 0; x < w; ++x) {
      const std::uint8_t* p = rgba.data() + (from + x) * 4;
      const std::uint32_t alpha = p[3];
      opaque = opaque && alpha == 255;
      const std::uint32_t white = alpha > 0 ? 0xFFFFFFu : 0u;
      const std::uint32_t colour =
          flat ? white : (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
      std::fill_n(row + x * k, k, (alpha << 24) | colour);
    }
    for (std::size_t i = 1; i < k; ++i) {
      std::copy(first, first + outRow * 4, first + i * static_cast<std::size_t>(pitch));
    }
  }
  return opaque;
}

// How many times larger than `source` a destination `w` x `h` is, when it is a whole number
// of times (up to a hair of float error) on both axes; 0 otherwise.
int WholeFactor(float w, float h, const SDL_Rect& source) {
  const float k = std::round(w / static_cast<float>(source.w));
  if (!(k >= 2.0f) || k > static_cast<float>(kMaxEnlargement)) return 0;
  const float tolerance = 1e-3f;
  if (std::fabs(w - k * static_cast<float>(source.w)) > tolerance ||
      std::fabs(h - k * static_cast<float>(source.h)) > tolerance) {
    return 0;
  }
  return static_cast<int>(k);
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The screen's own format when the renderer can draw into it: what a target holds then blends
// exactly as the screen would have, and SDL's software renderer copies and shrinks it onto the
// screen without converting every pixel through scratch surfaces first.
Uint32 TargetFormatFor(SDL_Renderer* renderer, Uint32 screenFormat) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.num_texture_formats == 0) {
    return SDL_PIXELFORMAT_RGBA32;
  }
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    if (info.texture_formats[i] == screenFormat) return screenFormat;
  }
  return info.texture_formats[0];
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Uint32 screenFormat)
    : renderer_(renderer),
      targetFormat_(TargetFormatFor(renderer, screenFormat)),
      copyEnlarged_(IsSoftware(renderer)) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  if (cache_ != nullptr) SDL_DestroyTexture(cache_);
  if (world_ != nullptr) SDL_DestroyTexture(world_);
  for (auto& [id, textures] : pictures_) DestroyTextures(textures);
  for (auto& [key, text] : texts_) {
    if (text.texture != nullptr) SDL_DestroyTexture(text.texture);
  }
  // Fonts opened before the font library stopped would be closed twice otherwise.
  if (TTF_WasInit() > 0) {
    for (auto& [key, font] : fonts_) {
      if (font != nullptr) TTF_CloseFont(font);
    }
  }
}

Vec2 SdlRenderer::OutputSize() const {
  // While a target is set, some renderers report the target's size: the screen's was kept.
  if (inWorld_) return {static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlRenderer::TargetSize(int& width, int& height) const {
  if (inWorld_) {
    width = worldWidth_;
    height = worldHeight_;
    return;
  }
  SDL_GetRendererOutputSize(renderer_, &width, &height);
}

SDL_Texture* SdlRenderer::CreateTarget(int width, int height) {
  // A new target comes with a new scene or screen: the backdrop enlarged for the last one would
  // otherwise still be held while this one is made, the two together the most memory the game
  // ever takes. One still shown is made again when next drawn.
  if (largeRegions_ > 0) DropLargeRegions(false);
  return SDL_CreateTexture(renderer_, targetFormat_, SDL_TEXTUREACCESS_TARGET, width, height);
}

bool SdlRenderer::BeginWorld(float scale, Color background) {
  if (inWorld_ || !(scale > 1.0f) || scale > 8.0f) return false;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  if (width <= 0 || height <= 0) return false;
  const int w = static_cast<int>(std::ceil(static_cast<float>(width) * scale));
  const int h = static_cast<int>(std::ceil(static_cast<float>(height) * scale));
  if (world_ == nullptr || w != worldWidth_ || h != worldHeight_) {
    if (world_ != nullptr) SDL_DestroyTexture(world_);
    world_ = CreateTarget(w, h);
    worldWidth_ = world_ != nullptr ? w : 0;
    worldHeight_ = world_ != nullptr ? h : 0;
    if (world_ != nullptr) SDL_SetTextureScaleMode(world_, SDL_ScaleModeLinear);
  }
  if (world_ == nullptr || SDL_SetRenderTarget(renderer_, world_) != 0) return false;
  screenWidth_ = width;
  screenHeight_ = height;
  inWorld_ = true;
  // Cleared before the first thing drawn on it, unless the still layers' cache covers it first.
  worldClear_ = background;
  return true;
}

void SdlRenderer::ClearWorldIfPending() {
  if (!worldClear_ || !inWorld_ || inCache_) return;
  const Color background = *worldClear_;
  worldClear_.reset();
  Clear(background);
}

void SdlRenderer::EndWorld() {
  if (!inWorld_) return;
  ClearWorldIfPending();
  inWorld_ = false;
  SDL_SetRenderTarget(renderer_, nullptr);
  // The enlarged world is at most a pixel larger than the scale makes the screen (rounded up):
  // copied whole onto the screen, that is under a screen pixel at the far edges.
  SDL_SetTextureBlendMode(world_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, world_, nullptr, nullptr);
}

void SdlRenderer::Clear(Color color) {
  if (!inCache_) worldClear_.reset();
  SetDrawColor(renderer_, color);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::DrawSprite(const Sprite& sprite, Rect destination, float rotation, Color tint,
                             bool flat) {
  if (!sprite.valid()) return;
  ClearWorldIfPending();
  const SDL_Rect source = ClipToPicture(sprite.rect, sprite.image->width(), sprite.image->height());
  if (source.w == 0 || source.h == 0) return;
  int mirror = SDL_FLIP_NONE;
  if (destination.w < 0) {
    destination.x += destination.w;
    destination.w = -destination.w;
    mirror |= SDL_FLIP_HORIZONTAL;
  }
  if (destination.h < 0) {
    destination.y += destination.h;
    destination.h = -destination.h;
    mirror |= SDL_FLIP_VERTICAL;
  }
  if (rotation == 0.0f && mirror == SDL_FLIP_NONE && copyEnlarged_ &&
      std::fabs(destination.x) < 1e6f && std::fabs(destination.y) < 1e6f) {
    // Placed where SDL's software renderer puts a scaled copy: its corner cut to whole pixels.
    const int factor = WholeFactor(destination.w, destination.h, source);
    if (factor > 0 && DrawEnlarged(sprite, source, factor, static_cast<int>(destination.x),
                                   static_cast<int>(destination.y), tint, flat)) {
      return;
    }
  }
  // Uploaded only when drawn as it is: a picture always drawn enlarged needs no texture of its
  // own size, and a sheet of characters holds hundreds of kilobytes.
  SDL_Texture* texture = TextureFor(sprite.image, flat);
  if (texture == nullptr) return;
  Modulate(texture, tint);
  const SDL_FRect target{destination.x, destination.y, destination.w, destination.h};
  if (rotation == 0.0f && mirror == SDL_FLIP_NONE) {
    // The plain copy: the software renderer's turning copy builds a scratch surface every call,
    // many times slower for the hundreds of tiles of a level.
    SDL_RenderCopyF(renderer_, texture, &source, &target);
    return;
  }
  // Our angles turn counter-clockwise on screen; SDL's turn clockwise.
  SDL_RenderCopyExF(renderer_, texture, &source, &target, -static_cast<double>(rotation), nullptr,
                    static_cast<SDL_RendererFlip>(mirror));
}

void SdlRenderer::FillRect(Rect rect, Color color) {
  if (!(rect.w > 0.0f) || !(rect.h > 0.0f)) return;
  ClearWorldIfPending();
  // An opaque colour covers what is there: filled without blending, many times faster.
  SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SetDrawColor(renderer_, color);
  const SDL_FRect area{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(renderer_, &area);
}

void SdlRenderer::SetClip(const Rect* clip) {
  if (clip == nullptr) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Whole pixels, rounded inward, so that nothing clipped shows half a pixel past the edge.
  const int left = static_cast<int>(std::ceil(clip->x));
  const int top = static_cast<int>(std::ceil(clip->y));
  const int right = static_cast<int>(std::floor(clip->x + clip->w));
  const int bottom = static_cast<int>(std::floor(clip->y + clip->h));
  // An empty clip rectangle means "no clip" to SDL: a one-pixel box off the screen shows nothing.
  const SDL_Rect area = right > left && bottom > top
                            ? SDL_Rect{left, top, right - left, bottom - top}
                            : SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &area);
}

void SdlRenderer::OutlineRect(Rect rect, Color color, float thickness) {
  if (!(thickness > 0.0f) || !(rect.w > 0.0f) || !(rect.h > 0.0f)) return;
  if (2.0f * thickness >= rect.w || 2.0f * thickness >= rect.h) {
    FillRect(rect, color);
    return;
  }
  const float t = thickness;
  const float innerHeight = rect.h - 2.0f * t;
  FillRect({rect.x, rect.y, rect.w, t}, color);
  FillRect({rect.x, rect.y + rect.h - t, rect.w, t}, color);
  FillRect({rect.x, rect.y + t, t, innerHeight}, color);
  FillRect({rect.x + rect.w - t, rect.y + t, t, innerHeight}, color);
}

void SdlRenderer::DrawText(std::string_view utf8, Rect box, float pixelSize, Color color,
                           TextAlign align) {
  if (utf8.empty() || !(pixelSize >= 0.5f)) return;
  ClearWorldIfPending();
  const int size = std::min(static_cast<int>(std::lround(pixelSize)), kMaxTextPixelSize);
  const int wrapWidth = box.w >= 1.0f ? static_cast<int>(box.w) : 0;
  const TextTexture* text =
      TextFor({Files::AssetPath(kFontFile), std::string(utf8), size, wrapWidth, align});
  if (text == nullptr || text->texture == nullptr) return;
  float x = box.x;
  if (align == TextAlign::Center) x += (box.w - static_cast<float>(text->width)) / 2.0f;
  if (align == TextAlign::Right) x += box.w - static_cast<float>(text->width);
  const float y = box.y + (box.h - static_cast<float>(text->height)) / 2.0f;
  // Whole pixels keep the glyphs as crisp as the font library drew them.
  const SDL_Rect target{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                        text->width, text->height};
  Modulate(text->texture, color);
  SDL_RenderCopy(renderer_, text->texture, nullptr, &target);
}

bool SdlRenderer::BeginCache() {
  int width = 0, height = 0;
  TargetSize(width, height);
  if (width <= 0 || height <= 0) return false;
  if (cache_ == nullptr || width != cacheWidth_ || height != cacheHeight_) {
    if (cache_ != nullptr) SDL_DestroyTexture(cache_);
    cache_ = CreateTarget(width, height);
    cacheWidth_ = cache_ != nullptr ? width : 0;
    cacheHeight_ = cache_ != nullptr ? height : 0;
  }
  inCache_ = cache_ != nullptr && SDL_SetRenderTarget(renderer_, cache_) == 0;
  return inCache_;
}

void SdlRenderer::EndCache() {
  inCache_ = false;
  SDL_SetRenderTarget(renderer_, inWorld_ ? world_ : nullptr);
}

bool SdlRenderer::DrawCache() {
  int width = 0, height = 0;
  TargetSize(width, height);
  if (cache_ == nullptr || width != cacheWidth_ || height != cacheHeight_) return false;
  // The cache is opaque: a plain copy, no blending, over everything that was there.
  SDL_SetTextureBlendMode(cache_, SDL_BLENDMODE_NONE);
  if (SDL_RenderCopy(renderer_, cache_, nullptr, nullptr) != 0) return false;
  if (!inCache_) worldClear_.reset();
  return true;
}

void SdlRenderer::ForgetCache() {
  if (cache_ != nullptr) SDL_DestroyTexture(cache_);
  cache_ = nullptr;
  cacheWidth_ = cacheHeight_ = 0;
  if (world_ != nullptr) SDL_DestroyTexture(world_);
  world_ = nullptr;
  worldWidth_ = worldHeight_ = 0;
}

void SdlRenderer::Present() {
  SDL_RenderPresent(renderer_);
  if (largeRegions_ > 0) DropLargeRegions(true);
  if (++framesPresented_ % kSweepEveryFrames == 0) DropUnusedPictures();
}

void SdlRenderer::DropLargeRegions(bool idleOnly) {
  for (auto& [id, textures] : pictures_) {
    for (auto it = textures.enlarged.begin(); it != textures.enlarged.end();) {
      EnlargedRegion& region = it->second;
      if (region.bytes < kLargeEnlargedBytes ||
          (idleOnly && region.drawnFrame == framesPresented_)) {
        ++it;
        continue;
      }
      if (region.texture != nullptr) SDL_DestroyTexture(region.texture);
      --largeRegions_;
      it = textures.enlarged.erase(it);
    }
  }
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) {
    Log::Error("Cannot take a screenshot for " + path + ": " + SDL_GetError());
    return false;
  }
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) *
                                 static_cast<std::size_t>(height) * 4u);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) !=
      0) {
    Log::Error("Cannot take a screenshot for " + path + ": " + SDL_GetError());
    return false;
  }
  // A screen is opaque; translucent drawing over a translucent clear would leave holes otherwise.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return Image::SavePng(path, width, height, rgba);
}

SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<Image>& image, bool flat) {
  PictureTextures& entry = pictures_[image->id()];
  if (entry.failed) return nullptr;
  if (entry.image.expired()) entry.image = image;
  SDL_Texture*& texture = flat ? entry.flat : entry.normal;
  if (texture == nullptr) {
    texture = Upload(*image, flat);
    entry.failed = texture == nullptr;
  }
  return texture;
}

SDL_Texture* SdlRenderer::Upload(const Image& image, bool flat) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
  if (texture == nullptr) {
    Log::Error("Cannot draw picture " + image.source() + ": " + SDL_GetError());
    return nullptr;
  }
  if (flat) {
    SDL_UpdateTexture(texture, nullptr, FlatPixels(image.pixels()).data(), image.width() * 4);
  } else {
    SDL_UpdateTexture(texture, nullptr, image.pixels().data(), image.width() * 4);
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

SdlRenderer::EnlargedRegion* SdlRenderer::EnlargedTextureFor(const std::shared_ptr<Image>& image,
                                                             const SDL_Rect& source, int factor,
                                                             bool flat) {
  PictureTextures& entry = pictures_[image->id()];
  if (entry.image.expired()) entry.image = image;
  const EnlargedKey key{source.x, source.y, source.w, source.h, factor, flat};
  if (auto found = entry.enlarged.find(key); found != entry.enlarged.end()) return &found->second;
  const std::int64_t w = std::int64_t{source.w} * factor, h = std::int64_t{source.h} * factor;
  if (w * h > kMaxEnlargedPixels || entry.enlarged.size() >= kMaxEnlargedRegions) return nullptr;
  EnlargedRegion region;
  region.bytes = w * h * 4;
  // In the channel order of the screens the software renderer draws on: SDL copies it onto
  // them without reordering every pixel.
  region.texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                        static_cast<int>(w), static_cast<int>(h));
  void* pixels = nullptr;
  int pitch = 0;
  // Written straight into the texture's own memory: a large picture costs no second copy.
  if (region.texture != nullptr && SDL_LockTexture(region.texture, nullptr, &pixels, &pitch) == 0) {
    region.opaque =
        WriteEnlarged(image->pixels(), image->width(), source, factor, flat, pixels, pitch);
    SDL_UnlockTexture(region.texture);
  } else if (region.texture != nullptr) {
    SDL_DestroyTexture(region.texture);
    region.texture = nullptr;
  }
  if (region.bytes >= kLargeEnlargedBytes) ++largeRegions_;
  return &entry.enlarged.emplace(key, region).first->second;
}

bool SdlRenderer::DrawEnlarged(const Sprite& sprite, const SDL_Rect& source, int factor, int x,
                               int y, Color tint, bool flat) {
  EnlargedRegion* region = EnlargedTextureFor(sprite.image, source, factor, flat);
  if (region == nullptr || region->texture == nullptr) return false;
  region->drawnFrame = framesPresented_;
  // An opaque region drawn without translucency covers what is under it: copied, not blended.
  SDL_SetTextureBlendMode(region->texture, region->opaque && ToByte(tint.a) == 255
                                               ? SDL_BLENDMODE_NONE
                                               : SDL_BLENDMODE_BLEND);
  Modulate(region->texture, tint);
  const SDL_Rect to{x, y, source.w * factor, source.h * factor};
  return SDL_RenderCopy(renderer_, region->texture, nullptr, &to) == 0;
}

void SdlRenderer::DestroyTextures(PictureTextures& textures) {
  if (textures.normal != nullptr) SDL_DestroyTexture(textures.normal);
  if (textures.flat != nullptr) SDL_DestroyTexture(textures.flat);
  for (const auto& [key, region] : textures.enlarged) {
    if (region.texture != nullptr) SDL_DestroyTexture(region.texture);
    if (region.bytes >= kLargeEnlargedBytes) --largeRegions_;
  }
  textures = PictureTextures{};
}

void SdlRenderer::DropUnusedPictures() {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (!it->second.image.expired()) {
      ++it;
      continue;
    }
    DestroyTextures(it->second);
    it = pictures_.erase(it);
  }
}

TTF_Font* SdlRenderer::Font(const std::string& path, int pixelSize) {
  const auto key = std::make_pair(path, pixelSize);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (font == nullptr && fontErrorsLogged_.insert(path).second) {
    Log::Error("Cannot open font " + path + ": " + TTF_GetError() + "; text is not drawn");
  }
  fonts_.emplace(key, font);
  return font;
}

const SdlRenderer::TextTexture* SdlRenderer::TextFor(const TextKey& key) {
  if (auto found = texts_.find(key); found != texts_.end()) {
    textAges_.splice(textAges_.begin(), textAges_, found->second.age);
    return &found->second;
  }
  return RenderText(key);
}

const SdlRenderer::TextTexture* SdlRenderer::RenderText(const TextKey& key) {
  TTF_Font* font = Font(key.font, key.pixelSize);
  if (font == nullptr) return nullptr;
  if (key.text.size() > kMaxTextBytes) {
    // More than a screen can show: laying it out alone would take seconds, and its picture
    // would be larger than a texture may be.
    Log::Error("Cannot draw a text of " + std::to_string(key.text.size()) + " bytes: more than " +
               std::to_string(kMaxTextBytes) + "; it is not shown");
    return Remember(key, nullptr, 0, 0);
  }
  TTF_SetFontWrappedAlign(font, key.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                : key.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
      font, key.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(key.wrapWidth));
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  if (surface != nullptr) {
    texture = SDL_CreateTextureFromSurface(renderer_, surface);
    width = surface->w;
    height = surface->h;
    SDL_FreeSurface(surface);
  }
  if (texture != nullptr) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  } else if (key.text.find_first_not_of(" \t\n") != std::string::npos) {
    // Only spaces draw nothing by rights. Anything else failed, such as a picture larger than
    // the device's textures: it is remembered below as drawing nothing, and not tried again.
    width = height = 0;
    Log::Error("Cannot draw a text of " + std::to_string(key.text.size()) + " bytes at " +
               std::to_string(key.pixelSize) + " pixels: " + SDL_GetError() + "; it is not shown");
  }
  return Remember(key, texture, width, height);
}

const SdlRenderer::TextTexture* SdlRenderer::Remember(const TextKey& key, SDL_Texture* texture,
                                                      int width, int height) {
  if (texts_.size() >= kTextCacheSize) EvictOldestText();
  textAges_.push_front(key);
  auto entry = texts_.emplace(key, TextTexture{texture, width, height, textAges_.begin()}).first;
  return &entry->second;
}

void SdlRenderer::EvictOldestText() {
  auto oldest = texts_.find(textAges_.back());
  if (oldest->second.texture != nullptr) SDL_DestroyTexture(oldest->second.texture);
  texts_.erase(oldest);
  textAges_.pop_back();
}

// Laid out as SdlRenderer::DrawText lays it out: the same font, size and wrapping.
Vec2 MeasureText(std::string_view utf8, float pixelSize, float wrapWidth) {
  if (utf8.empty() || !(pixelSize >= 0.5f)) return {};
  const SdlRuntime libraries(0);
  const int size = std::min(static_cast<int>(std::lround(pixelSize)), kMaxTextPixelSize);
  TTF_Font* font = TTF_OpenFont(Files::AssetPath(kFontFile).c_str(), size);
  if (font == nullptr) return {};
  const int wrap = wrapWidth >= 1.0f ? static_cast<int>(wrapWidth) : 0;
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
      font, std::string(utf8).c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
  Vec2 measured{};
  if (surface != nullptr) {
    measured = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
  }
  TTF_CloseFont(font);
  return measured;
}

}  // namespace quillmoor::platform
