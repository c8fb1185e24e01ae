#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/handle.hpp"
#include "engine/task.hpp"

namespace quillmoor::platform {

class Object;
class Engine;
class EngineContext;

// A part attached to an object: the game's behaviours and the engine's renderers are components.
//
// Lifecycle, in order:
//   Awake()        once, when the component is added to an object active in the hierarchy, or
//                  when its object first becomes active; copies made from a template awake too.
//   Start()        once, before the first fixed step after it awoke.
//   FixedUpdate()  on every fixed step (0.02 s) while its object is active in the hierarchy.
//   OnDestroy()    once, when its object is destroyed at the end of a frame or with its scene.
// Its timed calls and tasks end with its object.
class Component {
 public:
  Component() = default;
  Component(const Component&) : Component() {}  // a copy starts detached and unstarted
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void OnDestroy() {}
  // True while a fixed step now would change nothing that is shown (a camera standing on its
  // goal, a fade that has ended). While every active component says so and nothing else is due,
  // the screen is still: the window waits for an event or a timed call instead of drawing. A
  // class with a fixed step of its own is taken to move unless it says otherwise.
  virtual bool AtRest() const { return !HasFixedStep(); }
  // Whether the class has a fixed step of its own; ComponentOf tells, true for any other class.
  virtual bool HasFixedStep() const { return true; }
  // A fresh copy of this component for a copy of its object (templates).
  virtual std::unique_ptr<Component> Clone() const = 0;

  Object& object() const { return *object_; }           // the object it belongs to
  Engine& engine() const;                               // the engine running its object
  EngineContext& context() const { return *context_; }  // what the engine's own parts ask of it
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

  // Timed calls of this component's object, by name.
  void Invoke(std::string name, float delaySeconds, std::function<void()> call);
  void InvokeRepeating(std::string name, float delaySeconds, float intervalSeconds,
                       std::function<void()> call);
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;
  // Timed tasks of this component's object, by name.
  void StartTask(std::string name, Task task);
  void StopTask(std::string_view name);
  bool IsTaskRunning(std::string_view name) const;

 private:
  friend class Object;
  friend class Engine;
  Object* object_ = nullptr;
  EngineContext* context_ = nullptr;  // its object's, set with object_
  bool awoken_ = false;
  bool started_ = false;
};

// Gives a component its Clone() by copy construction: `class Chest : public ComponentOf<Chest>`,
// or below another component, `class Boss : public ComponentOf<Boss, Monster>`, so that a copy
// of a template is always of the template's own class. Object::AddComponent refuses, when it
// compiles, a class whose Clone() would copy only a base of it.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  using ClonedAs = Derived;  // what Clone() makes, for AddComponent's check
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  // The class, or a base between it and Component, writes FixedUpdate().
  bool HasFixedStep() const override {
    return !std::is_same_v<decltype(&Derived::FixedUpdate), void (Component::*)()>;
  }
};

namespace detail {
template <class Member>
struct ClassOf;
template <class R, class C>
struct ClassOf<R (C::*)() const> {
  using type = C;
};
template <class Owner, class T>
constexpr bool ClonesAs() {
  if constexpr (std::is_same_v<Owner, T>) {
    return true;  // T writes its own Clone()
  } else if constexpr (requires { typename Owner::ClonedAs; }) {
    return std::is_same_v<typename Owner::ClonedAs, T>;
  } else {
    return false;
  }
}
}  // namespace detail

// True when T's Clone() makes a T, not a copy of one of its bases.
template <class T>
concept ClonesItself = detail::ClonesAs<typename detail::ClassOf<decltype(&T::Clone)>::type, T>();

}  // namespace quillmoor::platform
