#include "movement/path_finding.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "base/log.hpp"

namespace quillmoor {
namespace {

using detail::PathGrid;

// The steps of the eight neighbours, in the map's order.
constexpr std::int32_t kDx[8] = {-1, -1, -1, 1, 1, 1, 0, 0};
constexpr std::int32_t kDy[8] = {0, -1, 1, 0, -1, 1, -1, 1};

std::string CellText(std::int64_t x, std::int64_t y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

PathMap PathFinding::Prepare(const platform::Tilemap& ground, const platform::Tilemap& obstacles,
                             const ObjectCells& objects) {
  const platform::CellBounds bounds = ground.cellBounds();
  const std::int64_t xMin = bounds.min.x;
  const std::int64_t yMin = bounds.min.y;
  // The layer's box ends one past its last column and row, and the map includes that end; at the
  // very edge of the cell numbers that extra line is left out (no cell could name it).
  constexpr std::int64_t kLast = std::numeric_limits<std::int32_t>::max();
  const std::int64_t xMax = std::min(xMin + std::max(bounds.width, 0), kLast);
  const std::int64_t yMax = std::min(yMin + std::max(bounds.height, 0), kLast);
  if (!platform::WithinCellCap(xMax - xMin + 1, yMax - yMin + 1)) {
    platform::Log::Error("Path map: the ground spans " + CellText(xMin, yMin) + " to " +
                         CellText(xMin + bounds.width - 1, yMin + bounds.height - 1) +
                         ", more cells than a level can hold (" +
                         std::to_string(platform::kMaxGridCells) + "); no cell is walkable");
    return PathMap();
  }
  // Every cell starts blocked. The ground frees its cells, obstacles close theirs, a door frees
  // its cell again where there is ground, and blocking objects close theirs: the same cells as
  // testing each cell of the box in turn, found by going through the tiles there are.
  PathMap map(static_cast<int>(xMin), static_cast<int>(yMin), static_cast<int>(xMax),
              static_cast<int>(yMax), true);
  PathGrid& grid = *map.grid_;
  auto set = [&grid](platform::Cell c, bool blocked) {
    if (c.x < grid.xMin || c.x > grid.xMax || c.y < grid.yMin || c.y > grid.yMax) return;
    grid.SetBlocked(grid.IndexOf(c.x, c.y), blocked);
  };
  ground.ForEachTile([&set](platform::Cell c) { set(c, false); });
  // Which doors stand on ground, read off the map while it shows the ground alone.
  std::vector<platform::Cell> doorsOnGround;
  for (const platform::Cell& c : objects.doors) {
    if (!map.At(c.x, c.y).isImpassable()) doorsOnGround.push_back(c);
  }
  obstacles.ForEachTile([&set](platform::Cell c) { set(c, true); });
  for (const platform::Cell& c : doorsOnGround) set(c, false);
  for (const platform::Cell& c : objects.blocking) set(c, true);
  return map;
}

bool PathFinding::FindShortestPath(Node start, Node end, PathMap& map, Path& path) {
  path.nodes.clear();
  PathGrid* grid = map.grid_.get();
  if (!grid || start.grid_ != grid || end.grid_ != grid) return false;
  const std::uint32_t first = start.index_;
  const std::uint32_t last = end.index_;
  grid->BeginSearch(last);
  grid->SetBlocked(last, false);

  PathGrid::Scratch* cells = grid->scratch.data();
  std::uint32_t* heads = grid->openHeads.data();
  const std::uint32_t search = grid->search;
  const std::uint32_t reached = search << PathGrid::kSearchShift;
  const auto stride = grid->stride;
  const auto endColumn = static_cast<std::int32_t>(last % stride);
  const auto endRow = static_cast<std::int32_t>(last / stride);

  // Open cells by f(): a stack for each value, so taking from the least non-empty one gives the
  // least f() and, among equals, the cell that entered last, as the ordered lists do.
  auto f0 = static_cast<std::uint32_t>(grid->Estimate(first) + 1);
  cells[first] = {reached, 1, PathGrid::kNoCell};
  heads[f0] = first;
  std::uint32_t least = f0;
  std::uint32_t most = f0;
  std::size_t open = 1;
  bool found = false;
  while (open > 0) {
    while (heads[least] == PathGrid::kNoCell) ++least;
    const std::uint32_t current = heads[least];
    PathGrid::Scratch& here = cells[current];
    heads[least] = here.next;
    --open;
    here.mark |= PathGrid::kClosed;
    // The estimate of each neighbour from the current cell's distance to the end along x and y.
    const std::int32_t ax = static_cast<std::int32_t>(current % stride) - endColumn;
    const std::int32_t ay = static_cast<std::int32_t>(current / stride) - endRow;
    const std::int32_t hx[3] = {std::abs(ax - 1), std::abs(ax), std::abs(ax + 1)};
    const std::int32_t hy[3] = {std::abs(ay - 1), std::abs(ay), std::abs(ay + 1)};
    const std::int32_t g = here.g + 1;
    for (std::uint32_t d = 0; d < 8; ++d) {
      const auto n =
          static_cast<std::uint32_t>(static_cast<std::int32_t>(current) + grid->offsets[d]);
      if (grid->Blocked(n)) continue;
      PathGrid::Scratch& cell = cells[n];
      if ((cell.mark >> PathGrid::kSearchShift) != search) {
        const auto f = static_cast<std::uint32_t>(hx[kDx[d] + 1] + hy[kDy[d] + 1] + 1);
        cell = {reached | PathGrid::kHasParent | d, g, heads[f]};
        heads[f] = n;
        least = std::min(least, f);
        most = std::max(most, f);
        ++open;
        found = found || n == last;
      } else if (!(cell.mark & PathGrid::kClosed) && g < cell.g) {
        cell.g = g;
        cell.mark = (cell.mark & ~PathGrid::kDirection) | d;
      }
    }
    if (found) break;
  }
  for (std::uint32_t f = least; f <= most; ++f) heads[f] = PathGrid::kNoCell;
  if (!found) return false;
  RouteTo(end, path);
  return true;
}

std::optional<Path> PathFinding::FindShortestPath(Node start, Node end, PathMap& map) {
  Path path;
  if (!FindShortestPath(start, end, map, path)) return std::nullopt;
  return path;
}

// The route to `end`: its ancestors from the start on, then `end`, less the start itself.
void PathFinding::RouteTo(Node end, Path& path) {
  path.nodes.clear();
  end.addParents(path);
  path.add(end);
  path.nodes.pop_front();
}

void PathFinding::SetParent(Node n, Node parent) {
  PathGrid& grid = *n.grid_;
  for (std::uint32_t d = 0; d < 8; ++d) {
    if (static_cast<std::int64_t>(parent.index_) + grid.offsets[d] == n.index_) {
      std::uint32_t& mark = grid.scratch[n.index_].mark;
      mark = (mark & ~PathGrid::kDirection) | PathGrid::kHasParent | d;
    }
  }
}

void PathFinding::SetG(Node n, int g) {
  n.grid_->scratch[n.index_].g = g;
}

Node PathFinding::getNextNode(const std::vector<Node>& open) {
  Node best = open.front();
  for (const Node n : open) {
    if (n.f() <= best.f()) best = n;
  }
  return best;
}

std::optional<Path> PathFinding::FindShortestPathByLists(Node start, Node end, PathMap& map) {
  PathGrid* grid = map.grid_.get();
  if (!grid || start.grid_ != grid || end.grid_ != grid) return std::nullopt;
  // Every node reset: G back to its move cost, no parent, the estimate now toward `end`.
  grid->BeginSearch(end.index_);
  const std::uint32_t reset = grid->search << PathGrid::kSearchShift;
  for (std::uint32_t i = 0; i < grid->scratch.size(); ++i) {
    if (grid->Inside(i)) grid->scratch[i] = {reset, 1, PathGrid::kNoCell};
  }
  std::vector<Node> open;
  std::vector<Node> closed;
  open.push_back(start);
  end.setImpassable(false);
  auto holds = [](const std::vector<Node>& list, Node n) {
    return std::find(list.begin(), list.end(), n) != list.end();
  };
  while (true) {
    if (open.empty()) return std::nullopt;
    const Node current = getNextNode(open);
    open.erase(std::find(open.begin(), open.end(), current));
    closed.push_back(current);
    for (const Node n : current.getNeighbors()) {
      if (n.isImpassable() || holds(closed, n)) continue;
      if (!holds(open, n)) {
        SetParent(n, current);
        SetG(n, current.g() + n.getMoveCost());
        open.push_back(n);
      } else if (current.g() + n.getMoveCost() < n.g()) {
        SetG(n, current.g() + n.getMoveCost());
        SetParent(n, current);
      }
    }
    if (holds(open, end)) break;
  }
  Path path;
  RouteTo(end, path);
  return path;
}

}  // namespace quillmoor
