#include "engine/scheduler.hpp"

#include <algorithm>

#include "engine/object.hpp"

namespace quillmoor::platform {
namespace {

// The time measured by tasks that are being started or resumed; set around each resume.
std::int64_t gTaskTime = 0;

std::int64_t Micros(float seconds) {
  return GameClock::ToMicros(std::max(0.0f, seconds));
}

}  // namespace

void WaitSeconds::await_suspend(Task::Handle h) const noexcept {
  h.promise().resumeAt = Scheduler::CurrentTime() + GameClock::ToMicros(std::max(0.0f, seconds));
  h.promise().waiting = true;
}

std::int64_t Scheduler::CurrentTime() {
  return gTaskTime;
}

Scheduler::~Scheduler() {
  for (auto& t : tasks_) {
    if (t->handle) t->handle.destroy();
  }
}

void Scheduler::Invoke(Object& owner, std::string name, float delaySeconds,
                       std::function<void()> call) {
  if (owner.destroying()) return;
  calls_.push_back(std::make_unique<Call>(Call{&owner, owner.token(), std::move(name),
                                               clock_.now() + Micros(delaySeconds), -1,
                                               nextOrder_++, std::move(call)}));
}

void Scheduler::InvokeRepeating(Object& owner, std::string name, float delaySeconds,
                                float intervalSeconds, std::function<void()> call) {
  if (owner.destroying()) return;
  // A zero interval would run on every pass; one fixed step is the shortest that makes sense.
  const std::int64_t interval = std::max<std::int64_t>(Micros(intervalSeconds), 1);
  calls_.push_back(std::make_unique<Call>(Call{&owner, owner.token(), std::move(name),
                                               clock_.now() + Micros(delaySeconds), interval,
                                               nextOrder_++, std::move(call)}));
}

void Scheduler::CancelInvoke(const Object& owner, std::string_view name) {
  for (auto& c : calls_) {
    if (c->owner == &owner && c->name == name) c->cancelled = true;
  }
}

void Scheduler::CancelAllInvokes(const Object& owner) {
  for (auto& c : calls_) {
    if (c->owner == &owner) c->cancelled = true;
  }
}

bool Scheduler::IsInvoking(const Object& owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
    return c->owner == &owner && c->name == name && !c->cancelled && Live(c->owner, c->alive);
  });
}

void Scheduler::StartTask(Object& owner, std::string name, Task task) {
  if (owner.destroying() || !task.valid()) return;
  tasks_.push_back(
      std::make_unique<Running>(Running{&owner, owner.token(), std::move(name), task.release()}));
  // Resume through the index: the first step may start further tasks and grow the list.
  Running* started = tasks_.back().get();
  const std::int64_t saved = gTaskTime;
  gTaskTime = clock_.now();
  Resume(*started);
  gTaskTime = saved;
}

void Scheduler::StopTask(const Object& owner, std::string_view name) {
  for (auto& t : tasks_) {
    if (t->owner == &owner && t->name == name) t->stopped = true;
  }
}

void Scheduler::StopAllTasks(const Object& owner) {
  for (auto& t : tasks_) {
    if (t->owner == &owner) t->stopped = true;
  }
}

bool Scheduler::IsTaskRunning(const Object& owner, std::string_view name) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [&](const auto& t) {
    return t->owner == &owner && t->name == name && !t->stopped && t->handle && !t->handle.done() &&
           Live(t->owner, t->alive);
  });
}

bool Scheduler::Live(const Object* owner, const std::weak_ptr<LifeToken>& alive) const {
  return !alive.expired() && !owner->destroying();
}

void Scheduler::Resume(Running& task) {
  if (task.stopped || !task.handle || task.handle.done() || !Live(task.owner, task.alive)) return;
  task.handle.promise().waiting = false;
  ++resumingDepth_;
  task.handle.resume();
  --resumingDepth_;
}

void Scheduler::RunDue() {
  const std::int64_t now = clock_.now();
  inPass_ = true;
  // Calls scheduled during this pass wait for the next one, even with no delay.
  const std::uint64_t passOrder = nextOrder_;
  std::vector<Call*> due;
  for (auto& c : calls_) {
    if (!c->cancelled && c->order < passOrder && c->due <= now) due.push_back(c.get());
  }
  std::stable_sort(due.begin(), due.end(), [](const Call* a, const Call* b) {
    return a->due != b->due ? a->due < b->due : a->order < b->order;
  });
  for (Call* c : due) {
    // A repeating call that fell behind catches up, a bounded number of times per pass.
    for (int runs = 0; runs < 64 && !c->cancelled && c->due <= now; ++runs) {
      if (!Live(c->owner, c->alive)) {
        c->cancelled = true;
        break;
      }
      if (c->interval < 0) {
        c->cancelled = true;
      } else {
        c->due += c->interval;
      }
      auto call = c->call;  // the call may cancel itself, which must not free what runs
      call();
    }
  }

  const std::size_t count = tasks_.size();
  gTaskTime = now;
  for (std::size_t i = 0; i < count; ++i) {
    Running& t = *tasks_[i];
    if (t.handle && !t.handle.done() && t.handle.promise().waiting &&
        t.handle.promise().resumeAt <= now) {
      // Measure the next wait from when this step was due, so waits do not drift with frames.
      gTaskTime = t.handle.promise().resumeAt;
      Resume(t);
      gTaskTime = now;
    }
  }
  inPass_ = false;
  Sweep();
}

std::optional<std::int64_t> Scheduler::NextDue() const {
  std::optional<std::int64_t> next;
  const auto earlier = [&next](std::int64_t due) {
    if (!next || due < *next) next = due;
  };
  for (const auto& c : calls_) {
    if (!c->cancelled && Live(c->owner, c->alive)) earlier(c->due);
  }
  for (const auto& t : tasks_) {
    if (!t->stopped && t->handle && !t->handle.done() && t->handle.promise().waiting &&
        Live(t->owner, t->alive)) {
      earlier(t->handle.promise().resumeAt);
    }
  }
  return next;
}

void Scheduler::ForgetObject(const Object& owner) {
  CancelAllInvokes(owner);
  StopAllTasks(owner);
  Sweep();
}

void Scheduler::Sweep() {
  // Nothing is freed while a call or a task runs: it may be the one being freed.
  if (resumingDepth_ > 0 || inPass_) return;
  std::erase_if(calls_, [](const auto& c) { return c->cancelled || c->alive.expired(); });
  std::erase_if(tasks_, [](const auto& t) {
    const bool over = t->stopped || !t->handle || t->handle.done() || t->alive.expired() ||
                      t->owner->destroying();
    if (over && t->handle) t->handle.destroy();
    return over;
  });
}

}  // namespace quillmoor::platform
