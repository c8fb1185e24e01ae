#include "engine/input.hpp"

#include <algorithm>
#include <utility>

namespace quillmoor::platform {

void Input::Push(Kind kind, int fingerId, Vec2 position, bool forInterface, bool down) {
  if (keepRaw_) raw_.push_back({kind, fingerId, position});
  const std::uint64_t serial = nextSerial_++;
  if (forInterface) pointer_.push_back({down, position, serial});
  events_.push_back({kind, fingerId, position, serial});
}

void Input::PushTouchDown(int fingerId, Vec2 position) {
  Push(Kind::TouchDown, fingerId, position, true, true);
}
void Input::PushTouchMove(int fingerId, Vec2 position) {
  Push(Kind::TouchMove, fingerId, position, false, false);
}
void Input::PushTouchUp(int fingerId, Vec2 position, bool cancelled) {
  Push(cancelled ? Kind::TouchCancel : Kind::TouchUp, fingerId, position, !cancelled, false);
}
void Input::PushMouseDown(Vec2 position) {
  Push(Kind::MouseDown, 0, position, true, true);
}
void Input::PushMouseUp(Vec2 position) {
  Push(Kind::MouseUp, 0, position, true, false);
}
void Input::PushMouseMove(Vec2 position) {
  Push(Kind::MouseMove, 0, position, false, false);
}

void Input::Push(const RawInput& raw) {
  switch (raw.kind) {
    case Kind::TouchDown:
      PushTouchDown(raw.fingerId, raw.position);
      return;
    case Kind::TouchMove:
      PushTouchMove(raw.fingerId, raw.position);
      return;
    case Kind::TouchUp:
    case Kind::TouchCancel:
      PushTouchUp(raw.fingerId, raw.position, raw.kind == Kind::TouchCancel);
      return;
    case Kind::MouseDown:
      PushMouseDown(raw.position);
      return;
    case Kind::MouseUp:
      PushMouseUp(raw.position);
      return;
    case Kind::MouseMove:
      PushMouseMove(raw.position);
      return;
  }
}

void Input::KeepRaw(bool keep) {
  keepRaw_ = keep;
  if (!keep) raw_.clear();
}

std::vector<RawInput> Input::TakeRaw() {
  return std::exchange(raw_, {});
}

std::vector<PointerEvent> Input::TakePointerEvents() {
  return std::exchange(pointer_, {});
}

void Input::Consume(const PointerEvent& press) {
  // Still latched: it goes. Its release and moves then find no press to end, and are ignored
  // as those of a finger or button never seen going down.
  auto it = std::find_if(events_.begin(), events_.end(),
                         [&](const Event& e) { return e.serial == press.serial; });
  if (it != events_.end() && (it->kind == Kind::TouchDown || it->kind == Kind::MouseDown)) {
    events_.erase(it);
  }
}

Touch* Input::Find(int fingerId) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [fingerId](const Touch& t) { return t.fingerId == fingerId; });
  return it == touches_.end() ? nullptr : &*it;
}

void Input::BeginFixedStep() {
  // What ended in the previous step is gone; what began or moved is now still.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  mouseDown_ = false;
  mouseUp_ = false;
  while (!events_.empty() && Apply(events_.front())) events_.pop_front();
}

// Applies one event to this step's view. An event that would hide something this step already
// shows (a touch that began and ended, a click pressed and released) stops the queue: it and
// everything after it wait for the next step, so each step sees events in their real order.
bool Input::Apply(const Event& e) {
  switch (e.kind) {
    case Kind::TouchDown: {
      if (Touch* t = Find(e.fingerId)) {
        if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
        t->position = e.position;  // a down without its up: keep the finger
        return true;
      }
      touches_.push_back({e.fingerId, TouchPhase::Began, e.position});
      return true;
    }
    case Kind::TouchMove: {
      Touch* t = Find(e.fingerId);
      if (!t) return true;  // a move of a finger we never saw go down
      // A step shows a new touch where it began; its moves wait for the next step.
      if (t->phase != TouchPhase::Stationary && t->phase != TouchPhase::Moved) return false;
      t->position = e.position;
      t->phase = TouchPhase::Moved;
      return true;
    }
    case Kind::TouchUp:
    case Kind::TouchCancel: {
      Touch* t = Find(e.fingerId);
      if (!t) return true;
      if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended ||
          t->phase == TouchPhase::Canceled) {
        return false;
      }
      t->position = e.position;
      t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    }
    case Kind::MouseDown:
      if (mouseDown_ || mouseUp_) return false;
      mouseDown_ = true;
      mouseHeld_ = true;
      mousePosition_ = e.position;
      return true;
    case Kind::MouseUp:
      if (mouseDown_ || mouseUp_) return false;
      if (!mouseHeld_) return true;
      mouseUp_ = true;
      mouseHeld_ = false;
      mousePosition_ = e.position;
      return true;
    case Kind::MouseMove:
      if (mouseDown_ || mouseUp_) return false;
      mousePosition_ = e.position;
      return true;
  }
  return true;
}

void Input::Clear() {
  events_.clear();
  raw_.clear();
  pointer_.clear();
  touches_.clear();
  mouseDown_ = mouseHeld_ = mouseUp_ = false;
}

}  // namespace quillmoor::platform
