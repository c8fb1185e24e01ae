// A still screen: the frame that would draw what the screen shows draws nothing, and the window
// then sleeps until an event or the next timed call, without losing a tap or game time.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "platform/backends.hpp"
#include "scenes/scene_chain.hpp"
#include "support/recording_backend.hpp"
#include "ui/main_menu_script.hpp"
#include "ui/screen_fade.hpp"

namespace quillmoor {
namespace {

using platform::Engine;
using platform::Vec2;

constexpr std::int64_t kFrameMicros = 16'667;

// A screen that counts the pictures it shows.
class CountingScreen : public testing::RecordingRenderer {
 public:
  int presents = 0;
  void Present() override { ++presents; }
};

// A window in virtual time. Frames last 1/60 s; a still wait "sleeps" until the next event the
// test queued, or for the time the engine asked (half a second when it asked none, as the real
// window's longest wait), and that time goes into the next frame's step, as a real sleep's would.
class SleepingBackend : public platform::Backend {
 public:
  CountingScreen screen;
  std::vector<std::optional<std::int64_t>> waits;  // what each still wait was asked
  std::int64_t slept = 0;                          // microseconds slept in all

  // A finger pressing `at` in one frame and lifting in the next, arriving while the game sleeps.
  void QueueTap(Vec2 at) {
    queue_.push_back({true, at});
    queue_.push_back({false, at});
  }

  void WaitStill(std::optional<std::int64_t> micros) override {
    waits.push_back(micros);
    if (!queue_.empty()) return;  // the event wakes it at once
    const std::int64_t sleep = micros.value_or(500'000);
    pendingSleep_ += sleep;
    slept += sleep;
  }
  bool PumpEvents(platform::Input& input) override {
    if (queue_.empty()) return true;
    const auto [down, at] = queue_.front();
    queue_.pop_front();
    if (down) {
      input.PushTouchDown(1, at);
    } else {
      input.PushTouchUp(1, at);
    }
    return true;
  }
  std::int64_t NextFrameMicros() override { return kFrameMicros + std::exchange(pendingSleep_, 0); }
  platform::Renderer& renderer() override { return screen; }
  Vec2 ScreenSize() const override { return screen.size; }
  bool headless() const override { return false; }

 private:
  std::deque<std::pair<bool, Vec2>> queue_;
  std::int64_t pendingSleep_ = 0;
};

Vec2 Middle(Engine& engine, const char* name) {
  platform::Button* button = platform::Ui::FindButton(engine.SceneRoot(), name);
  if (button == nullptr) return {-1, -1};
  const platform::Rect r = button->object().GetComponent<platform::RectTransform>()->ScreenRect();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

class StillScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameScenes(engine);
    engine.LoadSceneNow(SceneNames::kStartup2);
  }
  // Plays frames until the screen is still; false when it never is within `limit` frames.
  bool UntilStill(int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      engine.RunFrame();
      if (engine.still()) return true;
    }
    return false;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
  // A tap on a shown button that arrives while the screen sleeps, and the two frames it takes.
  void TapWhileAsleep(const char* name) {
    const Vec2 at = Middle(engine, name);
    ASSERT_GE(at.x, 0.0f) << name << " is not shown";
    backend.QueueTap(at);
    Frames(2);
  }
  void OpenLevel() {
    ASSERT_TRUE(UntilStill());
    TapWhileAsleep("Play");
    Frames(30);
    ASSERT_EQ(engine.ActiveSceneName(), SceneNames::kLevel);
  }

  SleepingBackend backend;
  Engine engine{&backend};
};

TEST_F(StillScreenTest, AStillMainMenuDrawsNothingAndSleepsUntilATapWhichItTakes) {
  ASSERT_TRUE(UntilStill());
  EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kMainMenu);
  const int presents = backend.screen.presents;
  const double time = engine.clock().seconds();
  Frames(20);
  EXPECT_TRUE(engine.still());
  EXPECT_EQ(backend.screen.presents, presents);
  // Nothing was due: each frame slept as long as the window lets it, and the clock kept up.
  ASSERT_GE(backend.waits.size(), 20u);
  EXPECT_EQ(backend.waits.back(), std::nullopt);
  EXPECT_NEAR(engine.clock().seconds() - time, 20 * (0.5 + kFrameMicros / 1e6), 1e-3);

