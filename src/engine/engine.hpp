#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/math.hpp"
#include "engine/engine_context.hpp"
#include "engine/game_clock.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/scheduler.hpp"

namespace quillmoor::platform {

class Backend;
class Camera;
class Drawable;
class Renderer;

// Builds a scene's objects under its root; registered under the scene's name.
using SceneBuilder = std::function<void(Object& root)>;

// The game's engine: the scene tree, the clock, input, timed calls and tasks, and the frame.
//
// One frame, in order:
//   1. take in the sounds decoded aside since the last frame (AudioDevice::Update);
//   2. arrange every canvas for the screen (Canvas::Arrange), so that a screen turned since the
//      last frame has its interface placed before anything reads where its elements stand;
//   3. hand the input read from the backend (RunFrame) to the canvases, so that buttons click;
//   4. run the fixed steps that are due (0.02 s each; Start() of new components, then
//      FixedUpdate() in tree order), at most kMaxStepsPerFrame, the rest of the lag is dropped;
//   5. run the timed calls and tasks that are due;
//   6. draw (world, then interface), unless the screen already shows what this frame would draw;
//   7. apply the deferred destroys, then a scene load if one was asked for (which drops the
//      input still latched for the old scene).
// While paused, steps 4 and 5 are left out and the input is dropped once the canvases had it.
//
// A frame that drew nothing, after which nothing moves (every component at rest, no input
// waiting for a step, no sound to start, the scene and its tree settled), leaves the screen still:
// RunFrame then lets the backend wait for an event or the next timed call instead of pacing
// frames. Game time keeps its meaning: the time waited is a frame's time like any other.
class Engine final : public EngineContext {
 public:
  // Fixed steps at most in one frame; each lasts kFixedDeltaTime, which EngineContext gives.
  static constexpr int kMaxStepsPerFrame = 5;

  explicit Engine(Backend* backend = nullptr);  // without a backend: no input, no drawing
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Engine& engine() override { return *this; }

  static Engine& Current();  // the engine the game is running in
  static bool HasCurrent();

  // Scenes.
  void RegisterScene(const std::string& name, SceneBuilder build);
  bool HasScene(const std::string& name) const;
  void LoadScene(const std::string& name);     // replaces the scene at the end of this frame
  void LoadSceneNow(const std::string& name);  // replaces it at once (start-up, tests)
  const std::string& ActiveSceneName() const { return activeScene_; }
  // True from a scene load being asked for until the new scene's components have started (in
  // its first frame): until then its camera, grid and level are not where the scene puts them.
  bool SceneStarting() const { return !pendingScene_.empty() || !sceneStarted_; }
  Object& SceneRoot() { return *sceneRoot_; }            // the objects of the active scene
  Object& PersistentRoot() { return *persistentRoot_; }  // objects kept across scene loads
  void KeepAlive(Object& object);  // the object survives every later scene load

  // Objects.
  Object& CreateObject(const std::string& name);  // at the end of the active scene's root
  // A copy of `original`'s whole tree under `parent` (the scene root when null) at `position`.
  Object& Instantiate(const Object& original, Object* parent, Vec3 position);
  template <class T>
  T* FindFirst();  // the first component of that kind in the scene, then the kept objects
  // The same component as FindFirst, found once and then held by handle: later asks return it at
  // once while its object lives, and search again only once it is destroyed or the scene is
  // replaced. For what is asked on every step or animation tick (the player's interface, the
  // grid, the player): one search of the whole tree per character and tick would make a level's
  // cost grow with the square of its characters. A kind the scene lacks is searched for at every
  // ask, so keep such asks off the hot path.
  template <class T>
  T* FindCached();
  void ScheduleDestroy(Object& object) override;  // used by Object::Destroy
  // True while the engine goes through the tree (the fixed steps, the interface's buttons,
  // drawing): a move in the tree made then waits for the end of that walk.
  bool walkingTree() const override { return walking_ > 0; }
  void ScheduleMove(Object& object, Object& newParent) override;  // used by Object::SetParent

  // Time and input.
  const GameClock& clock() const { return clock_; }
  float time() const { return static_cast<float>(clock_.seconds()); }  // seconds of game time
  Input& input() override { return input_; }
  Scheduler& scheduler() { return scheduler_; }
  TimedCalls& timedCalls() override { return scheduler_; }

  // Camera and screen.
  Camera* mainCamera() const override { return mainCamera_; }
  void SetMainCamera(Camera* camera) override { mainCamera_ = camera; }
  Vec2 ScreenSize() const override;  // pixels; 1280x720 without a backend
  Vec2 WindowSize() const override;  // the window's points; the screen's pixels without a backend
  Backend* backend() const { return backend_; }

  // Pausing: no game time passes (no fixed steps, no timed calls or tasks) and the sound holds,
  // while the interface still takes taps and the screen is still drawn. The game pauses by
  // itself while the application is in the background.
  void SetPaused(bool paused);
  // Frames draw the screen; off, they only advance the game (a scripted run that shows no one
  // anything), and Draw() still draws on demand.
  void SetDrawing(bool drawing) { drawing_ = drawing; }
  bool drawing() const { return drawing_; }
  bool paused() const { return paused_; }

