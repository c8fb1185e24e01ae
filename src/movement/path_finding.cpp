#include "movement/path_finding.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>

namespace quillmoor {
namespace {

constexpr std::uint8_t kOpen = 1;
constexpr std::uint8_t kClosed = 2;

// The open cells of a search, by f(). Each value of f() holds a stack, so taking from the least
// non-empty one gives the least f() and, among equals, the cell that entered last: the choice the
// ordered-list search makes. Every f() is at most the map's width plus its height plus one.
class OpenCells {
 public:
  OpenCells(std::vector<std::vector<Node*>>& stacks, std::size_t maxCost) : stacks_(stacks) {
    if (stacks_.size() <= maxCost) stacks_.resize(maxCost + 1);
  }
  ~OpenCells() {
    for (std::size_t f = least_; f < stacks_.size() && f <= most_; ++f) stacks_[f].clear();
  }
  void Push(Node* n) {
    // Every cell of a map costs 1 to enter; a cost set otherwise by hand still stays in range.
    const auto f = std::min(static_cast<std::size_t>(std::max(n->f(), 0)), stacks_.size() - 1);
    stacks_[f].push_back(n);
    least_ = std::min(least_, f);
    most_ = std::max(most_, f);
    ++count_;
  }
  bool empty() const { return count_ == 0; }
  Node* Pop() {
    while (stacks_[least_].empty()) ++least_;
    Node* n = stacks_[least_].back();
    stacks_[least_].pop_back();
    --count_;
    return n;
  }

 private:
  std::vector<std::vector<Node*>>& stacks_;
  std::size_t least_ = SIZE_MAX;
  std::size_t most_ = 0;
  std::size_t count_ = 0;
};

// The route to `end`: its ancestors from the start on, then `end`, less the start itself.
Path RouteTo(Node* end) {
  Path path;
  end->addParents(path);
  path.add(end);
  path.nodes.pop_front();
  return path;
}

}  // namespace

PathMap PathFinding::Prepare(const platform::Tilemap& ground, const platform::Tilemap& obstacles,
                             const ObjectCells& objects) {
  // Cells are listed as packed numbers rather than cell-key texts: the same cells, found without
  // building a text for every cell of the map.
  auto key = [](int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint32_t>(y);
  };
  std::unordered_set<std::uint64_t> doors;
  std::unordered_set<std::uint64_t> blocking;
  for (const platform::Cell& c : objects.doors) doors.insert(key(c.x, c.y));
  for (const platform::Cell& c : objects.blocking) blocking.insert(key(c.x, c.y));
  const platform::CellBounds bounds = ground.cellBounds();
  const int xMin = bounds.min.x;
  const int yMin = bounds.min.y;
  // The layer's box ends one past its last column and row, and the map includes that end.
  const int xMax = xMin + bounds.width;
  const int yMax = yMin + bounds.height;
  return PathMap(xMin, yMin, xMax, yMax, [&](int x, int y) {
    const platform::Cell cell{x, y, 0};
    if (obstacles.HasTile(cell) && !doors.contains(key(x, y))) return true;
    if (!ground.HasTile(cell)) return true;
    return blocking.contains(key(x, y));
  });
}

int PathFinding::Estimate(const Node& from, const Node& end) {
  return static_cast<int>(std::abs(from.position.x - end.position.x) +
                          std::abs(from.position.y - end.position.y));
}

std::optional<Path> PathFinding::FindShortestPath(Node* start, Node* end, PathMap& map) {
  if (!start || !end) return std::nullopt;
  // Nodes are reset when the search first reaches them rather than all up front: a search that
  // goes straight to its end touches a few cells of a large map, not all of them.
  const std::uint32_t stamp = map.NextSearchStamp();
  auto touch = [stamp, end](Node* n) {
    if (n->searchStamp == stamp) return;
    n->searchStamp = stamp;
    n->searchState = 0;
    n->setHeuristic(Estimate(*n, *end));
  };
  touch(start);
  touch(end);
  end->setImpassable(false);

  const auto maxCost = static_cast<std::size_t>(map.xMax() - map.xMin()) +
                       static_cast<std::size_t>(map.yMax() - map.yMin()) + 1;
  OpenCells open(map.openByCost(), maxCost);
  open.Push(start);
  start->searchState = kOpen;
  while (true) {
    if (open.empty()) return std::nullopt;
    Node* current = open.Pop();
    current->searchState = kClosed;
    for (Node* n : current->getNeighbors()) {
      touch(n);
      if (n->isImpassable() || n->searchState == kClosed) continue;
      const int reached = current->g() + n->getMoveCost();
      if (n->searchState != kOpen) {
        n->setParent(current);
        n->setG(reached);
        n->searchState = kOpen;
        open.Push(n);
      } else if (reached < n->g()) {
        n->setG(reached);
        n->setParent(current);
      }
    }
    if (end->searchState == kOpen) break;
  }
  return RouteTo(end);
}

Node* PathFinding::getNextNode(const std::vector<Node*>& open) {
  Node* best = open.front();
  for (Node* n : open) {
    if (n->f() <= best->f()) best = n;
  }
  return best;
}

std::optional<Path> PathFinding::FindShortestPathByLists(Node* start, Node* end, PathMap& map) {
  if (!start || !end) return std::nullopt;
  std::vector<Node*> open;
  std::vector<Node*> closed;
  for (Node& n : map.nodes()) n.setHeuristic(Estimate(n, *end));
  open.push_back(start);
  end->setImpassable(false);
  auto holds = [](const std::vector<Node*>& list, const Node* n) {
    return std::find(list.begin(), list.end(), n) != list.end();
  };
  while (true) {
    if (open.empty()) return std::nullopt;
    Node* current = getNextNode(open);
    open.erase(std::find(open.begin(), open.end(), current));
    closed.push_back(current);
    for (Node* n : current->getNeighbors()) {
      if (n->isImpassable() || holds(closed, n)) continue;
      if (!holds(open, n)) {
        n->setParent(current);
        n->setG(current->g() + n->getMoveCost());
        open.push_back(n);
      } else if (current->g() + n->getMoveCost() < n->g()) {
        n->setG(current->g() + n->getMoveCost());
        n->setParent(current);
      }
    }
    if (holds(open, end)) break;
  }
  return RouteTo(end);
}

}  // namespace quillmoor
