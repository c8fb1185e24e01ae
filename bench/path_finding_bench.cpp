// The path search as a player meets it: random taps on maps of every kind, each map new to the
// search, beside an independent reference search and the ordered-list search; and the building
// of the map from a level's real tile layers.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "allocation_count.hpp"
#include "engine/engine.hpp"
#include "engine/tilemap.hpp"
#include "movement/path_finding.hpp"
#include "movement/path_map.hpp"
#include "support/map_kinds.hpp"

namespace {

using quillmoor::PathFinding;
using quillmoor::PathMap;
using quillmoor::bench::Allocated;
using quillmoor::testing::DrawMap;
using quillmoor::testing::DrawnMap;
using quillmoor::testing::MapKind;
using quillmoor::testing::MapKindName;
using Clock = std::chrono::steady_clock;

constexpr int kTapsPerMap = 16;  // a map is replaced by a new one after this many searches

// The maps and taps of one kind and size, the same for every search measured on them.
struct Taps {
  struct Pair {
    int x1, y1, x2, y2;
  };
  std::vector<DrawnMap> maps;
  std::vector<std::vector<Pair>> pairs;  // kTapsPerMap for each map, between free cells
};

const Taps& TapsFor(MapKind kind, int size) {
  static std::map<std::pair<MapKind, int>, Taps> cache;
  auto [at, added] = cache.try_emplace({kind, size});
  Taps& taps = at->second;
  if (!added) return taps;
  const int count = size >= 1024 ? 8 : size >= 256 ? 32 : 64;
  std::mt19937 random(static_cast<unsigned>(size * 16 + static_cast<int>(kind)));
  for (int m = 0; m < count; ++m) {
    DrawnMap map = DrawMap(kind, size, size, random);
    std::vector<Taps::Pair> pairs;
    auto freeCell = [&](int& x, int& y) {
      do {
        x = static_cast<int>(random() % static_cast<unsigned>(size));
        y = static_cast<int>(random() % static_cast<unsigned>(size));
      } while (map.Blocked(x, y));
    };
    for (int t = 0; t < kTapsPerMap; ++t) {
      Taps::Pair p{};
      freeCell(p.x1, p.y1);
      do freeCell(p.x2, p.y2);
      while (p.x1 == p.x2 && p.y1 == p.y2);
      pairs.push_back(p);
    }
    taps.maps.push_back(std::move(map));
    taps.pairs.push_back(std::move(pairs));
  }
  return taps;
}

// --- The reference search -----------------------------------------------------------------------
// Written apart from the game's code, from the description of the search alone: greedy best-first
// on the eight-connected grid, the open cell of least estimate taken next and the last found among
// equals, G deciding only which parent a cell keeps. Eight bytes a cell (G and parent), the rest
// in flat arrays: which search last reached a cell and whether it is closed, blocked cells as
// bytes, the open cells as one stack per estimate.
class ReferenceSearch {
 public:
  explicit ReferenceSearch(const DrawnMap& map)
      : width_(map.width),
        height_(map.height),
        cells_(map.cells.size()),
        blocked_(map.cells),
        stamp_(map.cells.size()),
        closed_(map.cells.size()),
        open_(static_cast<std::size_t>(map.width + map.height)) {}

