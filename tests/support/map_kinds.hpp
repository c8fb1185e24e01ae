#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace quillmoor::testing {

// The shapes of walkable map the search meets, drawn at random: for the tests that compare two
// searches and for the benchmarks that time them on the same maps.
enum class MapKind {
  Open,        // nothing in the way
  Rocks,       // an open field with one cell in twenty blocked
  Walled,      // short straight walls scattered over the field
  Maze,        // corridors one cell wide carved between walls, every free cell joined
  Serpentine,  // full walls every eighth column, the gap at the top and the bottom by turns
  Noise,       // one cell in three blocked: dead ends everywhere, often split in parts
};

inline const char* MapKindName(MapKind kind) {
  switch (kind) {
    case MapKind::Open:
      return "open";
    case MapKind::Rocks:
      return "rocks";
    case MapKind::Walled:
      return "walled";
    case MapKind::Maze:
      return "maze";
    case MapKind::Serpentine:
      return "serpentine";
    case MapKind::Noise:
      return "noise";
  }
  return "?";
}

// Cell (x, y) of a drawn map, x from 0 to width - 1 and y from 0 to height - 1, is blocked when
// its byte is non-zero.
struct DrawnMap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> cells;  // row after row, y = 0 first

  bool Blocked(int x, int y) const {
    return cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)] != 0;
  }
  std::uint8_t& At(int x, int y) {
    return cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)];
  }
};

inline DrawnMap DrawMap(MapKind kind, int width, int height, std::mt19937& random) {
  DrawnMap map{width, height,
               std::vector<std::uint8_t>(static_cast<std::size_t>(width) *
                                         static_cast<std::size_t>(height))};
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  switch (kind) {
    case MapKind::Open:
      break;
    case MapKind::Rocks:
    case MapKind::Noise: {
      const int percent = kind == MapKind::Rocks ? 5 : 35;
      for (auto& c : map.cells) c = below(100) < percent ? 1 : 0;
      break;
    }
    case MapKind::Walled:
      for (int w = 0; w < (width * height) / 40 + 1; ++w) {
        int x = below(width);
        int y = below(height);
        const bool across = below(2) == 0;
        for (int i = 3 + below(8); i > 0 && x < width && y < height; --i) {
          map.At(x, y) = 1;
          (across ? x : y)++;
        }
      }
      break;
    case MapKind::Maze: {
      // A depth-first carving from (1, 1) over the odd cells; the cell between two carved cells
      // is opened as the carving passes.
      for (auto& c : map.cells) c = 1;
      std::vector<std::pair<int, int>> stack{{1 % width, 1 % height}};
      map.At(stack[0].first, stack[0].second) = 0;
      while (!stack.empty()) {
        const auto [x, y] = stack.back();
        std::pair<int, int> next[4];
        int count = 0;
        for (const auto& [dx, dy] : {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}}) {
          const int nx = x + dx;
          const int ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < width && ny < height && map.At(nx, ny) != 0) {
            next[count++] = {nx, ny};
          }
        }
        if (count == 0) {
          stack.pop_back();
          continue;
        }
        const auto [nx, ny] = next[below(count)];
        map.At((x + nx) / 2, (y + ny) / 2) = 0;
        map.At(nx, ny) = 0;
        stack.push_back({nx, ny});
      }
      break;
    }
    case MapKind::Serpentine:
      for (int x = 4; x < width; x += 8) {
        const bool gapAtTop = (x / 8) % 2 == 0;
        for (int y = 0; y < height; ++y) {
          if (gapAtTop ? y < height - 2 : y > 1) map.At(x, y) = 1;
        }
      }
      break;
  }
  return map;
}

}  // namespace quillmoor::testing
