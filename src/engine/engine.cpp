#include "engine/engine.hpp"

#include <algorithm>
#include <atomic>

#include "base/log.hpp"
#include "engine/audio.hpp"
#include "engine/backend.hpp"
#include "engine/camera.hpp"
#include "engine/draw_calls.hpp"
#include "engine/drawable.hpp"
#include "engine/renderer.hpp"
#include "engine/ui.hpp"

namespace quillmoor::platform {
namespace {

Engine* gCurrent = nullptr;

template <class T, class Visit>
void ForEachActive(Object& object, Visit&& visit) {
  if (!object.activeSelf() || object.destroying()) return;
  // By index: a visit may add components or children.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    if (auto* t = dynamic_cast<T*>(object.components()[i].get())) visit(*t);
    if (object.destroying()) return;
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    ForEachActive<T>(*object.child(i), visit);
  }
}

// What the main camera shows this frame, back to front: by layer, then farther first (a smaller
// z stands in front), and in tree order where both are the same. Each drawable's place is worked
// out once, those out of view are left out before sorting, and the sort compares plain values.
std::vector<const Drawable*> DrawOrder(Object& scene, Object& kept, const Camera& camera) {
  struct Entry {
    DrawLayer layer;
    float depth;
    const Drawable* drawable;
  };
  std::vector<Entry> shown;
  auto add = [&](Drawable& d) {
    if (d.leftOut) return;
    const DrawPlace place = d.Place(camera);
    if (place.inView) shown.push_back({place.layer, place.depth, &d});
  };
  ForEachActive<Drawable>(scene, add);
  ForEachActive<Drawable>(kept, add);
  std::stable_sort(shown.begin(), shown.end(), [](const Entry& a, const Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.depth > b.depth;
  });
  std::vector<const Drawable*> drawables;
  drawables.reserve(shown.size());
  for (const Entry& e : shown) drawables.push_back(e.drawable);
  return drawables;
}

}  // namespace

Engine::Engine(Backend* backend)
    : backend_(backend),
      persistentRoot_(std::make_unique<Object>(*this, "KeptAcrossScenes")),
      sceneRoot_(std::make_unique<Object>(*this, "")),
      previous_(gCurrent) {
  gCurrent = this;
}

Engine::~Engine() {
  // Scene objects go before the kept ones, as they would when the game quits. Everything hears
  // of its end while the whole tree still stands.
  NotifyDestroy(*sceneRoot_);
  NotifyDestroy(*persistentRoot_);
  sceneRoot_.reset();
  persistentRoot_.reset();
  if (gCurrent == this) gCurrent = previous_;
}

Engine& Engine::Current() {
  return *gCurrent;
}
bool Engine::HasCurrent() {
  return gCurrent != nullptr;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder build) {
  builders_[name] = std::move(build);
}

bool Engine::HasScene(const std::string& name) const {
  return builders_.contains(name);
}

void Engine::LoadScene(const std::string& name) {
  pendingScene_ = name;
}

void Engine::LoadSceneNow(const std::string& name) {
  pendingScene_ = name;
  ApplySceneLoad();
}

void Engine::KeepAlive(Object& object) {
  if (object.parent() == persistentRoot_.get()) return;
  // Only a whole tree can be kept: its topmost object moves.
  Object* top = &object;
  while (top->parent() && top->parent() != sceneRoot_.get() &&
         top->parent() != persistentRoot_.get()) {
    top = top->parent();
  }
  top->SetParent(*persistentRoot_);
}

Object& Engine::CreateObject(const std::string& name) {
  return sceneRoot_->AddChild(name);
}

Object& Engine::Instantiate(const Object& original, Object* parent, Vec3 position) {
  Object& under = parent ? *parent : *sceneRoot_;
  // The copy wakes only once it stands where it belongs: a template is often kept inactive so
  // that it never runs itself, and its copies are live.
  Object& copy = original.CopyTo(under);
  copy.transform.position = position;
  copy.SetActive(true);
  return copy;
}

