#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/math.hpp"
#include "engine/component.hpp"
#include "engine/engine_context.hpp"
#include "engine/handle.hpp"

namespace quillmoor::platform {

class Engine;

// Where an object stands, relative to its parent: position in world units (z is depth, smaller in
// front), rotation in degrees about the screen axis (counter-clockwise), scale.
struct Transform {
  Vec3 position;
  float rotation = 0.0f;
  Vec2 scale{1.0f, 1.0f};
};

// A named node of the scene tree. It owns its children (in order) and its components; nothing
// else owns an object. Destroying is deferred to the end of the frame.
class Object {
 public:
  Object(EngineContext& context, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }  // rename
  Engine& engine() const { return context_->engine(); }
  EngineContext& context() const { return *context_; }  // what the engine's own parts ask of it

  Transform transform;                // local to the parent
  Vec3 WorldPosition() const;         // position in the world, through every parent
  void SetWorldPosition(Vec3 world);  // moves it so that its world position is `world`
  Vec2 WorldScale() const;            // scale through every parent

  // Tree.
  Object* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  Object* child(std::size_t index) const;            // by position; null when out of range
  Object& AddChild(std::string name);                // a new empty child at the end
  Object* FindChild(const std::string& name) const;  // first direct child of that name
  // Moves this object under `newParent` at the end of its children, keeping its local transform.
  // While the engine walks the tree (a fixed step, a button's click), the move waits for the
  // end of that walk, so that no object is skipped or visited twice.
  void SetParent(Object& newParent);
  std::size_t siblingIndex() const;  // position among the parent's children

  // Activity: an object runs and draws only while it and all its parents are active.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;  // first component of that kind, or null
  template <class T>
  T* GetComponentInChildren() const;  // this object first, then its subtree in tree order
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Lifetime.
  void Destroy();  // removed with its subtree at the end of the frame
  bool destroying() const { return destroying_; }  // Destroy() was asked, here or on a parent
  Handle<Object> handle() { return Handle<Object>(this, token_); }
  template <class T>
  Handle<T> HandleTo(T* component) {
    return Handle<T>(component, token_);
  }
  const std::shared_ptr<LifeToken>& token() const { return token_; }

  // A copy of this object's whole tree, with copies of its components, under `parent`.
  Object& CopyTo(Object& parent) const;

 private:
  friend class Engine;
  Component& Attach(std::unique_ptr<Component> component);
  void AwakeIfActive();  // wakes the components of the active part of this subtree
  std::unique_ptr<Object> Detach();

  EngineContext* context_;
  std::string name_;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
  bool active_ = true;
  bool destroying_ = false;
};

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  static_assert(ClonesItself<T>,
                "its Clone() would copy only a base of it: derive from ComponentOf<T, Base>");
  return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* found = dynamic_cast<T*>(c.get())) return found;
  }
  return nullptr;
}

template <class T>
T* Object::GetComponentInChildren() const {
  if (auto* found = GetComponent<T>()) return found;
  for (const auto& c : children_) {
    if (auto* found = c->GetComponentInChildren<T>()) return found;
  }
  return nullptr;
}

}  // namespace quillmoor::platform
