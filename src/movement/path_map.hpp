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
// needs a bounds test. A cell is one 64-bit word, low bits first:
//   0-2   the direction its parent lies in (0 to 7), 3 it has a parent, 4 closed;
//   5-26  G;
//   27-49 the next cell of its open stack;
//   50-63 the number of the latest search that reached it.
// A cell whose search number is not the current search's reads as reset, so a search resets
// nothing up front and touches only the cells it reaches. A blocked cell has the highest number,
// which no search takes, and is closed: to a search it looks like a cell it has already closed,
// so one word and one test tell a neighbour to leave alone.
struct PathGrid {
  using Word = std::uint64_t;
  static constexpr Word kDirection = 7;
  static constexpr Word kHasParent = Word{1} << 3;
  static constexpr Word kClosed = Word{1} << 4;
  static constexpr int kGShift = 5;
  static constexpr Word kGMask = ((Word{1} << 22) - 1) << kGShift;
  static constexpr int kNextShift = 27;
  static constexpr Word kNextMask = ((Word{1} << 23) - 1) << kNextShift;
  static constexpr int kSearchShift = 50;
  static constexpr std::uint32_t kBlockedSearch = (1u << (64 - kSearchShift)) - 1;
  static constexpr std::uint32_t kLastSearch = kBlockedSearch - 1;
  static constexpr Word kBlockedWord = (Word{kBlockedSearch} << kSearchShift) | kClosed;
  static constexpr std::uint32_t kNoCell = (1u << 23) - 1;

  PathGrid(int xMin, int yMin, int xMax, int yMax, bool blocked);

  bool Blocked(std::uint32_t i) const { return (cells[i] >> kSearchShift) == kBlockedSearch; }
  // Blocking a cell forgets what the latest search left in it, which a blocked cell never has.
  void SetBlocked(std::uint32_t i, bool b) {
    if (b) {
      cells[i] = kBlockedWord;
    } else if (Blocked(i)) {
      cells[i] = 0;
    }
  }
  bool Inside(std::uint32_t i) const;          // a cell of the map, not of the frame
  std::uint32_t IndexOf(int x, int y) const {  // (x, y) must be a cell of the map
    const auto column = static_cast<std::uint32_t>(std::int64_t{x} - xMin);
    const auto row = static_cast<std::uint32_t>(std::int64_t{y} - yMin);
    return (row + 1) * stride + column + 1;
  }
  // The row of a table index, frame included, by a multiplication in place of a division.
  std::uint32_t TableRow(std::uint32_t i) const {
    return static_cast<std::uint32_t>((std::uint64_t{i} * rowMagic) >> rowShift);
  }
  std::uint32_t Column(std::uint32_t i) const { return i - TableRow(i) * stride - 1; }
  std::uint32_t Row(std::uint32_t i) const { return TableRow(i) - 1; }
  Word Stamp() const { return Word{search} << kSearchShift; }
  bool Reached(std::uint32_t i) const { return (cells[i] >> kSearchShift) == search; }
  static std::int32_t G(Word w) { return static_cast<std::int32_t>((w & kGMask) >> kGShift); }
  static std::uint32_t Next(Word w) {
    return static_cast<std::uint32_t>((w & kNextMask) >> kNextShift);
  }
  // The word of a cell first reached by the current search with this G, on no open stack.
  Word Reset(std::int32_t g) const {
    return Stamp() | (Word(g) << kGShift) | (Word{kNoCell} << kNextShift);
  }
  // A new search number; every cell reads as reset after it.
  void BeginSearch(std::uint32_t endCell);
  // Steps along x plus steps along y from a cell to the end of the latest search.
  std::int32_t Estimate(std::uint32_t i) const;

  int xMin, yMin, xMax, yMax;   // the map's cells, inclusive
  std::uint32_t width, height;  // in cells, without the frame
  std::uint32_t stride;         // cells in a row, the frame's two included
  std::uint64_t rowMagic;       // (i * rowMagic) >> rowShift is i / stride
  int rowShift;
  std::array<std::int32_t, 8> offsets;   // from a cell to its neighbours, in the map's order
  std::vector<Word> cells;               // frame included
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

  Node At(int x, int y) const;            // the node of a cell; a null node outside the map
  Node Find(std::string_view key) const;  // the node of a cell key ("12_-3"); null if none
  std::size_t size() const;               // the cells of the map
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