void Engine::ScheduleDestroy(Object& object) {
  object.destroying_ = true;
  pendingDestroys_.push_back(object.handle());
  // Everything below goes with it and must stop running now.
  std::vector<Object*> stack{&object};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    o->destroying_ = true;
    for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->child(i));
  }
}

void Engine::ScheduleMove(Object& object, Object& newParent) {
  pendingMoves_.push_back({object.handle(), newParent.handle()});
}

void Engine::ApplyMoves() {
  // A move may be asked while the moves are made (an Awake of a moved component): in order.
  for (std::size_t i = 0; i < pendingMoves_.size(); ++i) {
    const Move move = pendingMoves_[i];
    Object* object = move.object.get();
    Object* parent = move.newParent.get();
    // Gone, or going, in the meantime: what would have moved goes with its old tree.
    if (!object || !parent || object->destroying() || parent->destroying()) continue;
    object->SetParent(*parent);
  }
  pendingMoves_.clear();
}

Vec2 Engine::ScreenSize() const {
  return backend_ ? backend_->ScreenSize() : Vec2{1280.0f, 720.0f};
}

Vec2 Engine::WindowSize() const {
  return backend_ ? backend_->WindowSize() : ScreenSize();
}

void Engine::QueueStart(Component& component) {
  pendingStarts_.push_back(Handle<Component>(&component, component.object().token()));
}

void Engine::StartPending() {
  if (!pendingStarts_.empty()) changed_ = true;
  // Start() may wake more components; they start in this same pass.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].get();
    if (!c || c->started_ || c->object().destroying()) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStarts_.clear();
  sceneStarted_ = true;
}

void Engine::FixedUpdateTree(Object& object) {
  ForEachActive<Component>(object, [this](Component& c) {
    if (!c.started_ || c.object().destroying()) return;
    if (!changed_ && !c.AtRest()) changed_ = true;  // this step moves something
    c.FixedUpdate();
  });
}

void Engine::FixedStep() {
  fixedTime_ += GameClock::kFixedStepMicros;
  const std::int64_t frameTime = clock_.now();
  clock_.Set(fixedTime_);  // during a step the game reads the step's own time
  input_.BeginFixedStep();
  StartPending();
  {
    // A component that moves an object (KeepAlive, a new parent) must not make the walk skip
    // or repeat one: the move waits for the end of the step's walk.
    TreeWalk walk(*this);
    FixedUpdateTree(*persistentRoot_);
    FixedUpdateTree(*sceneRoot_);
  }
  ++fixedSteps_;
  clock_.Set(std::max(frameTime, fixedTime_));
}

bool Engine::RunFrame() {
  if (!backend_) return false;
  // Before reading input, so that what it reads is the latest.
  if (still_) {
    backend_->WaitStill(StillWaitMicros());
  } else {
    backend_->WaitForFrame();
  }
  if (!backend_->PumpEvents(input_)) return false;
  const std::int64_t micros = backend_->NextFrameMicros();
  const bool background = !backend_->foreground();
  if (background != background_) {
    background_ = background;
    HoldSound();
    Log::Info(background ? "The game left the foreground: paused, its sound held"
                         : "The game is back in the foreground: it goes on");
  }
  if (background) {
    // In the background the game pauses: no time passes for it, and a finger that was down when
    // it left will never be seen lifting.
    input_.Clear();
    still_ = false;  // coming back draws at once
    return true;
  }
  Frame(micros);
  return true;
}

void Engine::SetPaused(bool paused) {
  paused_ = paused;
  HoldSound();
}

void Engine::HoldSound() {
  AudioDevice::SetPaused(paused_ || background_);
}

void Engine::ObserveFrames(std::function<void(std::int64_t micros)> observer) {
  frameObserver_ = std::move(observer);
}

