/*
 * Drives an engine that has no backend and checks what its components do and in what order. Time
 * passes only when a test calls Frame with a span in microseconds, or FixedStep for a single step.
 * Components write into the fixture's journal, which a test then compares with the expected order.
 * Much of it concerns work that waits: moves asked during a step are applied once its walk is
 * over, destroyed objects and LoadScene wait for the end of the frame, while LoadSceneNow acts at
 * once.
 */
#include "engine/engine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/object.hpp"

namespace quillmoor::platform {
namespace {

// Writes its lifecycle into a shared journal.
class Probe : public ComponentOf<Probe> {
 public:
  // May stay null: Write then does nothing, so a probe without a journal can still count steps.
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  int fixedSteps = 0;
  void Awake() override { Write("awake"); }
  void Start() override { Write("start"); }
  void FixedUpdate() override { ++fixedSteps; }
  void OnDestroy() override { Write("destroy"); }

 private:
  void Write(const std::string& what) {
    if (journal) journal->push_back(tag + ":" + what);
  }
};

class EngineTest : public ::testing::Test {
 protected:
  // Awake runs inside SetActive(true) if the parents are active too. Below an inactive parent it
  // waits until that parent is switched on, and the journal stays empty until then.
  Probe& AddProbe(Object& parent, const std::string& tag) {
    Object& object = parent.AddChild(tag);
    object.SetActive(false);  // wake only once the journal is set
    auto& probe = object.AddComponent<Probe>();
    probe.journal = &journal;
    probe.tag = tag;
    object.SetActive(true);
    return probe;
  }
  std::vector<std::string> journal;  // outlives the engine, whose objects write to it
  Engine engine;
};

TEST_F(EngineTest, LifecycleRunsAwakeAtCreationStartBeforeTheFirstStepThenDestroyAtFrameEnd) {
  auto& p = AddProbe(engine.SceneRoot(), "p");
  EXPECT_EQ(journal, (std::vector<std::string>{"p:awake"}));
  // Exactly one step's worth of time, so Start and one FixedUpdate both fall in this frame.
  engine.Frame(GameClock::kFixedStepMicros);
  EXPECT_EQ(journal, (std::vector<std::string>{"p:awake", "p:start"}));
  EXPECT_EQ(p.fixedSteps, 1);

  Handle<Object> handle = p.object().handle();
  p.object().Destroy();
  EXPECT_TRUE(handle);  // still there until the frame ends
  EXPECT_TRUE(handle->destroying());
  engine.Frame(GameClock::kFixedStepMicros);
  EXPECT_FALSE(handle);
  EXPECT_EQ(journal.back(), "p:destroy");
}

TEST_F(EngineTest, InactiveObjectsWakeWhenActivatedAndDoNotStep) {
  Object& parent = engine.CreateObject("parent");
  parent.SetActive(false);
  auto& p = AddProbe(parent, "p");
  // The probe's own object was switched on by AddProbe; the inactive parent alone holds Awake
  // back.
  EXPECT_FALSE(p.awoken());
  engine.Frame(GameClock::kFixedStepMicros * 3);
  EXPECT_EQ(p.fixedSteps, 0);
  EXPECT_FALSE(p.object().activeInHierarchy());
  parent.SetActive(true);
  EXPECT_TRUE(p.awoken());
  engine.Frame(GameClock::kFixedStepMicros);
  EXPECT_EQ(p.fixedSteps, 1);
}

TEST_F(EngineTest, FixedStepsFollowGameTimeAndDropLagBeyondAFewSteps) {
  auto& p = AddProbe(engine.SceneRoot(), "p");
  // 1/60 s frames: the 0.02 s steps fall on five frames out of six.
  for (int i = 1; i <= 60; ++i) engine.Frame(i * 1'000'000 / 60 - (i - 1) * 1'000'000 / 60);
  // The rounded frame lengths add up to exactly 1,000,000 microseconds, and 1,000,000 / 20,000
  // gives 50 steps.
  EXPECT_EQ(p.fixedSteps, 50);
  EXPECT_EQ(engine.clock().now(), 1'000'000);
  engine.Frame(2'000'000);  // a two-second stall
  // Two seconds would be 100 steps; the frame stops at its limit.
  EXPECT_EQ(p.fixedSteps, 50 + Engine::kMaxStepsPerFrame);
  engine.Frame(GameClock::kFixedStepMicros);
  // A single step more shows that the lag was dropped: had it been carried over, this frame would
  // have had more to catch up on.
  EXPECT_EQ(p.fixedSteps, 50 + Engine::kMaxStepsPerFrame + 1);
}

TEST_F(EngineTest, TreeKeepsChildOrderParentsAndFindsComponents) {
  Object& root = engine.CreateObject("root");
  Object& a = root.AddChild("a");
  Object& b = root.AddChild("b");
  Object& c = a.AddChild("c");
  c.AddComponent<Camera>();
  EXPECT_EQ(root.child(0), &a);
  EXPECT_EQ(root.child(1), &b);
  EXPECT_EQ(root.child(2), nullptr);
  EXPECT_EQ(c.parent(), &a);
  EXPECT_EQ(b.siblingIndex(), 1u);
  EXPECT_EQ(root.GetComponentInChildren<Camera>(), c.GetComponent<Camera>());
  EXPECT_EQ(engine.FindFirst<Camera>(), c.GetComponent<Camera>());
  // GetComponent looks at the object itself, so the camera on the child c is not found from a.
  EXPECT_EQ(a.GetComponent<Camera>(), nullptr);
  c.SetName("renamed");
  EXPECT_EQ(a.FindChild("renamed"), &c);
}

TEST_F(EngineTest, WorldPositionComposesParentsTranslationRotationAndScale) {
  Object& parent = engine.CreateObject("parent");
  parent.transform.position = {10, 0, 1};
  parent.transform.rotation = 90;
  parent.transform.scale = {2, 2};
  Object& child = parent.AddChild("child");
  child.transform.position = {1, 0, 2};
  // The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2), then moved by (10, 0)
  // to (10, 2). Depth is only added: 1 + 2 = 3.
  const Vec3 world = child.WorldPosition();
  EXPECT_NEAR(world.x, 10, 1e-5);
  EXPECT_NEAR(world.y, 2, 1e-5);
  EXPECT_FLOAT_EQ(world.z, 3);
  // The way back undoes the steps in reverse: (12, 0) less (10, 0) is (2, 0), turned by -90
  // degrees (0, -2), and divided by the scale (0, -1).
  child.SetWorldPosition({12, 0, 3});
  EXPECT_NEAR(child.transform.position.x, 0, 1e-5);
  EXPECT_NEAR(child.transform.position.y, -1, 1e-5);
}

TEST_F(EngineTest, InstantiateCopiesTheWholeTreeWithComponentsAtAPosition) {
  Object& prototype = engine.CreateObject("template");
  prototype.SetActive(false);
  auto& probe = prototype.AddComponent<Probe>();
  probe.journal = &journal;
  probe.tag = "copy";
  prototype.AddChild("part").AddComponent<Camera>().orthographicSize = 7;

  Object& copy = engine.Instantiate(prototype, nullptr, {3, 4, 5});
  // The copy is active although its template is not, which is why it wakes and the template does
  // not.
  EXPECT_TRUE(copy.activeSelf());
  EXPECT_EQ(copy.transform.position, (Vec3{3, 4, 5}));
  ASSERT_EQ(copy.childCount(), 1u);
  EXPECT_EQ(copy.child(0)->name(), "part");
  EXPECT_EQ(copy.child(0)->GetComponent<Camera>()->orthographicSize, 7);
  Probe* copied = copy.GetComponent<Probe>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, &probe);
  // The copied component must belong to the copy; pointing back to the template's object would let
  // it act on the wrong one.
  EXPECT_EQ(&copied->object(), &copy);
  EXPECT_EQ(journal, (std::vector<std::string>{"copy:awake"}));  // the template itself never woke
  EXPECT_FALSE(probe.awoken());
}

TEST_F(EngineTest, SceneLoadIsDeferredAndKeepsObjectsMarkedToSurvive) {
  int builds = 0;
  engine.RegisterScene("one", [&](Object& root) {
    ++builds;
    root.AddChild("local");
  });
  engine.RegisterScene("two", [&](Object& root) { root.AddChild("other"); });
  engine.LoadSceneNow("one");
  Object& kept = engine.CreateObject("kept");
  engine.KeepAlive(kept);
  Handle<Object> local = engine.SceneRoot().child(0)->handle();
  Handle<Object> keptHandle = kept.handle();

  engine.LoadScene("two");
  EXPECT_EQ(engine.ActiveSceneName(), "one");  // not before the frame ends
  engine.Frame(GameClock::kFixedStepMicros);
  EXPECT_EQ(engine.ActiveSceneName(), "two");
  EXPECT_FALSE(local);
  EXPECT_TRUE(keptHandle);
  EXPECT_EQ(engine.SceneRoot().child(0)->name(), "other");
  engine.LoadSceneNow("one");
  EXPECT_TRUE(keptHandle);
  // The builder runs anew on each load of its scene, here the first and the last.
  EXPECT_EQ(builds, 2);
}

TEST_F(EngineTest, ACachedFindHoldsItsComponentUntilItGoesOrTheSceneIsReplaced) {
  engine.RegisterScene("level", [&](Object& root) { AddProbe(root, "level's"); });
  EXPECT_EQ(engine.FindCached<Probe>(), nullptr);  // none yet, so none is held
  Probe& kept = AddProbe(engine.CreateObject("holder"), "kept");
  engine.KeepAlive(kept.object());
  EXPECT_EQ(engine.FindCached<Probe>(), &kept);
  // Held while it lives, though a search would now find the scene's own first.
  AddProbe(engine.SceneRoot(), "scene's");
  EXPECT_EQ(engine.FindFirst<Probe>()->tag, "scene's");
  EXPECT_EQ(engine.FindCached<Probe>(), &kept);
  // A new scene lets go of what was held.
  engine.LoadSceneNow("level");
  Probe* level = engine.FindCached<Probe>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->tag, "level's");
  // Let go at once when destroyed, before the frame's end frees it.
  level->object().Destroy();
  // The destroyed probe is still in memory here, but the search passes over it and finds the one
  // kept across scenes.
  EXPECT_EQ(engine.FindCached<Probe>(), &kept);
  engine.Frame(GameClock::kFixedStepMicros);
  EXPECT_EQ(engine.FindCached<Probe>(), &kept);
  EXPECT_EQ(engine.FindCached<Camera>(), nullptr);  // each kind is held apart
}

