#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/task.hpp"

namespace quillmoor::platform {

class Object;

// The timed calls and timed tasks of objects, each named on its object: what a component asks
// for through Component::Invoke and StartTask. The Scheduler does them; components see only this,
// so that the scheduler can know the objects it runs for.
class TimedCalls {
 public:
  // Runs `call` once, `delaySeconds` from now.
  virtual void Invoke(Object& owner, std::string name, float delaySeconds,
                      std::function<void()> call) = 0;
  // Runs `call` after `delaySeconds`, then every `intervalSeconds` until cancelled.
  virtual void InvokeRepeating(Object& owner, std::string name, float delaySeconds,
                               float intervalSeconds, std::function<void()> call) = 0;
  virtual void CancelInvoke(const Object& owner,
                            std::string_view name) = 0;  // every one of that name
  virtual bool IsInvoking(const Object& owner, std::string_view name) const = 0;

  // Starts a task: it runs at once up to its first wait, then resumes on later passes.
  virtual void StartTask(Object& owner, std::string name, Task task) = 0;
  virtual void StopTask(const Object& owner, std::string_view name) = 0;  // every one of that name
  virtual bool IsTaskRunning(const Object& owner, std::string_view name) const = 0;

 protected:
  TimedCalls() = default;
  ~TimedCalls() = default;
  TimedCalls(const TimedCalls&) = default;
  TimedCalls& operator=(const TimedCalls&) = default;
};

}  // namespace quillmoor::platform
