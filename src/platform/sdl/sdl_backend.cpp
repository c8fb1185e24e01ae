#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "base/log.hpp"
#include "platform/backends.hpp"
#include "platform/frame_pacer.hpp"
#include "platform/host.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sdl_runtime.hpp"

namespace quillmoor::platform {
namespace {

constexpr std::int64_t kMaxFrameMicros = 250'000;  // a longer stall is not chased
constexpr std::int64_t kHeadlessFramesPerSecond = 60;
constexpr int kLargestOffscreen = 8192;     // pixels a side a replay may resize the screen to
constexpr int kBackgroundWaitMillis = 250;  // how often a paused game looks up while it waits
// The longest a still screen sleeps without an event: a change the engine cannot foresee is
// still seen within it, for two frames a second at most.
constexpr std::int64_t kLongestStillWaitMicros = 500'000;

std::int64_t SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The pacing a window's renderer needs: whether its screen waits for the refresh, and how
// often the screen refreshes. Said once in the log, for whoever wonders how fast it draws.
FramePacer PacerFor(SDL_Window* window, SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  const bool known = SDL_GetRendererInfo(renderer, &info) == 0;
  const bool waits = known && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  const int hz =
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  FramePacer pacer(FramePacer::ShortestFrameMicros(hz, waits));
  const std::string name = known && info.name != nullptr ? info.name : "an unknown renderer";
  Log::Info("Drawing with " + name +
            (waits ? ", in step with the screen" : ", not in step with the screen") + "; at most " +
            std::to_string(1'000'000 / pacer.shortestFrameMicros()) + " frames a second");
  return pacer;
}

// A window with a GPU renderer (software when there is none), real time and real input.
class SdlBackend final : public Backend {
 public:
  SdlBackend(std::unique_ptr<SdlRuntime> runtime, SDL_Window* window, SDL_Renderer* renderer)
      : runtime_(std::move(runtime)),
        window_(window),
        sdlRenderer_(renderer),
        renderer_(std::make_unique<SdlRenderer>(renderer, SDL_GetWindowPixelFormat(window))),
        pacer_(PacerFor(window, renderer)),
        lastCounter_(SDL_GetPerformanceCounter()) {}

  ~SdlBackend() override {
    renderer_.reset();  // its textures belong to the SDL renderer
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
  }

  void WaitForFrame() override;
  void WaitStill(std::optional<std::int64_t> micros) override;
  bool TakeRepaint() override { return std::exchange(repaint_, false); }
  bool PumpEvents(Input& input) override;
  std::int64_t NextFrameMicros() override;
  Renderer& renderer() override { return *renderer_; }
  Vec2 ScreenSize() const override { return renderer_->OutputSize(); }
  Vec2 WindowSize() const override {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
  }
  bool headless() const override { return false; }
  bool foreground() const override { return foreground_; }

 private:
  void OnFinger(const SDL_TouchFingerEvent& finger, Vec2 screen, Input& input);
  void OnMouse(const SDL_Event& event, Vec2 scale, Input& input);
  void OnLifecycle(const SDL_Event& event);

  std::unique_ptr<SdlRuntime> runtime_;
  SDL_Window* window_;
  SDL_Renderer* sdlRenderer_;
  std::unique_ptr<SdlRenderer> renderer_;
  FramePacer pacer_;
  Uint64 lastCounter_;
  Uint64 waitedCounts_ = 0;  // performance counts slept while still since the last frame
  bool foreground_ = true;
  bool repaint_ = false;
};

void SdlBackend::WaitForFrame() {
  if (host::PacesFrames()) return;  // sleeping in a page would only block it
  if (!foreground_) {
    // Paused: nothing is drawn and no time passes, so sleep until an event comes (it stays in
    // the queue for PumpEvents). Spinning here would burn a core, a phone's battery.
    SDL_WaitEventTimeout(nullptr, kBackgroundWaitMillis);
    return;
  }
  const std::int64_t wait = pacer_.WaitBeforeFrame(SteadyMicros());
  if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(wait));
}

void SdlBackend::WaitStill(std::optional<std::int64_t> micros) {
  if (host::PacesFrames()) return;  // the page calls the frames; it never sleeps in one
  if (!foreground_) {
    WaitForFrame();
    return;
  }
  const std::int64_t longest =
      std::min(micros.value_or(kLongestStillWaitMicros), kLongestStillWaitMicros);
  // Rounded up: waking before the timed call is due would only wait again.
  const auto millis = static_cast<int>((std::max<std::int64_t>(longest, 0) + 999) / 1000);
  const Uint64 before = SDL_GetPerformanceCounter();
  // The event that ends the wait stays in the queue for PumpEvents.
  SDL_WaitEventTimeout(nullptr, millis);
  waitedCounts_ += SDL_GetPerformanceCounter() - before;
}

bool SdlBackend::PumpEvents(Input& input) {
  // Computed once per batch: a resize arrives as an event and takes effect from the next batch.
  const Vec2 screen = renderer_->OutputSize();
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  const Vec2 mouseScale{windowWidth > 0 ? screen.x / static_cast<float>(windowWidth) : 1.0f,
                        windowHeight > 0 ? screen.y / static_cast<float>(windowHeight) : 1.0f};
  bool running = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        running = false;
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        OnFinger(event.tfinger, screen, input);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
        OnMouse(event, mouseScale, input);
        break;
      default:
        OnLifecycle(event);
        break;
    }
  }
  return running;
}