// On its first step, moves its object: kept across scenes, or under another object.
class Mover : public ComponentOf<Mover> {
 public:
  std::vector<std::string>* journal = nullptr;
  Object* under = nullptr;  // null: kept across scenes
  void FixedUpdate() override {
    // Written before the check below, so the journal shows each step of each object, while the
    // move is asked for only once.
    journal->push_back(object().name());
    if (moved_) return;
    moved_ = true;
    if (under) {
      object().SetParent(*under);
    } else {
      engine().KeepAlive(object());
    }
  }

 private:
  bool moved_ = false;
};

TEST_F(EngineTest, MovesInTheTreeDuringAStepWaitForTheEndOfItsWalk) {
  // a keeps itself alive, b moves under d: no object is skipped or stepped twice.
  auto add = [&](const std::string& name, Object* under) {
    Object& o = engine.CreateObject(name);
    auto& mover = o.AddComponent<Mover>();
    mover.journal = &journal;
    mover.under = under;
    return &o;
  };
  Object* a = add("a", nullptr);
  Object* b = add("b", nullptr);
  Object* c = add("c", nullptr);
  Object* d = add("d", nullptr);
  // Set only now because d did not exist yet when b was made.
  b->GetComponent<Mover>()->under = d;
  // Onto themselves: refused, as outside a walk.
  c->GetComponent<Mover>()->under = c;
  d->GetComponent<Mover>()->under = d;
  // Called without Frame, so the parents checked below show that the moves are applied when the
  // step ends, without waiting for a frame's end.
  engine.FixedStep();
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(a->parent(), &engine.PersistentRoot());
  EXPECT_EQ(b->parent(), d);
  EXPECT_EQ(c->parent(), &engine.SceneRoot());

  journal.clear();
  engine.FixedStep();  // the kept objects go first
  // a now hangs under the persistent root, which is walked before the scene. In the scene, b comes
  // after d as its child.
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "c", "d", "b"}));
}

