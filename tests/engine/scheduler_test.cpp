#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/task.hpp"

namespace quillmoor::platform {
namespace {

constexpr std::int64_t kFrame = 10'000;  // 0.01 s frames: two per fixed step

// Records what its calls and tasks did, with the game time they ran at.
class Recorder : public ComponentOf<Recorder> {
 public:
  std::vector<std::string>* events = nullptr;
  void Note(const std::string& what) {
    events->push_back(what + "@" + std::to_string(engine().clock().now() / 1000));
  }
  Task Steps(int count, float wait) {
    for (int i = 0; i < count; ++i) {
      Note("step" + std::to_string(i));
      co_await WaitSeconds(wait);
    }
    Note("done");
  }
};

class SchedulerTest : public ::testing::Test {
 protected:
  Recorder& Add(const std::string& name) {
    auto& r = engine.CreateObject(name).AddComponent<Recorder>();
    r.events = &events;
    return r;
  }
  void RunFor(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }
  std::vector<std::string> events;  // outlives the engine
  Engine engine;
};

TEST_F(SchedulerTest, CallWithNoDelayRunsOnTheNextPassNotInline) {
  auto& r = Add("a");
  r.Invoke("now", 0.0f, [&] { r.Note("now"); });
  EXPECT_TRUE(events.empty());
  RunFor(1);
  EXPECT_EQ(events, (std::vector<std::string>{"now@10"}));
}

TEST_F(SchedulerTest, CallScheduledFromACallWaitsForTheFollowingPass) {
  auto& r = Add("a");
  r.Invoke("outer", 0.0f, [&] {
    r.Note("outer");
    r.Invoke("inner", 0.0f, [&] { r.Note("inner"); });
  });
  RunFor(1);
  EXPECT_EQ(events, (std::vector<std::string>{"outer@10"}));
  RunFor(1);
  EXPECT_EQ(events, (std::vector<std::string>{"outer@10", "inner@20"}));
}

TEST_F(SchedulerTest, DelayedCallsRunInDueOrderOnce) {
  auto& r = Add("a");
  r.Invoke("late", 0.03f, [&] { r.Note("late"); });
  r.Invoke("early", 0.01f, [&] { r.Note("early"); });
  RunFor(5);
  EXPECT_EQ(events, (std::vector<std::string>{"early@10", "late@30"}));
}

TEST_F(SchedulerTest, RepeatingCallKeepsItsIntervalUntilCancelledByName) {
  auto& r = Add("a");
  r.InvokeRepeating("tick", 0.02f, 0.02f, [&] { r.Note("tick"); });
  r.Invoke("other", 0.05f, [&] { r.Note("other"); });
  RunFor(6);
  EXPECT_TRUE(r.IsInvoking("tick"));
  r.CancelInvoke("tick");
  EXPECT_FALSE(r.IsInvoking("tick"));
  RunFor(4);
  EXPECT_EQ(events, (std::vector<std::string>{"tick@20", "tick@40", "other@50", "tick@60"}));
}

TEST_F(SchedulerTest, RepeatingCallCanCancelItselfWhileRunning) {
  auto& r = Add("a");
  int runs = 0;
  r.InvokeRepeating("tick", 0.0f, 0.01f, [&] {
    if (++runs == 3) r.CancelInvoke("tick");
  });
  RunFor(10);
  EXPECT_EQ(runs, 3);
}

TEST_F(SchedulerTest, TaskRunsToItsFirstWaitAtOnceThenStepsByGameTime) {
  auto& r = Add("a");
  r.StartTask("steps", r.Steps(2, 0.02f));
  EXPECT_EQ(events, (std::vector<std::string>{"step0@0"}));
  EXPECT_TRUE(r.IsTaskRunning("steps"));
  RunFor(4);
  EXPECT_EQ(events, (std::vector<std::string>{"step0@0", "step1@20", "done@40"}));
  EXPECT_FALSE(r.IsTaskRunning("steps"));
}

TEST_F(SchedulerTest, StopTaskByNameLeavesOtherTasksRunning) {
  auto& r = Add("a");
  r.StartTask("one", r.Steps(10, 0.01f));
  r.StartTask("two", r.Steps(2, 0.01f));
  RunFor(1);
  r.StopTask("one");
  RunFor(5);
  EXPECT_FALSE(r.IsTaskRunning("one"));
  EXPECT_EQ(events.back(), "done@20");
  EXPECT_EQ(std::count(events.begin(), events.end(), "step1@10"), 2);
}

TEST_F(SchedulerTest, CallsAndTasksEndWithTheirObject) {
  auto& doomed = Add("doomed");
  auto& other = Add("other");
  doomed.InvokeRepeating("tick", 0.0f, 0.01f, [&] { doomed.Note("tick"); });
  doomed.StartTask("steps", doomed.Steps(100, 0.01f));
  other.Invoke("later", 0.05f, [&] { other.Note("later"); });
  RunFor(1);
  events.clear();
  doomed.object().Destroy();
  // Nothing of an object being destroyed runs again, not even within the frame of the destroy.
  RunFor(10);
  EXPECT_EQ(events, (std::vector<std::string>{"later@50"}));
  EXPECT_EQ(engine.scheduler().size(), 0u);
}

TEST_F(SchedulerTest, TasksOfAChildEndWhenTheParentIsDestroyed) {
  auto& parent = engine.CreateObject("parent");
  auto& child = parent.AddChild("child").AddComponent<Recorder>();
  child.events = &events;
  child.StartTask("steps", child.Steps(100, 0.01f));
  parent.Destroy();
  RunFor(3);
  EXPECT_EQ(events, (std::vector<std::string>{"step0@0"}));
}

// What a still screen waits for: the soonest call or task step still to come, and nothing that
// was cancelled, stopped or has gone with its object.
TEST_F(SchedulerTest, NextDueIsTheSoonestCallOrTaskStepStillToCome) {
  Scheduler& scheduler = engine.scheduler();
  EXPECT_EQ(scheduler.NextDue(), std::nullopt);
  auto& r = Add("a");
  r.InvokeRepeating("tick", 0.5f, 0.25f, [&] { r.Note("tick"); });
  r.StartTask("steps", r.Steps(2, 0.3f));  // its first step runs at once, the next at 0.3 s
  EXPECT_EQ(scheduler.NextDue(), 300'000);
  r.Invoke("soon", 0.1f, [&] { r.Note("soon"); });
  r.Invoke("sooner", 0.05f, [&] { r.Note("sooner"); });
  r.CancelInvoke("sooner");
  EXPECT_EQ(scheduler.NextDue(), 100'000);
  RunFor(10);  // 0.1 s: "soon" has run
  EXPECT_EQ(scheduler.NextDue(), 300'000);
  RunFor(20);  // 0.3 s: the task's last step and end
  EXPECT_EQ(scheduler.NextDue(), 500'000);
  RunFor(30);  // 0.6 s: the repeating call ran once and comes again at 0.75 s
  EXPECT_EQ(scheduler.NextDue(), 750'000);
  auto& other = Add("b");
  other.Invoke("later", 0.05f, [&] { other.Note("later"); });
  other.object().Destroy();
  EXPECT_EQ(scheduler.NextDue(), 750'000);
  r.StopTask("steps");
  r.CancelInvoke("tick");
  EXPECT_EQ(scheduler.NextDue(), std::nullopt);
}

}  // namespace
}  // namespace quillmoor::platform