  // The steps after the start up to the end, into `steps`; false when there is no walk.
  bool Search(int x1, int y1, int x2, int y2, std::vector<std::uint32_t>& steps) {
    steps.clear();
    ++search_;
    const std::uint32_t start = Index(x1, y1);
    const std::uint32_t end = Index(x2, y2);
    blocked_[end] = 0;
    Reach(start, kNone, 1);
    std::size_t least = Estimate(x1, y1, x2, y2) + 1;
    std::size_t most = least;
    std::size_t openCount = 1;
    open_[least].push_back(start);
    bool found = false;
    while (!found) {
      if (openCount == 0) break;
      while (open_[least].empty()) ++least;
      const std::uint32_t current = open_[least].back();
      open_[least].pop_back();
      --openCount;
      closed_[current] = 1;
      const int cx = static_cast<int>(current % static_cast<std::uint32_t>(width_));
      const int cy = static_cast<int>(current / static_cast<std::uint32_t>(width_));
      const std::int32_t g = cells_[current].g;
      for (const auto& [dx, dy] : kOrder) {
        const int nx = cx + dx;
        const int ny = cy + dy;
        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
        const std::uint32_t n = Index(nx, ny);
        if (blocked_[n] != 0) continue;
        if (stamp_[n] != search_) {
          Reach(n, current, g + 1);
          const std::size_t f = Estimate(nx, ny, x2, y2) + 1;
          open_[f].push_back(n);
          least = std::min(least, f);
          most = std::max(most, f);
          ++openCount;
          if (n == end) found = true;
        } else if (closed_[n] == 0 && g + 1 < cells_[n].g) {
          cells_[n] = {g + 1, current};
        }
      }
    }
    for (std::size_t f = least; f <= most; ++f) open_[f].clear();
    if (!found) return false;
    for (std::uint32_t c = end; c != start; c = cells_[c].parent) steps.push_back(c);
    std::reverse(steps.begin(), steps.end());
    return true;
  }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  static constexpr std::pair<int, int> kOrder[8] = {{-1, 0}, {-1, -1}, {-1, 1}, {1, 0},
                                                    {1, -1}, {1, 1},   {0, -1}, {0, 1}};
  struct Cell {
    std::int32_t g;
    std::uint32_t parent;
  };
  static_assert(sizeof(Cell) == 8);

  std::uint32_t Index(int x, int y) const { return static_cast<std::uint32_t>(y * width_ + x); }
  static std::size_t Estimate(int x, int y, int x2, int y2) {
    const int steps = std::abs(x - x2) + std::abs(y - y2);
    return static_cast<std::size_t>(steps);
  }
  void Reach(std::uint32_t n, std::uint32_t parent, std::int32_t g) {
    stamp_[n] = search_;
    closed_[n] = 0;
    cells_[n] = {g, parent};
  }

  int width_, height_;
  std::vector<Cell> cells_;
  std::vector<std::uint8_t> blocked_;
  std::vector<std::uint32_t> stamp_;
  std::vector<std::uint8_t> closed_;
  std::vector<std::vector<std::uint32_t>> open_;
  std::uint32_t search_ = 0;
};

// --- The searches measured ----------------------------------------------------------------------

enum class Search { Game, Reference, Lists };

PathMap GameMap(const DrawnMap& drawn) {
  return PathMap(0, 0, drawn.width - 1, drawn.height - 1,
                 [&drawn](int x, int y) { return drawn.Blocked(x, y); });
}

// One search of each kind over the same map. The game's search writes into a path that outlives
// the map, as the player controller's walk does.
struct Searcher {
  Searcher(Search searched, const DrawnMap& drawn, quillmoor::Path& walk)
      : kind(searched), path(&walk) {
    if (kind == Search::Reference) {
      reference.emplace(drawn);
    } else {
      map.emplace(GameMap(drawn));
    }
  }
  // The number of steps of the walk, 0 when none.
  std::size_t Walk(const Taps::Pair& p) {
    if (kind == Search::Reference) {
      return reference->Search(p.x1, p.y1, p.x2, p.y2, steps) ? steps.size() : 0;
    }
    if (kind == Search::Game) {
      PathFinding::FindShortestPath(map->At(p.x1, p.y1), map->At(p.x2, p.y2), *map, *path);
      return path->nodes.size();
    }
    auto walk =
        PathFinding::FindShortestPathByLists(map->At(p.x1, p.y1), map->At(p.x2, p.y2), *map);
    return walk ? walk->nodes.size() : 0;
  }
  // The walk's cells, as indexes of the drawn map, to compare two searches.
  std::vector<std::uint32_t> Cells(const Taps::Pair& p, int width) {
    if (kind == Search::Reference) {
      reference->Search(p.x1, p.y1, p.x2, p.y2, steps);
      return steps;
    }
    std::vector<std::uint32_t> cells;
    PathFinding::FindShortestPath(map->At(p.x1, p.y1), map->At(p.x2, p.y2), *map, *path);
    for (const quillmoor::Node n : path->nodes) {
      cells.push_back(static_cast<std::uint32_t>(n.cellY() * width + n.cellX()));
    }
    return cells;
  }

