#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "movement/node.hpp"

namespace quillmoor {

// The walkable map of a level: one node for every cell of a rectangle, from (xMin, yMin) to
// (xMax, yMax) inclusive, eight-connected. Nodes never move once the map is built, so pointers to
// them stay good for the map's whole life.
class PathMap {
 public:
  // Builds the map; `blocked(x, y)` says whether a cell may not be stepped onto.
  PathMap(int xMin, int yMin, int xMax, int yMax, const std::function<bool(int, int)>& blocked);
  PathMap(const PathMap&) = delete;
  PathMap& operator=(const PathMap&) = delete;
  PathMap(PathMap&&) = default;
  PathMap& operator=(PathMap&&) = default;

  Node* At(int x, int y);            // the node of a cell; null outside the map
  Node* Find(std::string_view key);  // the node of a cell key ("12_-3"); null if none
  std::size_t size() const { return nodes_.size(); }
  std::vector<Node>& nodes() { return nodes_; }
  int xMin() const { return xMin_; }
  int yMin() const { return yMin_; }
  int xMax() const { return xMax_; }
  int yMax() const { return yMax_; }

  std::uint32_t NextSearchStamp() { return ++searchStamp_; }  // for the fast search
  // The fast search's open cells, one stack per value of f(); kept between searches so that a
  // search allocates nothing once the map has been searched a few times.
  std::vector<std::vector<Node*>>& openByCost() { return openByCost_; }

  static std::string CellKey(int x, int y);  // "x_y" in decimal

 private:
  void LinkNeighbours();

  int xMin_, yMin_, xMax_, yMax_;
  int height_;               // rows in the map
  std::vector<Node> nodes_;  // column after column
  std::uint32_t searchStamp_ = 0;
  std::vector<std::vector<Node*>> openByCost_;
};

}  // namespace quillmoor