  const bool music = GameControl::Record().isMusicOn;
  TapWhileAsleep("Music");
  EXPECT_EQ(GameControl::Record().isMusicOn, !music);
  EXPECT_GT(backend.screen.presents, presents);  // the switch is drawn as it now stands
  EXPECT_TRUE(UntilStill(10));
}

TEST_F(StillScreenTest, ATimedCallWakesTheStillScreenAtItsTime) {
  ASSERT_TRUE(UntilStill());
  auto* menu = engine.FindFirst<MainMenuScript>();
  ASSERT_NE(menu, nullptr);
  // Without online services, "Sign in" shows a note for a few seconds.
  TapWhileAsleep("SignIn");
  ASSERT_TRUE(menu->unavailableNote->activeSelf());
  const double shownAt = engine.clock().seconds();
  ASSERT_TRUE(UntilStill(10));
  const auto wait = engine.StillWaitMicros();
  ASSERT_TRUE(wait.has_value());
  EXPECT_LE(*wait, platform::GameClock::ToMicros(MainMenuScript::kNoteSeconds));
  int frames = 0;
  while (menu->unavailableNote->activeSelf() && frames < 100) {
    engine.RunFrame();
    ++frames;
  }
  // The sleep ended as the note was due to go, and it went on time: a few frames, not 180.
  EXPECT_FALSE(menu->unavailableNote->activeSelf());
  EXPECT_LT(frames, 10);
  EXPECT_NEAR(engine.clock().seconds() - shownAt, MainMenuScript::kNoteSeconds, 0.05);
}

TEST_F(StillScreenTest, ThePauseMenuIsStillAndItsResumeIsTakenAfterALongSleep) {
  OpenLevel();
  // A level in play always has something stepping.
  Frames(60);
  EXPECT_FALSE(engine.still());
  TapWhileAsleep("Pause");
  ASSERT_TRUE(engine.paused());
  ASSERT_TRUE(UntilStill(10));
  const double time = engine.clock().seconds();
  const int presents = backend.screen.presents;
  Frames(100);                                    // fifty seconds asleep
  EXPECT_EQ(backend.waits.back(), std::nullopt);  // paused: no timed call is waited for
  EXPECT_EQ(backend.screen.presents, presents);
  EXPECT_EQ(engine.clock().seconds(), time);
  TapWhileAsleep("Resume");
  EXPECT_FALSE(engine.paused());
  EXPECT_GT(backend.screen.presents, presents);
  Frames(10);
  EXPECT_FALSE(engine.still());
  EXPECT_GT(engine.clock().seconds(), time);
}

TEST_F(StillScreenTest, ThePictureChangedBetweenFramesIsDrawnThoughNothingKnownMoved) {
  ASSERT_TRUE(UntilStill());
  auto* menu = engine.FindFirst<MainMenuScript>();
  ASSERT_NE(menu, nullptr);
  auto* caption = menu->signInButton->child(0)->GetComponent<platform::Label>();
  caption->text = "Somewhere else";
  const int presents = backend.screen.presents;
  engine.RunFrame();
  EXPECT_FALSE(engine.still());
  EXPECT_EQ(backend.screen.presents, presents + 1);
  bool drawn = false;
  for (const auto& text : backend.screen.texts) drawn = drawn || text.text == "Somewhere else";
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(UntilStill(10));
}

// Small scenes of one thing that moves, on the headless screen: not still while it moves, still
// once it has stopped.
class StillUntilItStopsTest : public ::testing::Test {
 protected:
  int FramesUntilStill(int limit) {
    for (int i = 1; i <= limit; ++i) {
      engine.Frame(kFrameMicros);
      if (engine.still()) return i;
    }
    return -1;
  }
  testing::RecordingBackend backend;
  Engine engine{&backend};
};

// Moves its object a little at every step, for ever.
class Drifter : public platform::ComponentOf<Drifter> {
 public:
  void FixedUpdate() override { object().transform.position.x += 0.01f; }
};

TEST_F(StillUntilItStopsTest, AFadeIsStillOnceItHasCleared) {
  platform::Object& veil = engine.CreateObject("Veil");
  veil.AddComponent<platform::Canvas>();
  veil.AddComponent<platform::RectTransform>();
  veil.AddComponent<platform::UiImage>();
  veil.AddComponent<ScreenFade>();
  // 1 to 0 in 0.15 s: eight steps, some ten frames.
  const int frames = FramesUntilStill(60);
  EXPECT_GE(frames, 9);
  EXPECT_LE(frames, 14);
}

TEST_F(StillUntilItStopsTest, ACameraIsStillOnceItStandsOverWhatItFollows) {
  platform::Object& cameraObject = engine.CreateObject("Camera");
  auto& camera = cameraObject.AddComponent<platform::Camera>();
  platform::Object& hero = engine.CreateObject("Hero");
  camera.minPixelsPerUnit = 100.0f;  // zoomed in on a wide level: the camera follows
  camera.Frame({-50, -5, 100, 10});
  camera.follow = hero.handle();
  hero.transform.position = {30, 0, 0};
  const int frames = FramesUntilStill(600);
  EXPECT_GT(frames, 10);  // it glided
  EXPECT_EQ(cameraObject.transform.position.x, camera.FollowGoal().x);
}

TEST_F(StillUntilItStopsTest, AComponentThatStepsIsNeverTakenAsStill) {
  engine.CreateObject("Drifting").AddComponent<Drifter>();
  EXPECT_EQ(FramesUntilStill(120), -1);
}

TEST(HeadlessStillScreenTest, TheHeadlessClockKeepsItsSixtiethsWhileStill) {
  auto backend = platform::CreateHeadlessBackend({320, 200, "still"});
  ASSERT_NE(backend, nullptr);
  Engine engine(backend.get());
  engine.CreateObject("Nothing");
  for (int i = 0; i < 120; ++i) engine.RunFrame();
  EXPECT_TRUE(engine.still());
  EXPECT_EQ(engine.clock().now(), 2'000'000);
}

}  // namespace
}  // namespace quillmoor
