#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "movement/node.hpp"

namespace quillmoor {

namespace detail {

// The tables of a path map. Cells are kept row after row inside a frame one cell wide that is
// blocked for good, so the eight neighbours of any cell are at fixed offsets from it and no step
// needs a bounds test. A cell takes twelve bytes and a bit:
// - its blocked flag, a bit;
// - the scratch values of the latest search that reached it: its search number and state in
//   `mark` (which search, closed or not, and the direction its parent lies in), G, and the next
//   cell of its open stack. A cell whose number is not the current search's reads as reset, so
//   a search resets nothing up front and touches only the cells it reaches.
struct PathGrid {
  static constexpr std::uint32_t kNoCell = UINT32_MAX;
  // mark: search number << kSearchShift | closed | has a parent | parent's direction (0 to 7).
  static constexpr std::uint32_t kSearchShift = 5;
  static constexpr std::uint32_t kClosed = 1u << 4;
  static constexpr std::uint32_t kHasParent = 1u << 3;
  static constexpr std::uint32_t kDirection = 7;

  struct Scratch {
    std::uint32_t mark = 0;
    std::int32_t g = 0;
    std::uint32_t next = kNoCell;
  };

  PathGrid(int xMin, int yMin, int xMax, int yMax, bool blocked);

  bool Blocked(std::uint32_t i) const { return (bits[i >> 6] >> (i & 63)) & 1u; }
  void SetBlocked(std::uint32_t i, bool b) {
    const std::uint64_t bit = std::uint64_t{1} << (i & 63);
    bits[i >> 6] = b ? (bits[i >> 6] | bit) : (bits[i >> 6] & ~bit);
  }
  bool Inside(std::uint32_t i) const;          // a cell of the map, not of the frame
  std::uint32_t IndexOf(int x, int y) const {  // (x, y) must be a cell of the map
    const auto column = static_cast<std::uint32_t>(std::int64_t{x} - xMin);
    const auto row = static_cast<std::uint32_t>(std::int64_t{y} - yMin);
    return (row + 1) * stride + column + 1;
  }
  std::uint32_t Column(std::uint32_t i) const { return i % stride - 1; }
  std::uint32_t Row(std::uint32_t i) const { return i / stride - 1; }
  bool Reached(std::uint32_t i) const { return (scratch[i].mark >> kSearchShift) == search; }
  // A new search number; every cell reads as reset after it.
  void BeginSearch(std::uint32_t endCell);
  // Steps along x plus steps along y from a cell to the end of the latest search.
  std::int32_t Estimate(std::uint32_t i) const;

  int xMin, yMin, xMax, yMax;           // the map's cells, inclusive
  std::uint32_t width, height;          // in cells, without the frame
  std::uint32_t stride;                 // cells in a row, the frame's two included
  std::array<std::int32_t, 8> offsets;  // from a cell to its neighbours, in the map's order
  std::vector<std::uint64_t> bits;      // blocked flags, frame included
  std::vector<Scratch> scratch;
  std::vector<std::uint32_t> openHeads;  // the top of the open stack of each f(); kNoCell if empty
  std::uint32_t search = 0;              // number of the latest search; 0 before the first
  std::uint32_t end = kNoCell;           // end cell of the latest search
};

}  // namespace detail

// The walkable map of a level: one node for every cell of a rectangle, from (xMin, yMin) to
// (xMax, yMax) inclusive, eight-connected. Its tables stay where they are for the map's whole
// life, moves of the map included, so nodes (handles to its cells) stay good as long as it.
class PathMap {
 public:
  PathMap();  // no cell at all: every cell is outside it
  // Every cell of the box blocked, or every one free; cells are set one by one after.
  PathMap(int xMin, int yMin, int xMax, int yMax, bool blocked);
  // `blocked(x, y)` says whether a cell may not be stepped onto.
  PathMap(int xMin, int yMin, int xMax, int yMax, const std::function<bool(int, int)>& blocked);
  PathMap(const PathMap&) = delete;
  PathMap& operator=(const PathMap&) = delete;
  PathMap(PathMap&&) noexcept = default;
  PathMap& operator=(PathMap&&) noexcept = default;
  ~PathMap();

  Node At(int x, int y) const;               // the node of a cell; a null node outside the map
  Node Find(std::string_view key) const;     // the node of a cell key ("12_-3"); null if none
  void SetImpassable(int x, int y, bool b);  // a cell outside the map is left alone
  std::size_t size() const;                  // the cells of the map
  bool empty() const { return size() == 0; }
  int xMin() const;
  int yMin() const;
  int xMax() const;
  int yMax() const;

  static std::string CellKey(int x, int y);  // "x_y" in decimal

 private:
  friend class PathFinding;
  std::unique_ptr<detail::PathGrid> grid_;
};

}  // namespace quillmoor