void Engine::Frame(std::int64_t micros) {
  gCurrent = this;
  if (frameObserver_) frameObserver_(micros);
  inFrame_ = true;
  const std::int64_t frameEnd = clock_.now() + std::max<std::int64_t>(0, micros);
  AudioDevice::Update();  // sounds decoded aside since the last frame start now
  // A screen turned since the last frame: the interface is placed for it before anything reads
  // where its elements stand.
  ForEachActive<Canvas>(*persistentRoot_, [](Canvas& c) { c.Arrange(); });
  ForEachActive<Canvas>(*sceneRoot_, [](Canvas& c) { c.Arrange(); });
  RouteInterfacePointer();
  if (paused_) {
    // Only the interface lives: the taps that pressed its buttons must not reach the game once
    // it goes on.
    input_.Clear();
    DrawAndSettle();
    ++frames_;
    inFrame_ = false;
    return;
  }
  clock_.Set(frameEnd);
  int steps = 0;
  while (fixedTime_ + GameClock::kFixedStepMicros <= frameEnd) {
    if (steps == kMaxStepsPerFrame) {
      // Lag beyond a few steps is dropped, not chased: a long stall must not freeze the game.
      fixedTime_ = frameEnd - frameEnd % GameClock::kFixedStepMicros;
      break;
    }
    FixedStep();
    ++steps;
  }
  clock_.Set(frameEnd);
  StartPending();
  scheduler_.RunDue();
  DrawAndSettle();
  ++frames_;
  inFrame_ = false;
}

void Engine::DrawAndSettle() {
  bool drew = false;
  if (drawing_ && backend_) {
    Renderer& screen = backend_->renderer();
    const bool repaint = backend_->TakeRepaint();
    if (!changed_ && !repaint) {
      // Nothing this frame did is known to change the picture: its calls tell whether it does.
      DrawCalls calls(screen.OutputSize());
      DrawOnto(calls, false);
      if (!shownKnown_ || calls.bytes() != shown_) {
        shown_ = calls.bytes();
        shownKnown_ = true;
        Draw();
        drew = true;
      }
    } else {
      shownKnown_ = false;
      Draw();
      drew = true;
    }
  }
  changed_ = false;
  // What goes after the drawing changes the next frame's picture.
  const bool destroyed = ApplyDestroys();
  const bool loaded = ApplySceneLoad();
  if (destroyed || loaded) changed_ = true;
  still_ = drawing_ && backend_ != nullptr && !drew && !changed_ && Quiet();
}

bool Engine::Quiet() const {
  if (input_.pendingEvents() > 0 || AudioDevice::Decoding()) return false;
  // Paused, no step runs: what woke meanwhile starts when the game goes on.
  if (paused_) return true;
  if (!pendingStarts_.empty() || !sceneStarted_) return false;
  bool rest = true;
  const auto visit = [&rest](Component& c) {
    if (rest && c.started() && !c.AtRest()) rest = false;
  };
  ForEachActive<Component>(*persistentRoot_, visit);
  ForEachActive<Component>(*sceneRoot_, visit);
  return rest;
}

std::optional<std::int64_t> Engine::StillWaitMicros() const {
  if (paused_) return std::nullopt;
  const std::optional<std::int64_t> due = scheduler_.NextDue();
  if (!due) return std::nullopt;
  return std::max<std::int64_t>(0, *due - clock_.now());
}

void Engine::RouteInterfacePointer() {
  // Buttons react to this frame's presses and releases; the fixed steps see the same events
  // through the latch.
  TreeWalk walk(*this);
  for (const PointerEvent& e : input_.TakePointerEvents()) {
    bool handled = false;
    auto visit = [&](Canvas& canvas) {
      if (handled) return;
      handled = e.down ? canvas.PointerDown(e.position) : canvas.PointerUp(e.position);
    };
    ForEachActive<Canvas>(*persistentRoot_, visit);
    ForEachActive<Canvas>(*sceneRoot_, visit);
    // A press that a button took is the interface's: the level must not see it as a tap too.
    if (handled && e.down) input_.Consume(e);
  }
}

void Engine::Draw() {
  if (!backend_) return;
  DrawOnto(backend_->renderer(), true);
}