  // The frame.
  // Waits as the backend says (for the screen, or while still for an event or the next timed
  // call), then plays one frame with the backend's time step; false once the player quits.
  bool RunFrame();
  void Frame(std::int64_t micros);  // one frame that advances game time by `micros`
  // `observer` hears of every frame as it starts, with its time step (a recording of the play);
  // an empty one hears nothing.
  void ObserveFrames(std::function<void(std::int64_t micros)> observer);
  bool inFrame() const { return inFrame_; }  // Frame() is running
  void FixedStep();                          // one fixed step alone (tests)
  void Draw();  // draws the screen now, whatever it shows (a screenshot, a test)
  // The last frame drew nothing, the screen showing what it would have drawn, and nothing moves:
  // the next frame that changes anything comes from an input event, a resize or a timed call.
  bool still() const { return still_; }
  // While still, game microseconds until the next timed call or task step is due; none when
  // nothing is (or while paused, when none runs).
  std::optional<std::int64_t> StillWaitMicros() const;
  std::int64_t fixedSteps() const { return fixedSteps_; }
  std::int64_t frames() const { return frames_; }

  // Called when a component wakes: it gets its Start() before the next fixed step.
  void QueueStart(Component& component) override;

 private:
  void StartPending();
  void FixedUpdateTree(Object& object);
  bool ApplyDestroys();  // whether anything was destroyed
  void ApplyMoves();
  // Marks a walk of the tree; the moves asked during it take effect when the outermost ends.
  class TreeWalk {
   public:
    explicit TreeWalk(Engine& engine) : engine_(engine) { ++engine_.walking_; }
    ~TreeWalk() {
      if (--engine_.walking_ == 0) engine_.ApplyMoves();
    }
    TreeWalk(const TreeWalk&) = delete;
    TreeWalk& operator=(const TreeWalk&) = delete;

   private:
    Engine& engine_;
  };
  bool ApplySceneLoad();  // whether a scene was loaded
  void DestroyNow(std::unique_ptr<Object> object);
  void NotifyDestroy(Object& object);
  void RouteInterfacePointer();
  template <class T>
  static T* FindIn(Object& object);
  // Each kind asked for through FindCached has a slot of its own in found_.
  static std::size_t NextCacheSlot();
  template <class T>
  static std::size_t CacheSlot() {
    static const std::size_t slot = NextCacheSlot();
    return slot;
  }
  // Draws this frame unless the screen shows it already, then works out whether it is still.
  void DrawAndSettle();
  bool Quiet() const;  // nothing moves, nothing waits for a step or a frame
  // The world and the interface onto `renderer`; through its cache of still layers if `cached`.
  void DrawOnto(Renderer& renderer, bool cached);
  // Draws the leading still drawables, through the renderer's cache when it can; their count.
  std::size_t DrawStill(Renderer& renderer, const std::vector<const Drawable*>& drawables,
                        Color background);

  // What the cached drawing of the still drawables was made from.
  struct StillKey {
    Vec3 camera;
    float pixelsPerUnit = 0.0f;
    Vec2 screen;
    Color background;
    std::vector<std::pair<const Drawable*, std::uint64_t>> drawables;  // with their revisions
    bool operator==(const StillKey&) const = default;
  };
  StillKey stillKey_;

  Backend* backend_;
  GameClock clock_;
  Input input_;
  Scheduler scheduler_{clock_};
  std::map<std::string, SceneBuilder> builders_;
  std::string activeScene_;
  std::string pendingScene_;
  std::unique_ptr<Object> persistentRoot_;
  std::unique_ptr<Object> sceneRoot_;
  std::vector<Handle<Object>> pendingDestroys_;
  struct Move {
    Handle<Object> object;
    Handle<Object> newParent;
  };
  std::vector<Move> pendingMoves_;
  int walking_ = 0;
  std::vector<Handle<Component>> pendingStarts_;
  Camera* mainCamera_ = nullptr;
  std::int64_t fixedTime_ = 0;  // microseconds of the last fixed step
  std::int64_t fixedSteps_ = 0;
  std::int64_t frames_ = 0;
  Engine* previous_ = nullptr;
  std::vector<Handle<Component>> found_;  // what FindCached holds, by CacheSlot
  bool paused_ = false;
  bool sceneStarted_ = true;  // the scene loaded last has had its Start() calls
  bool drawing_ = true;
  // Something this frame did surely changes what is shown (a step that moved, a start, a new
  // scene): it is drawn without first comparing its calls with the picture shown.
  bool changed_ = true;
  std::string shown_;        // the draw calls of the picture shown, when they are known
  bool shownKnown_ = false;  // shown_ is those calls (the last draw was compared)
  bool still_ = false;
  bool inFrame_ = false;
  std::function<void(std::int64_t)> frameObserver_;
  bool background_ = false;  // the backend said the application left the foreground
  void HoldSound();          // the sound holds while paused or in the background
};

template <class T>
T* Engine::FindIn(Object& object) {
  if (object.destroying()) return nullptr;
  if (auto* found = object.GetComponent<T>()) return found;
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    if (auto* found = FindIn<T>(*object.child(i))) return found;
  }
  return nullptr;
}

template <class T>
T* Engine::FindFirst() {
  if (auto* found = FindIn<T>(*sceneRoot_)) return found;
  return FindIn<T>(*persistentRoot_);
}

template <class T>
T* Engine::FindCached() {
  const std::size_t slot = CacheSlot<T>();
  if (slot < found_.size()) {
    Component* held = found_[slot].get();
    if (held && !held->object().destroying()) return static_cast<T*>(held);
  }
  T* found = FindFirst<T>();
  if (found) {
    if (found_.size() <= slot) found_.resize(slot + 1);
    found_[slot] = found->object().HandleTo(static_cast<Component*>(found));
  }
  return found;
}

}  // namespace quillmoor::platform
