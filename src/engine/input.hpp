#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "base/math.hpp"

namespace quillmoor::platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as a fixed step sees it; position in screen pixels, origin top left.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
};

// A press or release of the primary pointer (first finger or mouse button), for the interface.
struct PointerEvent {
  bool down = true;
  Vec2 position;
  std::uint64_t serial = 0;  // the raw event it stands for, so that a press can be consumed
};

// One raw event as a backend or a test pushed it: what a recording of the play keeps.
struct RawInput {
  enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseUp, MouseMove };
  Kind kind = Kind::TouchDown;
  int fingerId = 0;  // 0 for the mouse
  Vec2 position;     // screen pixels, origin top left
};

// Touches and the primary mouse button, as the fixed step sees them.
//
// Backends push raw events as they arrive. Each fixed step takes the events that came since the
// previous one. Taps are latched until a fixed step reads them, so a fast frame rate cannot drop
// one: a touch or click that begins in a frame with no fixed step due waits for the next step, and
// one that begins and ends between two steps is seen beginning in one step and ending in the next.
class Input {
 public:
  // Raw events, from a backend or from a test.
  void PushTouchDown(int fingerId, Vec2 position);
  void PushTouchMove(int fingerId, Vec2 position);
  void PushTouchUp(int fingerId, Vec2 position, bool cancelled = false);
  void PushMouseDown(Vec2 position);
  void PushMouseUp(Vec2 position);
  void PushMouseMove(Vec2 position);

  // What the current fixed step sees.
  const std::vector<Touch>& touches() const { return touches_; }  // in the order they began
  bool mouseButtonDown() const { return mouseDown_; }  // the button went down in this step
  bool mouseButton() const { return mouseHeld_; }      // the button is held
  bool mouseButtonUp() const { return mouseUp_; }      // the button went up in this step
  Vec2 mousePosition() const { return mousePosition_; }

  // This frame's presses and releases, taken by the engine for the interface's buttons.
  std::vector<PointerEvent> TakePointerEvents();
  // A press that an interface element took: the fixed steps never see it, nor its release.
  void Consume(const PointerEvent& press);

  // Called by the engine around each fixed step.
  void BeginFixedStep();
  std::size_t pendingEvents() const { return events_.size(); }
  // Forgets every touch and every event still latched: a scene change starts with none, so
  // nothing meant for the old scene reaches the new one. The raw events kept are forgotten too:
  // for the game they never came.
  void Clear();

  // Keeps every raw event pushed from now on (a recording of the play), until taken.
  void KeepRaw(bool keep);
  std::vector<RawInput> TakeRaw();  // the raw events pushed since the last take, in order
  // Pushes a raw event as it was kept.
  void Push(const RawInput& raw);

 private:
  using Kind = RawInput::Kind;
  struct Event {
    Kind kind;
    int fingerId;
    Vec2 position;
    std::uint64_t serial = 0;
  };
  void Push(Kind kind, int fingerId, Vec2 position, bool forInterface, bool down);
  Touch* Find(int fingerId);
  bool Apply(const Event& e);  // false when the event must wait for the next step

  std::deque<Event> events_;
  std::vector<RawInput> raw_;
  bool keepRaw_ = false;
  std::uint64_t nextSerial_ = 1;
  std::vector<PointerEvent> pointer_;
  std::vector<Touch> touches_;
  bool mouseDown_ = false;
  bool mouseHeld_ = false;
  bool mouseUp_ = false;
  Vec2 mousePosition_;
};

}  // namespace quillmoor::platform
