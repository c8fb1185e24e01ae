// Building the path map and searching it, fast search beside the ordered-list reference.

#include <benchmark/benchmark.h>

#include "movement/path_finding.hpp"
#include "movement/path_map.hpp"

namespace {

using quillmoor::PathFinding;
using quillmoor::PathMap;

// Open: no obstacles. Walled: vertical walls every 8 columns with a gap alternating top/bottom.
bool Walled(int size, int x, int y) {
  if (x % 8 != 4) return false;
  const bool gapAtTop = (x / 8) % 2 == 0;
  return gapAtTop ? y < size - 2 : y > 1;
}

PathMap MakeMap(int size, bool walled) {
  return PathMap(0, 0, size - 1, size - 1,
                 [size, walled](int x, int y) { return walled && Walled(size, x, y); });
}

void BM_BuildMap(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(MakeMap(size, state.range(1) != 0));
  state.SetLabel(state.range(1) ? "walled" : "open");
}
BENCHMARK(BM_BuildMap)->ArgsProduct({{64, 256, 1024}, {0, 1}})->Unit(benchmark::kMillisecond);

template <bool kByLists>
void BM_Search(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  PathMap map = MakeMap(size, state.range(1) != 0);
  for (auto _ : state) {
    auto path =
        kByLists
            ? PathFinding::FindShortestPathByLists(map.At(0, 0), map.At(size - 1, size - 1), map)
            : PathFinding::FindShortestPath(map.At(0, 0), map.At(size - 1, size - 1), map);
    benchmark::DoNotOptimize(path);
  }
  state.SetLabel(state.range(1) ? "walled" : "open");
}
BENCHMARK(BM_Search<false>)->ArgsProduct({{64, 256, 1024}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Search<true>)->ArgsProduct({{64, 256}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