TEST_F(EngineTest, AMoveAskedBeforeItsObjectOrNewParentGoesIsDropped) {
  Object& doomed = engine.CreateObject("doomed");
  Object& target = engine.CreateObject("target");
  Object& stays = engine.CreateObject("stays");
  Object& goneParent = engine.CreateObject("gone parent");
  {
    // What a component may do inside a step.
    struct Walk : ComponentOf<Walk> {
      Object *doomed, *target, *stays, *goneParent;
      bool done = false;
      void FixedUpdate() override {
        // The objects destroyed in the first step are freed when that frame ends, so later steps
        // must not touch these plain pointers.
        if (done) return;
        done = true;
        doomed->SetParent(*target);
        doomed->Destroy();
        stays->SetParent(*goneParent);
        goneParent->Destroy();
      }
    };
    auto& walk = engine.CreateObject("walker").AddComponent<Walk>();
    walk.doomed = &doomed;
    walk.target = &target;
    walk.stays = &stays;
    walk.goneParent = &goneParent;
  }
  // If the move had been carried out, stays would have gone with its new parent. The handle tells
  // whether the reference may still be used below.
  Handle<Object> staysHandle = stays.handle();
  engine.Frame(GameClock::kFixedStepMicros);
  engine.Frame(GameClock::kFixedStepMicros);
  EXPECT_EQ(target.childCount(), 0u);
  ASSERT_TRUE(staysHandle);
  EXPECT_EQ(stays.parent(), &engine.SceneRoot());
}