void SdlBackend::OnFinger(const SDL_TouchFingerEvent& finger, Vec2 screen, Input& input) {
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of a mouse click
  // Finger positions come normalised to the window.
  const Vec2 position{finger.x * screen.x, finger.y * screen.y};
  const int id = static_cast<int>(finger.fingerId);
  if (finger.type == SDL_FINGERDOWN) input.PushTouchDown(id, position);
  if (finger.type == SDL_FINGERMOTION) input.PushTouchMove(id, position);
  if (finger.type == SDL_FINGERUP) input.PushTouchUp(id, position);
}

void SdlBackend::OnMouse(const SDL_Event& event, Vec2 scale, Input& input) {
  // Mouse positions are in window points, which differ from pixels on high-density screens.
  if (event.type == SDL_MOUSEMOTION) {
    if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // SDL's copy of a touch
    input.PushMouseMove({static_cast<float>(event.motion.x) * scale.x,
                         static_cast<float>(event.motion.y) * scale.y});
    return;
  }
  const SDL_MouseButtonEvent& button = event.button;
  if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
  const Vec2 position{static_cast<float>(button.x) * scale.x,
                      static_cast<float>(button.y) * scale.y};
  if (event.type == SDL_MOUSEBUTTONDOWN) input.PushMouseDown(position);
  if (event.type == SDL_MOUSEBUTTONUP) input.PushMouseUp(position);
}

// Going to the background on a phone, or losing focus or being hidden on a desktop, pauses the
// game.
void SdlBackend::OnLifecycle(const SDL_Event& event) {
  if (event.type == SDL_APP_WILLENTERBACKGROUND || event.type == SDL_APP_DIDENTERBACKGROUND) {
    foreground_ = false;
  } else if (event.type == SDL_APP_WILLENTERFOREGROUND ||
             event.type == SDL_APP_DIDENTERFOREGROUND) {
    foreground_ = true;
    repaint_ = true;
  } else if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
    renderer_->ForgetCache();  // the textures died with the device
    repaint_ = true;
  } else if (event.type == SDL_WINDOWEVENT) {
    const Uint8 change = event.window.event;
    // The window shows nothing it can keep through these: whatever the game shows is drawn anew.
    if (change == SDL_WINDOWEVENT_EXPOSED || change == SDL_WINDOWEVENT_SHOWN ||
        change == SDL_WINDOWEVENT_RESTORED || change == SDL_WINDOWEVENT_SIZE_CHANGED ||
        change == SDL_WINDOWEVENT_MAXIMIZED) {
      repaint_ = true;
    }
    if (change == SDL_WINDOWEVENT_FOCUS_LOST || change == SDL_WINDOWEVENT_MINIMIZED ||
        change == SDL_WINDOWEVENT_HIDDEN) {
      foreground_ = false;
    } else if (change == SDL_WINDOWEVENT_FOCUS_GAINED || change == SDL_WINDOWEVENT_RESTORED ||
               change == SDL_WINDOWEVENT_SHOWN) {
      foreground_ = true;
    }
  }
}

