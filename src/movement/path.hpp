#pragma once

#include <deque>
#include <string>

namespace quillmoor {

class Node;

// The steps of a walk, first step first. The player controller takes steps off its front.
class Path {
 public:
  void add(Node* n) { nodes.push_back(n); }
  std::deque<Node*>& getPath() { return nodes; }
  const std::deque<Node*>& getPath() const { return nodes; }
  // "[x,y] > " for every step, concatenated: a diagnostic aid.
  std::string ToString() const;

  std::deque<Node*> nodes;
};

}  // namespace quillmoor
