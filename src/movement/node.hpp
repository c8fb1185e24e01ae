#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quillmoor {

class Path;
class Node;
class NeighborList;

namespace detail {
struct PathGrid;
}

// One cell of a path map, as a handle: the map it belongs to and the cell's place in it. A node
// holds nothing itself, so copies are cheap and every copy sees the same cell. The scratch values
// (`heuristic`, `G`, `parent`) are those of the map's most recent search; a cell the search did
// not reach reads as reset (G is the move cost, no parent).
class Node {
 public:
  struct Position {
    float x = 0.0f;  // cell column; always a whole number
    float y = 0.0f;  // cell row
  };

  Node() = default;  // no cell: what a map gives for a cell outside it
  explicit operator bool() const { return grid_ != nullptr; }
  friend bool operator==(const Node&, const Node&) = default;

  int cellX() const;
  int cellY() const;
  Position position() const;
  // Up to eight, blocked ones included, in this order: left, lower left, upper left, right,
  // lower right, upper right, below, above; those outside the map left out.
  NeighborList getNeighbors() const;
  int heuristic() const;  // steps along x plus steps along y to the end of the latest search
  int f() const { return heuristic() + getMoveCost(); }  // what the search orders by; not G
  int g() const;           // cost of the best route found to here by the latest search
  Node getParent() const;  // the cell before this one on that route; a null node if none
  int getMoveCost() const { return 1; }  // every cell of a map costs one step
  // Appends every ancestor to `path`, the oldest first, but not this node; returns this node.
  Node addParents(Path& path) const;
  bool isImpassable() const;
  // Marks the cell blocked or free in the map itself: every handle of the cell sees it.
  void setImpassable(bool b) const;

  std::uint32_t index() const { return index_; }  // the cell's place in its map's tables

 private:
  friend class PathMap;
  friend class PathFinding;
  Node(detail::PathGrid* grid, std::uint32_t index) : grid_(grid), index_(index) {}

  detail::PathGrid* grid_ = nullptr;
  std::uint32_t index_ = 0;
};

// The neighbours of a node, worked out when asked for.
class NeighborList {
 public:
  void push_back(Node n) { items_[count_++] = n; }
  const Node* begin() const { return items_.data(); }
  const Node* end() const { return items_.data() + count_; }
  std::size_t size() const { return count_; }
  Node operator[](std::size_t i) const { return items_[i]; }

 private:
  std::array<Node, 8> items_{};
  std::size_t count_ = 0;
};

}  // namespace quillmoor
