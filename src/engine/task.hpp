#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "base/compat/coroutine.hpp"

namespace quillmoor::platform {

// A timed task: a routine that runs in steps and waits a number of seconds between them.
//
//   Task Door::Blink(int times) {
//     for (int i = 0; i < times; ++i) { Flip(); co_await WaitSeconds(0.1f); }
//   }
//   StartTask("Blink", Blink(3));
//
// Write tasks as member or free functions: a capturing lambda's captures die with the lambda.
class Task {
 public:
  struct promise_type {
    std::int64_t resumeAt = 0;  // game-clock microseconds at which the next step is due
    bool waiting = false;       // suspended on a wait (as opposed to finished)
    Task get_return_object() {
      return Task(compat::coroutine_handle<promise_type>::from_promise(*this));
    }
    compat::suspend_always initial_suspend() noexcept { return {}; }
    compat::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = compat::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle release() { return std::exchange(handle_, {}); }  // the scheduler takes ownership

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Suspends a task for a number of seconds of game time; 0 waits for the next pass of tasks.
struct WaitSeconds {
  float seconds = 0.0f;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;  // defined in scheduler.cpp
  void await_resume() const noexcept {}
};

}  // namespace quillmoor::platform
