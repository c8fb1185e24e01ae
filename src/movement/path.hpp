#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "movement/node.hpp"

namespace quillmoor {

// The steps of a walk, first step first. The player controller takes steps off its front as it
// walks; the room they took is kept for the next walk, so a path searched into again and again
// allocates only when a walk is longer than any before it.
class StepList {
 public:
  using const_iterator = std::vector<Node>::const_iterator;

  void push_back(Node n) { items_.push_back(n); }
  void pop_front() {
    if (++first_ == items_.size()) clear();
  }
  Node front() const { return items_[first_]; }
  Node back() const { return items_.back(); }
  Node operator[](std::size_t i) const { return items_[first_ + i]; }
  bool empty() const { return first_ == items_.size(); }
  std::size_t size() const { return items_.size() - first_; }
  void clear() {
    items_.clear();
    first_ = 0;
  }
  const_iterator begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(first_); }
  const_iterator end() const { return items_.end(); }
  // Makes the list `count` steps long, the new ones to be given with `set`: a walk is written
  // back to front.
  void resize(std::size_t count) { items_.resize(first_ + count); }
  void set(std::size_t i, Node n) { items_[first_ + i] = n; }
  void reserve(std::size_t count) { items_.reserve(first_ + count); }

 private:
  std::vector<Node> items_;
  std::size_t first_ = 0;  // steps before it have been walked
};

class Path {
 public:
  void add(Node n) { nodes.push_back(n); }
  // "[x,y] > " for every step, concatenated: a diagnostic aid.
  std::string ToString() const;

  StepList nodes;
};

}  // namespace quillmoor