void Engine::DrawOnto(Renderer& renderer, bool cached) {
  TreeWalk walk(*this);
  const Color background = mainCamera_ ? mainCamera_->background : Color::Black();
  renderer.Clear(background);
  if (mainCamera_ && !mainCamera_->object().destroying()) {
    // Pixel art at a zoom that is no whole number of pixels per art pixel: drawn enlarged to the
    // next whole number, then shrunk smoothly, so its pixels stay even and do not wobble.
    const float prescale = mainCamera_->Prescale();
    const bool enlarged = prescale > 1.0f && renderer.BeginWorld(prescale, background);
    if (enlarged) mainCamera_->SetDrawScale(prescale);
    const std::vector<const Drawable*> drawables =
        DrawOrder(*sceneRoot_, *persistentRoot_, *mainCamera_);
    const std::size_t still = cached ? DrawStill(renderer, drawables, background) : 0;
    for (std::size_t i = still; i < drawables.size(); ++i) {
      drawables[i]->Draw(renderer, *mainCamera_);
    }
    if (enlarged) {
      mainCamera_->SetDrawScale(1.0f);
      renderer.EndWorld();
    }
  }
  ForEachActive<Canvas>(*sceneRoot_, [&](Canvas& c) { c.Draw(renderer); });
  ForEachActive<Canvas>(*persistentRoot_, [&](Canvas& c) { c.Draw(renderer); });
  renderer.Present();
}

std::size_t Engine::DrawStill(Renderer& renderer, const std::vector<const Drawable*>& drawables,
                              Color background) {
  // The still drawables at the back (the tile layers of a level) are drawn once into the
  // renderer's cache; as long as nothing about them changes, a frame only copies the cache.
  StillKey key;
  key.camera = mainCamera_->object().WorldPosition();
  key.pixelsPerUnit = mainCamera_->PixelsPerUnit();
  key.screen = ScreenSize();
  key.background = background;
  std::size_t still = 0;
  while (still < drawables.size() && drawables[still]->still()) {
    key.drawables.emplace_back(drawables[still], drawables[still]->revision());
    ++still;
  }
  if (still == 0) return 0;
  if (key == stillKey_ && renderer.DrawCache()) return still;
  if (!renderer.BeginCache()) {
    stillKey_ = {};
    for (std::size_t i = 0; i < still; ++i) drawables[i]->Draw(renderer, *mainCamera_);
    return still;
  }
  renderer.Clear(background);
  for (std::size_t i = 0; i < still; ++i) drawables[i]->Draw(renderer, *mainCamera_);
  renderer.EndCache();
  stillKey_ = renderer.DrawCache() ? std::move(key) : StillKey{};
  return still;
}

bool Engine::ApplyDestroys() {
  const bool any = !pendingDestroys_.empty();
  // A destroy may ask for more destroys (OnDestroy of a parent): go until none is left.
  while (!pendingDestroys_.empty()) {
    auto batch = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& handle : batch) {
      Object* object = handle.get();
      if (!object || !object->parent()) continue;
      DestroyNow(object->Detach());
    }
  }
  return any;
}

void Engine::NotifyDestroy(Object& object) {
  object.destroying_ = true;
  for (std::size_t i = 0; i < object.childCount(); ++i) NotifyDestroy(*object.child(i));
  for (const auto& c : object.components()) {
    if (c->awoken_) c->OnDestroy();
  }
  scheduler_.ForgetObject(object);
}

void Engine::DestroyNow(std::unique_ptr<Object> object) {
  if (!object) return;
  NotifyDestroy(*object);
  object.reset();
}

std::size_t Engine::NextCacheSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

bool Engine::ApplySceneLoad() {
  if (pendingScene_.empty()) return false;
  const std::string name = std::exchange(pendingScene_, {});
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    Log::Error("No scene named " + name);
    return false;
  }
  NotifyDestroy(*sceneRoot_);
  pendingDestroys_.clear();
  found_.clear();  // the new scene's own come before any kept object
  // What was latched for the old scene (a tap not yet seen by a step) must not reach the new one.
  input_.Clear();
  sceneRoot_ = std::make_unique<Object>(*this, name);  // the old tree goes here
  activeScene_ = name;
  sceneStarted_ = false;
  it->second(*sceneRoot_);
  return true;
}

}  // namespace quillmoor::platform
