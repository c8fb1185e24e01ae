#include "engine/input.hpp"

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace quillmoor::platform {
namespace {

// Counts what the fixed steps saw, the way the player's controller reads a tap.
class TapCounter : public ComponentOf<TapCounter> {
 public:
  int touchesBegun = 0;
  int clicks = 0;
  int steps = 0;
  Vec2 last;
  void FixedUpdate() override {
    ++steps;
    for (const Touch& t : engine().input().touches()) {
      if (t.phase == TouchPhase::Began) {
        ++touchesBegun;
        last = t.position;
        break;
      }
    }
    if (engine().input().mouseButtonDown()) {
      ++clicks;
      last = engine().input().mousePosition();
    }
  }
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    counter = &engine.CreateObject("counter").AddComponent<TapCounter>();
    engine.Frame(GameClock::kFixedStepMicros);  // starts the counter
  }
  void Frame(std::int64_t micros) { engine.Frame(micros); }
  Engine engine;
  TapCounter* counter = nullptr;
};

TEST_F(InputTest, TapBeginningInAFrameWithNoFixedStepReachesTheNextStep) {
  const int steps = counter->steps;
  engine.input().PushTouchDown(0, {10, 20});
  Frame(5'000);  // too short for a fixed step
  engine.input().PushTouchUp(0, {10, 20});
  Frame(5'000);
  EXPECT_EQ(counter->steps, steps);
  EXPECT_EQ(counter->touchesBegun, 0);
  Frame(10'000);
  EXPECT_EQ(counter->touchesBegun, 1);
  EXPECT_EQ(counter->last, (Vec2{10, 20}));
  Frame(20'000);  // the release is seen in the following step, the touch is gone after it
  Frame(20'000);
  EXPECT_EQ(counter->touchesBegun, 1);
  EXPECT_TRUE(engine.input().touches().empty());
}

TEST_F(InputTest, HeldFingerBeginsOnlyOnce) {
  engine.input().PushTouchDown(3, {1, 1});
  for (int i = 0; i < 5; ++i) Frame(20'000);
  EXPECT_EQ(counter->touchesBegun, 1);
  ASSERT_EQ(engine.input().touches().size(), 1u);
  EXPECT_EQ(engine.input().touches()[0].phase, TouchPhase::Stationary);
  engine.input().PushTouchMove(3, {4, 4});
  Frame(20'000);
  EXPECT_EQ(engine.input().touches()[0].phase, TouchPhase::Moved);
}

TEST_F(InputTest, TwoQuickTapsBetweenStepsAreBothSeenInOrder) {
  engine.input().PushTouchDown(0, {1, 1});
  engine.input().PushTouchUp(0, {1, 1});
  engine.input().PushTouchDown(0, {2, 2});
  engine.input().PushTouchUp(0, {2, 2});
  for (int i = 0; i < 4; ++i) Frame(20'000);
  EXPECT_EQ(counter->touchesBegun, 2);
  EXPECT_EQ(counter->last, (Vec2{2, 2}));
}

TEST_F(InputTest, ClickIsLatchedAndUsesThePositionItWentDownAt) {
  engine.input().PushMouseDown({7, 8});
  engine.input().PushMouseMove({50, 50});
  engine.input().PushMouseUp({50, 50});
  Frame(1'000);
  EXPECT_EQ(counter->clicks, 0);
  Frame(19'000);
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(counter->last, (Vec2{7, 8}));
  EXPECT_TRUE(engine.input().mouseButton());
  Frame(20'000);
  EXPECT_TRUE(engine.input().mouseButtonUp());
  EXPECT_FALSE(engine.input().mouseButton());
  EXPECT_EQ(counter->clicks, 1);
}

// A canvas with one button over the screen's top left quarter, and a scene to go to.
class InterfaceInputTest : public InputTest {
 protected:
  void SetUp() override {
    engine.RegisterScene("next", [this](Object& root) {
      counter = &root.AddChild("counter").AddComponent<TapCounter>();
    });
    Object& canvas = engine.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    Object& button = canvas.AddChild("Button");
    button.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {0, 0}, {640, 360});
    button.AddComponent<Button>().onClick = [this] { ++clicks; };
    InputTest::SetUp();
  }
  int clicks = 0;
};

TEST_F(InterfaceInputTest, AQuickClickOnAButtonIsNoTapForTheSteps) {
  // Pressed and released in one frame that has no step: the button clicks at once, and the
  // latched press must not reach the steps after it.
  engine.input().PushMouseDown({100, 100});
  engine.input().PushMouseUp({100, 100});
  Frame(0);
  EXPECT_EQ(clicks, 1);
  engine.input().PushTouchDown(0, {200, 100});
  engine.input().PushTouchUp(0, {200, 100});
  Frame(0);
  EXPECT_EQ(clicks, 2);
  for (int i = 0; i < 4; ++i) Frame(20'000);
  EXPECT_EQ(counter->clicks, 0);
  EXPECT_EQ(counter->touchesBegun, 0);
  EXPECT_FALSE(engine.input().mouseButton());
  EXPECT_TRUE(engine.input().touches().empty());
}

TEST_F(InterfaceInputTest, APressBesideTheButtonsStillReachesTheSteps) {
  engine.input().PushMouseDown({1000, 600});
  engine.input().PushMouseUp({1000, 600});
  Frame(0);
  // Held on the button and released elsewhere: no click, and still the interface's.
  engine.input().PushTouchDown(0, {100, 100});
  engine.input().PushTouchUp(0, {1000, 600});
  Frame(0);
  for (int i = 0; i < 4; ++i) Frame(20'000);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(counter->last, (Vec2{1000, 600}));
  EXPECT_EQ(counter->touchesBegun, 0);
}

TEST_F(InterfaceInputTest, ASceneChangeDropsWhatIsLatched) {
  engine.input().PushTouchDown(0, {1000, 600});
  engine.input().PushMouseDown({900, 500});
  engine.LoadScene("next");
  Frame(0);  // no step saw them before the scene changed
  engine.input().PushTouchUp(0, {1000, 600});
  engine.input().PushMouseUp({900, 500});
  for (int i = 0; i < 4; ++i) Frame(20'000);
  EXPECT_EQ(counter->touchesBegun, 0);
  EXPECT_EQ(counter->clicks, 0);
  EXPECT_FALSE(engine.input().mouseButtonUp());
}

}  // namespace
}  // namespace quillmoor::platform
