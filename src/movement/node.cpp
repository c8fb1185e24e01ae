#include "movement/node.hpp"

#include <algorithm>

#include "movement/path.hpp"

namespace quillmoor {

Node::Node(int x, int y, int cost, bool obstacle)
    : position{static_cast<float>(x), static_cast<float>(y)},
      moveCost(cost),
      G(cost),
      impassable(obstacle) {}

void Node::setHeuristic(int newHeuristic) {
  heuristic = newHeuristic;
  parent = nullptr;
  G = moveCost;
}

Node* Node::addParents(Path& path) {
  // Walked without recursion: a route across a large map can be thousands of steps long.
  std::vector<Node*> ancestors;
  for (Node* p = parent; p; p = p->parent) ancestors.push_back(p);
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) path.add(*it);
  return this;
}

}  // namespace quillmoor