TEST_F(EngineTest, DestroyingAParentEmptiesTheHandlesOfItsWholeSubtree) {
  Object& parent = engine.CreateObject("parent");
  Handle<Object> child = parent.AddChild("child").handle();
  Handle<Camera> camera = child->HandleTo(&child->AddComponent<Camera>());
  // Adding the camera was enough to make it the main one; no call names it.
  EXPECT_EQ(engine.mainCamera(), camera.get());
  parent.Destroy();
  EXPECT_TRUE(child->destroying());
  // One microsecond is too short for a step, yet the end of the frame still frees what was
  // destroyed.
  engine.Frame(1);
  EXPECT_FALSE(child);
  EXPECT_FALSE(camera);
  EXPECT_EQ(engine.mainCamera(), nullptr);
}

TEST_F(EngineTest, CameraConvertsBetweenScreenAndWorld) {
  Object& eye = engine.CreateObject("camera");
  eye.transform.position = {2, 3, -10};
  auto& camera = eye.AddComponent<Camera>();
  camera.orthographicSize = 4;  // 720 px for 8 units: 90 px a unit
  const Vec3 centre = camera.ScreenToWorld({640, 360, 0});
  EXPECT_FLOAT_EQ(centre.x, 2);
  EXPECT_FLOAT_EQ(centre.y, 3);
  const Vec3 topLeft = camera.ScreenToWorld({0, 0, 0});
  // The screen is 1280x720, so its left edge lies 640 / 90, about 7.1 units, left of the camera,
  // and its top 360 / 90 = 4 units above.
  EXPECT_FLOAT_EQ(topLeft.x, 2 - 640.0f / 90);
  EXPECT_FLOAT_EQ(topLeft.y, 3 + 4);
  // The point is 3 units right of the camera and 2 below it. Screen y grows downwards, so it lands
  // at (910, 540).
  const Vec3 back = camera.WorldToScreen({5, 1, 0});
  EXPECT_FLOAT_EQ(back.x, 640 + 3 * 90);
  EXPECT_FLOAT_EQ(back.y, 360 + 2 * 90);
}

}  // namespace
}  // namespace quillmoor::platform
