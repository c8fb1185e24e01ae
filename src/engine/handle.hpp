#pragma once

#include <memory>

namespace quillmoor::platform {

// Marks that an object still exists; handles watch it through a weak reference.
struct LifeToken {};

// A reference held across frames (a target, a caller to call back, the player). It reads as empty
// once its object has been destroyed, so it can never dangle.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target, const std::shared_ptr<LifeToken>& token) : target_(target), token_(token) {}

  T* get() const { return token_.expired() ? nullptr : target_; }  // null once destroyed
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Handle(); }
  bool operator==(const Handle& other) const { return get() == other.get(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<LifeToken> token_;
};

}  // namespace quillmoor::platform
