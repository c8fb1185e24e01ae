#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_clock.hpp"
#include "engine/handle.hpp"
#include "engine/task.hpp"
#include "engine/timed_calls.hpp"

namespace quillmoor::platform {

class Object;

// Timed calls and timed tasks, each owned by an object and named on it.
//
// A timed call runs one of the object's operations after a delay, once or repeating at an
// interval. A call scheduled with no delay runs on the next pass, never inside the operation that
// scheduled it. A timed task is a coroutine resumed when its wait is over. Both end with their
// object: nothing of an object that is being destroyed runs again.
class Scheduler final : public TimedCalls {
 public:
  explicit Scheduler(const GameClock& clock) : clock_(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs `call` once, `delaySeconds` from now.
  void Invoke(Object& owner, std::string name, float delaySeconds,
              std::function<void()> call) override;
  // Runs `call` after `delaySeconds`, then every `intervalSeconds` until cancelled.
  void InvokeRepeating(Object& owner, std::string name, float delaySeconds, float intervalSeconds,
                       std::function<void()> call) override;
  void CancelInvoke(const Object& owner,
                    std::string_view name) override;  // every call of that name
  void CancelAllInvokes(const Object& owner);
  bool IsInvoking(const Object& owner, std::string_view name) const override;

  // Starts a task: it runs at once up to its first wait, then resumes on later passes.
  void StartTask(Object& owner, std::string name, Task task) override;
  void StopTask(const Object& owner, std::string_view name) override;  // every task of that name
  void StopAllTasks(const Object& owner);
  bool IsTaskRunning(const Object& owner, std::string_view name) const override;

  // One pass: the timed calls that are due, then the tasks that are due.
  void RunDue();
  // When the next call or task step is due, in game-clock microseconds; none while nothing waits.
  std::optional<std::int64_t> NextDue() const;
  // Drops everything the object owns; called when it is destroyed.
  void ForgetObject(const Object& owner);
  std::size_t size() const { return calls_.size() + tasks_.size(); }  // live entries

  static std::int64_t CurrentTime();  // the time a waiting task measures from

 private:
  struct Call {
    Object* owner;
    std::weak_ptr<LifeToken> alive;
    std::string name;
    std::int64_t due;       // microseconds
    std::int64_t interval;  // microseconds; negative for a call that runs once
    std::uint64_t order;    // scheduling order, to break ties and skip calls made in this pass
    std::function<void()> call;
    bool cancelled = false;
  };
  struct Running {
    Object* owner;
    std::weak_ptr<LifeToken> alive;
    std::string name;
    Task::Handle handle;
    bool stopped = false;
  };

  bool Live(const Object* owner, const std::weak_ptr<LifeToken>& alive) const;
  void Resume(Running& task);
  void Sweep();

  const GameClock& clock_;
  std::vector<std::unique_ptr<Call>> calls_;
  std::vector<std::unique_ptr<Running>> tasks_;
  std::uint64_t nextOrder_ = 0;
  int resumingDepth_ = 0;
  bool inPass_ = false;
};

}  // namespace quillmoor::platform