  Search kind;
  quillmoor::Path* path;
  std::optional<PathMap> map;
  std::optional<ReferenceSearch> reference;
  std::vector<std::uint32_t> steps;
};

// Random taps between free cells, a new map every kTapsPerMap taps; only the searches are timed.
void BM_PathSearch(benchmark::State& state, Search kind) {
  const auto mapKind = static_cast<MapKind>(state.range(0));
  const int size = static_cast<int>(state.range(1));
  const Taps& taps = TapsFor(mapKind, size);
  std::unique_ptr<Searcher> searcher;
  quillmoor::Path path;
  std::size_t tap = 0, steps = 0, failed = 0;
  std::uint64_t allocs = 0;
  double firstSeconds = 0;  // the first search on each new map
  for (auto _ : state) {
    const std::size_t m = (tap / kTapsPerMap) % taps.maps.size();
    if (tap % kTapsPerMap == 0) {
      searcher.reset();
      searcher = std::make_unique<Searcher>(kind, taps.maps[m], path);
      // Room for the longest walk there can be, so that what is counted is the search's own.
      path.nodes.reserve(taps.maps[m].cells.size());
    }
    const Taps::Pair& p = taps.pairs[m][tap % kTapsPerMap];
    const std::uint64_t allocsBefore = Allocated().allocations;
    const auto t0 = Clock::now();
    const std::size_t walked = searcher->Walk(p);
    const auto t1 = Clock::now();
    allocs += Allocated().allocations - allocsBefore;
    const double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    if (tap % kTapsPerMap == 0) firstSeconds += seconds;
    steps += walked;
    if (walked == 0) ++failed;
    ++tap;
  }
  const auto searches = static_cast<double>(tap);
  state.counters["steps"] = static_cast<double>(steps) / searches;
  state.counters["none"] = static_cast<double>(failed) / searches;
  state.counters["allocs"] = static_cast<double>(allocs) / searches;
  const std::size_t mapCount = (tap + kTapsPerMap - 1) / kTapsPerMap;  // the last one partly used
  const auto maps = static_cast<double>(mapCount);
  state.counters["first_us"] = firstSeconds * 1e6 / maps;
  state.SetLabel(MapKindName(mapKind));
}

// The reference must walk the game's walks, or its times say nothing: checked on every map.
void BM_ReferenceAgrees(benchmark::State& state) {
  const auto mapKind = static_cast<MapKind>(state.range(0));
  const int size = static_cast<int>(state.range(1));
  const Taps& taps = TapsFor(mapKind, size);
  for (auto _ : state) {
    quillmoor::Path path;
    for (std::size_t m = 0; m < taps.maps.size(); ++m) {
      Searcher game(Search::Game, taps.maps[m], path);
      Searcher reference(Search::Reference, taps.maps[m], path);
      for (const Taps::Pair& p : taps.pairs[m]) {
        if (game.Cells(p, size) != reference.Cells(p, size)) {
          state.SkipWithError("the reference search walks another way");
          return;
        }
      }
    }
  }
  state.SetLabel(MapKindName(mapKind));
}

constexpr int kKinds[] = {static_cast<int>(MapKind::Open), static_cast<int>(MapKind::Walled),
                          static_cast<int>(MapKind::Maze), static_cast<int>(MapKind::Serpentine)};

void AllKindsAndSizes(benchmark::internal::Benchmark* b) {
  for (const int kind : kKinds) {
    for (const int size : {64, 256, 1024}) b->Args({kind, size});
  }
  b->UseManualTime()->Unit(benchmark::kMicrosecond);
}

void SmallMaps(benchmark::internal::Benchmark* b) {
  for (const int kind : kKinds) b->Args({kind, 64});
  b->Args({static_cast<int>(MapKind::Open), 256});
  b->UseManualTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(BM_PathSearch, game, Search::Game)->Apply(AllKindsAndSizes);
BENCHMARK_CAPTURE(BM_PathSearch, reference, Search::Reference)->Apply(AllKindsAndSizes);
BENCHMARK_CAPTURE(BM_PathSearch, lists, Search::Lists)->Apply(SmallMaps);
BENCHMARK(BM_ReferenceAgrees)
    ->ArgsProduct({{kKinds[0], kKinds[1], kKinds[2], kKinds[3]}, {64, 256, 1024}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// --- Building the map ---------------------------------------------------------------------------

// A level's layers as the level generator leaves them: ground on every cell of the box, the
// drawn map's blocked cells as obstacles, a door on every 50th obstacle and a blocking object
// (neither breakable nor interactive) on every 70th free cell.
struct TileLevel {
  TileLevel(MapKind kind, int size) {
    std::mt19937 random(static_cast<unsigned>(size + static_cast<int>(kind)));
    const DrawnMap drawn = DrawMap(kind, size, size, random);
    auto& gridObject = engine.CreateObject("Grid");
    ground = &gridObject.AddChild("Ground").AddComponent<quillmoor::platform::Tilemap>();
    obstacles = &gridObject.AddChild("Obstacles").AddComponent<quillmoor::platform::Tilemap>();
    auto grass = std::make_shared<const quillmoor::platform::Tile>();
    auto rock = std::make_shared<const quillmoor::platform::Tile>();
    std::vector<quillmoor::platform::Cell> groundCells, rockCells;
    int free = 0, blocked = 0;
    for (int x = 0; x < size; ++x) {
      for (int y = 0; y < size; ++y) {
        groundCells.push_back({x, y, 0});
        if (drawn.Blocked(x, y)) {
          rockCells.push_back({x, y, 0});
          if (++blocked % 50 == 0) objects.doors.push_back({x, y, 0});
        } else if (++free % 70 == 0) {
          objects.blocking.push_back({x, y, 0});
        }
      }
    }
    ground->SetTiles(groundCells, std::vector(groundCells.size(), grass));
    obstacles->SetTiles(rockCells, std::vector(rockCells.size(), rock));
  }

  quillmoor::platform::Engine engine;
  quillmoor::platform::Tilemap* ground = nullptr;
  quillmoor::platform::Tilemap* obstacles = nullptr;
  PathFinding::ObjectCells objects;
};

// What the player controller does when a level starts: the map from the tile layers and objects.
void BM_Prepare(benchmark::State& state) {
  const auto kind = static_cast<MapKind>(state.range(0));
  const TileLevel level(kind, static_cast<int>(state.range(1)));
  std::uint64_t bytes = 0;
  std::size_t cells = 0;
  for (auto _ : state) {
    const std::uint64_t before = Allocated().bytes;
    PathMap map = PathFinding::Prepare(*level.ground, *level.obstacles, level.objects);
    bytes = Allocated().bytes - before;
    cells = map.size();
    benchmark::DoNotOptimize(map);
  }
  state.counters["bytes/cell"] = static_cast<double>(bytes) / static_cast<double>(cells);
  state.SetLabel(MapKindName(kind));
}
BENCHMARK(BM_Prepare)
    ->ArgsProduct({{static_cast<int>(MapKind::Open), static_cast<int>(MapKind::Maze)},
                   {64, 256, 1024}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
