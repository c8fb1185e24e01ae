#include "movement/path_finding.hpp"

#include <algorithm>
#include <array>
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
  doorsOnGround.reserve(objects.doors.size());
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

  using Word = PathGrid::Word;
  Word* cells = grid->cells.data();
  std::uint32_t* heads = grid->openHeads.data();
  // Words of cells this search has reached are at least this; earlier searches' are below it,
  // blocked cells above it.
  const Word stamp = grid->Stamp();
  const auto stride = static_cast<std::int32_t>(grid->stride);
  const auto endRow = static_cast<std::int32_t>(grid->TableRow(last));
  const auto endColumn = static_cast<std::int32_t>(last) - endRow * stride;
  const std::array<std::int32_t, 8> offsets = grid->offsets;

  // A blocked start is searched from all the same, and stays blocked after.
  const bool startBlocked = grid->Blocked(first);
  // Open cells by f(): a stack for each value, so taking from the least non-empty one gives the
  // least f() and, among equals, the cell that entered last, as the ordered lists do.
  auto least = static_cast<std::uint32_t>(grid->Estimate(first) + 1);
  cells[first] = grid->Reset(1);
  heads[least] = first;
  std::uint32_t most = least;
  bool found = false;
  while (!found) {
    while (heads[least] == PathGrid::kNoCell) {
      if (++least > most) break;
    }
    if (least > most) break;  // the open cells ran out
    const std::uint32_t current = heads[least];
    const Word here = cells[current];
    heads[least] = PathGrid::Next(here);
    cells[current] = here | PathGrid::kClosed;
    // The estimate of each neighbour from the current cell's distance to the end along x and y.
    const auto row = static_cast<std::int32_t>(grid->TableRow(current));
    const std::int32_t ax = static_cast<std::int32_t>(current) - row * stride - endColumn;
    const std::int32_t ay = row - endRow;
    const std::int32_t hx[3] = {std::abs(ax - 1), std::abs(ax), std::abs(ax + 1)};
    const std::int32_t hy[3] = {std::abs(ay - 1), std::abs(ay), std::abs(ay + 1)};
    const Word gBits = (here & PathGrid::kGMask) + (Word{1} << PathGrid::kGShift);
    // One neighbour, in the map's order: found for the first time, or reached more cheaply.
    auto visit = [&](std::uint32_t d) {
      const auto n = static_cast<std::uint32_t>(static_cast<std::int32_t>(current) + offsets[d]);
      const Word w = cells[n];
      if (w < stamp) {
        const auto f = static_cast<std::uint32_t>(hx[kDx[d] + 1] + hy[kDy[d] + 1] + 1);
        cells[n] =
            stamp | gBits | (Word{heads[f]} << PathGrid::kNextShift) | PathGrid::kHasParent | d;
        heads[f] = n;
        least = std::min(least, f);
        most = std::max(most, f);
        found = found || n == last;
      } else if (!(w & PathGrid::kClosed) && gBits < (w & PathGrid::kGMask)) {
        cells[n] = (w & ~(PathGrid::kGMask | PathGrid::kDirection)) | gBits | d;
      }
    };
    visit(0);
    visit(1);
    visit(2);
    visit(3);
    visit(4);
    visit(5);
    visit(6);
    visit(7);
  }
  for (std::uint32_t f = least; f <= most; ++f) heads[f] = PathGrid::kNoCell;
  if (startBlocked) cells[first] = PathGrid::kBlockedWord;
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
      PathGrid::Word& w = grid.cells[n.index_];
      w = (w & ~PathGrid::kDirection) | PathGrid::kHasParent | d;
    }
  }
}

void PathFinding::SetG(Node n, int g) {
  PathGrid::Word& w = n.grid_->cells[n.index_];
  w = (w & ~PathGrid::kGMask) | (PathGrid::Word(g) << PathGrid::kGShift);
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
  // Every node reset: G back to its move cost, no parent, the estimate now toward `end`. The
  // end is freed first: a blocked cell holds no scratch values, and the end is given some.
  end.setImpassable(false);
  grid->BeginSearch(end.index_);
  for (std::uint32_t i = 0; i < grid->cells.size(); ++i) {
    if (grid->Inside(i) && !grid->Blocked(i)) grid->cells[i] = grid->Reset(1);
  }
  std::vector<Node> open;
  std::vector<Node> closed;
  open.push_back(start);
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
