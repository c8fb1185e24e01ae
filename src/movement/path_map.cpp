#include "movement/path_map.hpp"

#include <charconv>

namespace quillmoor {

PathMap::PathMap(int xMin, int yMin, int xMax, int yMax,
                 const std::function<bool(int, int)>& blocked)
    : xMin_(xMin), yMin_(yMin), xMax_(std::max(xMin, xMax)), yMax_(std::max(yMin, yMax)) {
  height_ = yMax_ - yMin_ + 1;
  nodes_.reserve(static_cast<std::size_t>(xMax_ - xMin_ + 1) * static_cast<std::size_t>(height_));
  for (int x = xMin_; x <= xMax_; ++x) {
    for (int y = yMin_; y <= yMax_; ++y) nodes_.emplace_back(x, y, 1, blocked(x, y));
  }
  LinkNeighbours();
}

void PathMap::LinkNeighbours() {
  for (Node& n : nodes_) {
    const int x = n.cellX();
    const int y = n.cellY();
    // This order is part of the walk: the search breaks ties by the order cells are found in.
    if (x > xMin_) n.addNeighbor(At(x - 1, y));
    if (x > xMin_ && y > yMin_) n.addNeighbor(At(x - 1, y - 1));
    if (x > xMin_ && y < yMax_) n.addNeighbor(At(x - 1, y + 1));
    if (x < xMax_) n.addNeighbor(At(x + 1, y));
    if (x < xMax_ && y > yMin_) n.addNeighbor(At(x + 1, y - 1));
    if (x < xMax_ && y < yMax_) n.addNeighbor(At(x + 1, y + 1));
    if (y > yMin_) n.addNeighbor(At(x, y - 1));
    if (y < yMax_) n.addNeighbor(At(x, y + 1));
  }
}

Node* PathMap::At(int x, int y) {
  if (x < xMin_ || x > xMax_ || y < yMin_ || y > yMax_) return nullptr;
  const auto column = static_cast<std::size_t>(x - xMin_);
  return &nodes_[column * static_cast<std::size_t>(height_) + static_cast<std::size_t>(y - yMin_)];
}

Node* PathMap::Find(std::string_view key) {
  const auto split = key.find('_');
  if (split == std::string_view::npos) return nullptr;
  int x = 0;
  int y = 0;
  const char* end = key.data() + key.size();
  auto [px, ex] = std::from_chars(key.data(), key.data() + split, x);
  auto [py, ey] = std::from_chars(key.data() + split + 1, end, y);
  if (ex != std::errc{} || ey != std::errc{} || px != key.data() + split || py != end) {
    return nullptr;
  }
  // Only the canonical spelling names a cell: "01_2" or "+1_2" is no key of the map.
  if (CellKey(x, y) != key) return nullptr;
  return At(x, y);
}

std::string PathMap::CellKey(int x, int y) {
  return std::to_string(x) + "_" + std::to_string(y);
}

}  // namespace quillmoor