std::int64_t SdlBackend::NextFrameMicros() {
  const Uint64 now = SDL_GetPerformanceCounter();
  const Uint64 elapsed = now >= lastCounter_ ? now - lastCounter_ : 0;
  lastCounter_ = now;
  const Uint64 waited = std::min(std::exchange(waitedCounts_, 0), elapsed);
  const auto toMicros = [](Uint64 counts) {
    return static_cast<std::int64_t>(static_cast<double>(counts) * 1e6 /
                                     static_cast<double>(SDL_GetPerformanceFrequency()));
  };
  // A stall is not chased, but a still screen's sleep is game time like any other: a notice
  // shown for three seconds goes after three seconds, however long the screen slept.
  return std::clamp<std::int64_t>(toMicros(elapsed - waited), 0, kMaxFrameMicros) +
         toMicros(waited);
}

// Offscreen drawing into a surface through SDL's software renderer: no window and no video
// driver, so the pixels are the same on every machine. Time is a virtual 60 frames a second.
class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend(std::unique_ptr<SdlRuntime> runtime, SDL_Surface* surface, SDL_Renderer* renderer)
      : runtime_(std::move(runtime)),
        surface_(surface),
        sdlRenderer_(renderer),
        renderer_(std::make_unique<SdlRenderer>(renderer, surface->format->format)) {}

  ~HeadlessBackend() override {
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_FreeSurface(surface_);
  }

  bool PumpEvents(Input&) override { return true; }  // tests push into Input themselves
  // Frame n ends at n / 60 s rounded down to the microsecond, so a minute is exactly a minute.
  std::int64_t NextFrameMicros() override {
    ++frame_;
    const std::int64_t end = frame_ * 1'000'000 / kHeadlessFramesPerSecond;
    const std::int64_t step = end - previousEnd_;
    previousEnd_ = end;
    return step;
  }
  Renderer& renderer() override { return *renderer_; }
  Vec2 ScreenSize() const override {
    return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
  }
  bool headless() const override { return true; }
  bool Resize(int width, int height) override;

 private:
  std::unique_ptr<SdlRuntime> runtime_;
  SDL_Surface* surface_;
  SDL_Renderer* sdlRenderer_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::int64_t frame_ = 0;
  std::int64_t previousEnd_ = 0;
};

// An opaque screen, as a window's is; SDL's blitters are also about twice as fast onto it as onto
// a surface with an alpha channel. Null, with a log line, when it cannot be made.
std::pair<SDL_Surface*, SDL_Renderer*> CreateOffscreen(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1),
                                                        32, SDL_PIXELFORMAT_XRGB8888);
  SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (renderer == nullptr) {
    Log::Error(std::string("Cannot draw offscreen: ") + SDL_GetError());
    if (surface != nullptr) SDL_FreeSurface(surface);
    return {nullptr, nullptr};
  }
  return {surface, renderer};
}

bool HeadlessBackend::Resize(int width, int height) {
  if (width < 1 || height < 1 || width > kLargestOffscreen || height > kLargestOffscreen) {
    return false;
  }
  if (width == surface_->w && height == surface_->h) return true;
  const auto [surface, renderer] = CreateOffscreen(width, height);
  if (renderer == nullptr) return false;
  renderer_.reset();  // its pictures belong to the old renderer
  SDL_DestroyRenderer(sdlRenderer_);
  SDL_FreeSurface(surface_);
  surface_ = surface;
  sdlRenderer_ = renderer;
  renderer_ = std::make_unique<SdlRenderer>(renderer, surface->format->format);
  return true;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer != nullptr) return renderer;
  Log::Info(std::string("No GPU renderer (") + SDL_GetError() + "); drawing in software");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(const BackendOptions& options) {
  auto runtime = std::make_unique<SdlRuntime>(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  if (!runtime->ok()) return nullptr;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    Log::Error(std::string("Cannot open the game window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = CreateWindowRenderer(window);
  if (renderer == nullptr) {
    Log::Error(std::string("Cannot draw in the game window: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::make_unique<SdlBackend>(std::move(runtime), window, renderer);
}

std::unique_ptr<Backend> CreateHeadlessBackend(const BackendOptions& options) {
  auto runtime = std::make_unique<SdlRuntime>(0);
  if (!runtime->ok()) return nullptr;
  const auto [surface, renderer] = CreateOffscreen(options.width, options.height);
  if (renderer == nullptr) return nullptr;
  return std::make_unique<HeadlessBackend>(std::move(runtime), surface, renderer);
}

}  // namespace quillmoor::platform
