// The engine's own costs per frame: stepping many objects, and many timed calls and tasks.

#include <benchmark/benchmark.h>

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/task.hpp"

namespace {

using namespace quillmoor::platform;

class Walker : public ComponentOf<Walker> {
 public:
  void FixedUpdate() override { object().transform.position.x += 0.01f; }
  Task Blink() {
    // The loop has no exit, so the task never finishes by itself and goes on waking for as long as
    // frames are measured.
    for (;;) co_await WaitSeconds(0.1f);
  }
};

void BM_FrameWithObjects(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) {
    auto& walker = engine.CreateObject("walker").AddComponent<Walker>();
    walker.StartTask("blink", walker.Blink());
    // The callback is empty, so only the timer's own cost is counted.
    walker.InvokeRepeating("tick", 0.05f, 0.05f, [] {});
  }
  // Integer division gives 16,666 microseconds, so three frames make 49,998, just short of the
  // 0.05 s tick.
  for (auto _ : state) engine.Frame(1'000'000 / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithObjects)->Arg(100)->Arg(1000)->Arg(10000);

void BM_CreateAndDestroyObjects(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i)
      engine.CreateObject("temp").AddComponent<Walker>().object().Destroy();
    // Frees the destroyed objects within the timed part, so they don't pile up between iterations.
    engine.Frame(1'000'000 / 60);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateAndDestroyObjects);

}  // namespace
