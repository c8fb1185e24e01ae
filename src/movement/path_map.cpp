#include "movement/path_map.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>

#include "base/log.hpp"
#include "engine/grid.hpp"
#include "movement/path.hpp"

namespace quillmoor {

namespace detail {

PathGrid::PathGrid(int x0, int y0, int x1, int y1, bool blocked)
    : xMin(x0), yMin(y0), xMax(std::max(x0, x1)), yMax(std::max(y0, y1)) {
  width = static_cast<std::uint32_t>(std::int64_t{xMax} - xMin + 1);
  height = static_cast<std::uint32_t>(std::int64_t{yMax} - yMin + 1);
  stride = width + 2;
  const auto s = static_cast<std::int32_t>(stride);
  // The order of the neighbours is part of the walk: the search breaks ties by the order cells
  // are found in.
  offsets = {-1, -1 - s, -1 + s, 1, 1 - s, 1 + s, -s, s};
  // Every index, the frame's included, must fit the word's next-cell field below kNoCell.
  // G counts the steps of a route through distinct cells, so it fits its field too.
  static_assert(3 * (platform::kMaxGridCells + 2) < kNoCell);
  static_assert(platform::kMaxGridCells + 1 <= static_cast<std::int64_t>(kGMask >> kGShift));
  const std::uint64_t count = std::uint64_t{stride} * (std::uint64_t{height} + 2);
  cells.assign(count, blocked ? kBlockedWord : 0);
  // Rounded up, 2^rowShift / stride gives exact quotients for every index below `count` when
  // 2^rowShift exceeds count * stride (the rounding's error stays below one over the stride);
  // the products stay under 2^64 since count * stride is below 2^44 on the largest map.
  rowShift = static_cast<int>(std::bit_width(count * stride));
  rowMagic = ((std::uint64_t{1} << rowShift) + stride - 1) / stride;
  for (std::uint32_t column = 0; column < stride; ++column) {
    SetBlocked(column, true);
    SetBlocked((height + 1) * stride + column, true);
  }
  for (std::uint32_t row = 1; row <= height; ++row) {
    SetBlocked(row * stride, true);
    SetBlocked(row * stride + stride - 1, true);
  }
  openHeads.assign(std::size_t{width} + height, kNoCell);
}

bool PathGrid::Inside(std::uint32_t i) const {
  const std::uint32_t row = TableRow(i);
  const std::uint32_t column = i - row * stride;
  return column >= 1 && column <= width && row >= 1 && row <= height;
}

void PathGrid::BeginSearch(std::uint32_t endCell) {
  // The numbers run out after 16,382 searches: every cell that is not blocked is reset once,
  // and they start again. On the largest map that is a few milliseconds every 16,000 taps.
  if (search >= kLastSearch) {
    for (Word& w : cells) {
      if (w != kBlockedWord) w = 0;
    }
    search = 0;
  }
  ++search;
  end = endCell;
}

// A diagonal step covers two units of this distance: (0, 0) to (3, 4) gives 7. Without an end cell
// it is 0 throughout.
std::int32_t PathGrid::Estimate(std::uint32_t i) const {
  if (end == kNoCell) return 0;
  const std::int64_t dx = std::int64_t{Column(i)} - Column(end);
  const std::int64_t dy = std::int64_t{Row(i)} - Row(end);
  return static_cast<std::int32_t>(std::abs(dx) + std::abs(dy));
}

}  // namespace detail

// --- Node -------------------------------------------------------------------------------------

int Node::cellX() const {
  // Column is unsigned, so the sum is made in 64 bits to keep negative coordinates: xMin -5 and
  // column 2 give -3.
  return grid_ ? static_cast<int>(std::int64_t{grid_->xMin} + grid_->Column(index_)) : 0;
}

int Node::cellY() const {
  return grid_ ? static_cast<int>(std::int64_t{grid_->yMin} + grid_->Row(index_)) : 0;
}

Node::Position Node::position() const {
  return {static_cast<float>(cellX()), static_cast<float>(cellY())};
}

// Blocked cells are listed too; only frame cells are dropped, so a corner of a 2 x 2 map has three
// neighbours. The list follows the order of `offsets`.
NeighborList Node::getNeighbors() const {
  NeighborList list;
  if (!grid_) return list;
  for (const std::int32_t offset : grid_->offsets) {
    const auto n = static_cast<std::uint32_t>(static_cast<std::int64_t>(index_) + offset);
    if (grid_->Inside(n)) list.push_back(Node(grid_, n));
  }
  return list;
}

int Node::heuristic() const {
  return grid_ ? grid_->Estimate(index_) : 0;
}

int Node::g() const {
  if (!grid_ || !grid_->Reached(index_)) return getMoveCost();
  return detail::PathGrid::G(grid_->cells[index_]);
}

Node Node::getParent() const {
  if (!grid_ || !grid_->Reached(index_)) return {};
  const detail::PathGrid::Word w = grid_->cells[index_];
  if (!(w & detail::PathGrid::kHasParent)) return {};
  const std::int32_t offset = grid_->offsets[w & detail::PathGrid::kDirection];
  return Node(grid_, static_cast<std::uint32_t>(static_cast<std::int64_t>(index_) - offset));
}

// Appends the ancestors, farthest first, after what the path already holds; this node is left out.
// For a chain A, B, C, calling it on C adds A and B.
Node Node::addParents(Path& path) const {
  // Counted first, then written back to front: no recursion (a walk across a large map can be
  // thousands of steps long) and nothing allocated once the path has room.
  std::size_t count = 0;
  for (Node p = getParent(); p; p = p.getParent()) ++count;
  const std::size_t first = path.nodes.size();
  path.nodes.resize(first + count);
  std::size_t i = first + count;
  for (Node p = getParent(); p; p = p.getParent()) path.nodes.set(--i, p);
  return *this;
}

bool Node::isImpassable() const {
  return !grid_ || grid_->Blocked(index_);
}

void Node::setImpassable(bool b) const {
  if (grid_) grid_->SetBlocked(index_, b);
}

// --- PathMap ----------------------------------------------------------------------------------

PathMap::PathMap() = default;
PathMap::~PathMap() = default;

PathMap::PathMap(int xMin, int yMin, int xMax, int yMax, bool blocked) {
  // Clamped as in PathGrid, so the cap is tested on the real size before anything is allocated. On
  // refusal grid_ stays null and At gives null nodes.
  const std::int64_t width = std::max<std::int64_t>(std::int64_t{xMax} - xMin + 1, 1);
  const std::int64_t height = std::max<std::int64_t>(std::int64_t{yMax} - yMin + 1, 1);
  if (!platform::WithinCellCap(width, height)) {
    platform::Log::Error("Path map: " + std::to_string(width) + " x " + std::to_string(height) +
                         " cells is more than a level can hold (" +
                         std::to_string(platform::kMaxGridCells) + "); no cell is walkable");
    return;
  }
  grid_ = std::make_unique<detail::PathGrid>(xMin, yMin, xMax, yMax, blocked);
}

PathMap::PathMap(int xMin, int yMin, int xMax, int yMax,
                 const std::function<bool(int, int)>& blocked)
    : PathMap(xMin, yMin, xMax, yMax, false) {
  if (!grid_) return;
  // The bounds are tested after the body: with xMax or yMax at the largest int, stepping past it
  // would overflow.
  for (int y = grid_->yMin;; ++y) {
    for (int x = grid_->xMin;; ++x) {
      if (blocked(x, y)) grid_->SetBlocked(grid_->IndexOf(x, y), true);
      if (x == grid_->xMax) break;
    }
    if (y == grid_->yMax) break;
  }
}

Node PathMap::At(int x, int y) const {
  if (!grid_ || x < grid_->xMin || x > grid_->xMax || y < grid_->yMin || y > grid_->yMax) {
    return {};
  }
  return Node(grid_.get(), grid_->IndexOf(x, y));
}

std::size_t PathMap::size() const {
  return grid_ ? std::size_t{grid_->width} * grid_->height : 0;
}

int PathMap::xMin() const {
  return grid_ ? grid_->xMin : 0;
}
int PathMap::yMin() const {
  return grid_ ? grid_->yMin : 0;
}
int PathMap::xMax() const {
  return grid_ ? grid_->xMax : 0;
}
int PathMap::yMax() const {
  return grid_ ? grid_->yMax : 0;
}

Node PathMap::Find(std::string_view key) const {
  const auto split = key.find('_');
  if (split == std::string_view::npos) return {};
  int x = 0;
  int y = 0;
  const char* end = key.data() + key.size();
  auto [px, ex] = std::from_chars(key.data(), key.data() + split, x);
  auto [py, ey] = std::from_chars(key.data() + split + 1, end, y);
  // Both numbers must fill their part completely: "12a_3" stops before the underscore, "12_" has
  // no second number, and one too large for an int is an error.
  if (ex != std::errc{} || ey != std::errc{} || px != key.data() + split || py != end) return {};
  // Only the canonical spelling names a cell: "01_2" or "+1_2" is no key of the map.
  if (CellKey(x, y) != key) return {};
  return At(x, y);
}

std::string PathMap::CellKey(int x, int y) {
  return std::to_string(x) + "_" + std::to_string(y);
}

}  // namespace quillmoor
