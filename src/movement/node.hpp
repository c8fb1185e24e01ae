#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillmoor {

class Path;
class Node;

// The neighbours of a node, held in the node itself: the search reads them for every cell it
// expands, and a separate allocation per cell would cost a cache miss each time.
class NeighborList {
 public:
  void push_back(Node* n) {
    if (count_ < items_.size()) items_[count_++] = n;
  }
  Node* const* begin() const { return items_.data(); }
  Node* const* end() const { return items_.data() + count_; }
  std::size_t size() const { return count_; }
  Node* operator[](std::size_t i) const { return items_[i]; }

 private:
  std::array<Node*, 8> items_{};
  std::size_t count_ = 0;
};

// One cell of the path map. Nodes point at each other (neighbours, parent); the map owns them.
// `heuristic`, `G` and `parent` are the scratch values of the most recent search.
class Node {
 public:
  struct Position {
    float x = 0.0f;  // cell column; always a whole number
    float y = 0.0f;  // cell row
  };

  Node(int x, int y, int moveCost, bool obstacle);

  void addNeighbor(Node* n) { neighbors.push_back(n); }
  const NeighborList& getNeighbors() const { return neighbors; }
  int f() const { return heuristic + moveCost; }  // what the search orders by; G is not in it
  int g() const { return G; }
  void setG(int newG) { G = newG; }
  // The per-search reset: the new estimate, no parent, G back to the move cost.
  void setHeuristic(int newHeuristic);
  void setParent(Node* n) { parent = n; }
  Node* getParent() const { return parent; }
  int getMoveCost() const { return moveCost; }
  // Appends every ancestor to `path`, the oldest first, but not this node; returns this node.
  Node* addParents(Path& path);
  bool isImpassable() const { return moveCost <= 0 || impassable; }
  void setImpassable(bool b) { impassable = b; }
  int cellX() const { return static_cast<int>(position.x); }
  int cellY() const { return static_cast<int>(position.y); }

  NeighborList neighbors;  // up to eight, blocked ones included, in the map's fixed order
  Position position;
  std::int32_t heuristic = 0;  // estimated steps to the end of the current search
  std::int32_t moveCost = 1;   // cost of stepping onto this cell
  std::int32_t G = 1;          // cost of the best route found so far from the start
  Node* parent = nullptr;
  bool impassable = false;

  // Bookkeeping of the fast search: which search last touched the node, and where it stands.
  std::uint32_t searchStamp = 0;
  std::uint8_t searchState = 0;  // 0 untouched, 1 open, 2 closed
};

}  // namespace quillmoor
