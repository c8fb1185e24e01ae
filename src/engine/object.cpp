/*
 * Keeps the scene tree: world placement, parenting, activity, waking of components and copying.
 * Parents own their children through children_ while parent_ is a plain back pointer, so the two
 * must change together. World values are not stored but worked out by walking up parent_.
 * Components are woken by Attach or AwakeIfActive, which set awoken_ before Awake() and queue the
 * start through the context after it. Destruction, and moves asked for during a tree walk, are
 * handed to the context.
 */
#include "engine/object.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillmoor::platform {
namespace {

// Turns x and y counter-clockwise and leaves depth alone: (1, 0) turned by 90 degrees gives about
// (0, 1).
Vec3 Rotate(Vec3 v, float degrees) {
  if (degrees == 0.0f) return v;
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

Object::Object(EngineContext& context, std::string name)
    : context_(&context), name_(std::move(name)) {}

Object::~Object() {
  // Children go first, the way they were built: last built, first gone.
  while (!children_.empty()) children_.pop_back();
  // Done in the body, while every member of the object still exists for the components'
  // destructors to read.
  components_.clear();
}

// Scales the local offset, turns it by the summed rotation of all ancestors, then adds the
// parent's world position, found by recursion. Under a parent at (10, 0) with scale 2 and rotation
// 90, a local (1, 0) becomes (2, 0), then (0, 2), and ends at (10, 2).
Vec3 Object::WorldPosition() const {
  if (!parent_) return transform.position;
  const Vec2 scale = parent_->WorldScale();
  Vec3 local{transform.position.x * scale.x, transform.position.y * scale.y, transform.position.z};
  float rotation = 0.0f;
  for (const Object* p = parent_; p; p = p->parent_) rotation += p->transform.rotation;
  return parent_->WorldPosition() + Rotate(local, rotation);
}

// Undoes WorldPosition in reverse order: subtract the parent's position, turn back, then divide by
// the scale.
void Object::SetWorldPosition(Vec3 world) {
  if (!parent_) {
    transform.position = world;
    return;
  }
  float rotation = 0.0f;
  for (const Object* p = parent_; p; p = p->parent_) rotation += p->transform.rotation;
  Vec3 local = Rotate(world - parent_->WorldPosition(), -rotation);
  const Vec2 scale = parent_->WorldScale();
  // An axis scaled to zero has no inverse, so its offset stays undivided instead of becoming
  // infinite or NaN.
  if (scale.x != 0.0f) local.x /= scale.x;
  if (scale.y != 0.0f) local.y /= scale.y;
  transform.position = local;
}

Vec2 Object::WorldScale() const {
  Vec2 scale = transform.scale;
  for (const Object* p = parent_; p; p = p->parent_) {
    scale.x *= p->transform.scale.x;
    scale.y *= p->transform.scale.y;
  }
  return scale;
}

Object* Object::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

Object& Object::AddChild(std::string name) {
  auto child = std::make_unique<Object>(*context_, std::move(name));
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

Object* Object::FindChild(const std::string& name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

std::unique_ptr<Object> Object::Detach() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& c) { return c.get() == this; });
  if (it == siblings.end()) return nullptr;
  // Moved out before the erase, which would otherwise destroy this object inside its own method.
  std::unique_ptr<Object> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void Object::SetParent(Object& newParent) {
  if (context_->walkingTree()) {
    context_->ScheduleMove(*this, newParent);
    return;
  }
  if (&newParent == parent_ || &newParent == this) return;
  for (const Object* p = &newParent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  auto self = Detach();
  // A root has no parent to give up its ownership, so it stays where it is.
  if (!self) return;
  parent_ = &newParent;
  newParent.children_.push_back(std::move(self));
  // The new place may be active where the old one was not; components already awake are skipped.
  AwakeIfActive();
}

std::size_t Object::siblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

void Object::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  if (active) AwakeIfActive();
}

Component& Object::Attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  component->context_ = context_;
  components_.push_back(std::move(component));
  Component& added = *components_.back();
  if (activeInHierarchy() && !destroying_) {
    added.awoken_ = true;
    added.Awake();
    // Awake() may have asked for destruction, in which case no start is queued.
    if (!destroying_) context_->QueueStart(added);
  }
  return added;
}

void Object::AwakeIfActive() {
  if (!activeInHierarchy() || destroying_) return;
  // Awake() may add components or children: walk by index.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.awoken_) continue;
    // Set before the call, so that a nested AwakeIfActive, reached from inside Awake(), does not
    // wake the component twice.
    c.awoken_ = true;
    c.Awake();
    if (destroying_) return;
    context_->QueueStart(c);
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i]->active_) children_[i]->AwakeIfActive();
  }
}

void Object::Destroy() {
  if (destroying_) return;
  context_->ScheduleDestroy(*this);
}

Object& Object::CopyTo(Object& parent) const {
  Object& copy = parent.AddChild(name_);
  copy.transform = transform;
  copy.active_ = false;  // wake nothing until the whole tree is copied
  for (const auto& c : components_) {
    auto clone = c->Clone();
    clone->object_ = &copy;
    clone->context_ = copy.context_;
    copy.components_.push_back(std::move(clone));
  }
  for (const auto& c : children_) c->CopyTo(copy);
  // Nested copies reach this point under a parent that is still inactive, so they wake nothing;
  // the outermost call wakes the finished tree.
  copy.active_ = active_;
  copy.AwakeIfActive();
  return copy;
}

}  // namespace quillmoor::platform
