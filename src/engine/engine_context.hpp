#pragma once

#include "base/math.hpp"

namespace quillmoor::platform {

class Camera;
class Component;
class Engine;
class Input;
class Object;
class TimedCalls;

// What the engine's own parts (objects, components, the camera, the interface canvas and its
// layouts) ask of the engine that runs them. The engine implements it. They include this in
// place of engine.hpp, so that the engine can include them to run and draw them.
class EngineContext {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;  // seconds of one fixed step

  virtual Engine& engine() = 0;  // the whole engine, for the game's code

  // The tree: what waits for the end of the frame or of the walk through the tree.
  virtual void ScheduleDestroy(Object& object) = 0;  // Object::Destroy
  // True while the engine goes through the tree (the fixed steps, the interface's buttons,
  // drawing): a move in the tree made then waits for the end of that walk.
  virtual bool walkingTree() const = 0;
  virtual void ScheduleMove(Object& object, Object& newParent) = 0;  // Object::SetParent
  // Called when a component wakes: it gets its Start() before the next fixed step.
  virtual void QueueStart(Component& component) = 0;
  virtual TimedCalls& timedCalls() = 0;  // the timed calls and tasks of every object

  // What the camera and the interface read.
  virtual Input& input() = 0;
  virtual Vec2 ScreenSize() const = 0;  // pixels
  virtual Vec2 WindowSize() const = 0;  // the window's points (Backend::WindowSize)
  virtual Camera* mainCamera() const = 0;
  virtual void SetMainCamera(Camera* camera) = 0;

 protected:
  EngineContext() = default;
  ~EngineContext() = default;
  EngineContext(const EngineContext&) = default;
  EngineContext& operator=(const EngineContext&) = default;
};

}  // namespace quillmoor::platform
