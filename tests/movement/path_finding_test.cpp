#include "movement/path_finding.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "movement/path_map.hpp"

namespace quillmoor {
namespace {

// A map drawn as text, top row first: '#' blocked, '.' free. Cell (0, 0) is the lower left.
struct Drawn {
  std::vector<std::string> rows;
  int xMin = 0;
  int yMin = 0;
  PathMap Build() const {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    return PathMap(xMin, yMin, xMin + width - 1, yMin + height - 1, [this, height](int x, int y) {
      return rows[static_cast<std::size_t>(height - 1 - (y - yMin))]
                 [static_cast<std::size_t>(x - xMin)] == '#';
    });
  }
};

std::string Walk(PathMap& map, int x1, int y1, int x2, int y2, bool byLists = false) {
  auto path = byLists ? PathFinding::FindShortestPathByLists(map.At(x1, y1), map.At(x2, y2), map)
                      : PathFinding::FindShortestPath(map.At(x1, y1), map.At(x2, y2), map);
  return path ? path->ToString() : "none";
}

TEST(PathFindingTest, NeighboursAreOneStepStraightOrDiagonal) {
  PathMap map = Drawn{{"...", "...", "..."}}.Build();
  const struct {
    int x, y;
    const char* path;
  } cases[] = {{2, 1, "[2,1] > "}, {0, 1, "[0,1] > "}, {1, 2, "[1,2] > "},
               {1, 0, "[1,0] > "}, {2, 2, "[2,2] > "}, {0, 0, "[0,0] > "}};
  for (const auto& c : cases) {
    EXPECT_EQ(Walk(map, 1, 1, c.x, c.y), c.path) << c.x << "," << c.y;
  }
}

TEST(PathFindingTest, StartEqualToEndFindsNothing) {
  PathMap map = Drawn{{"...", "...", "..."}}.Build();
  EXPECT_EQ(Walk(map, 1, 1, 1, 1), "none");
  EXPECT_EQ(Walk(map, 1, 1, 1, 1, true), "none");
}

TEST(PathFindingTest, ABlockedEndIsReachedAndStaysEnterable) {
  PathMap map = Drawn{{".....", ".....", "..#.."}}.Build();
  EXPECT_EQ(Walk(map, 0, 0, 2, 0), "[1,0] > [2,0] > ");
  // The chest's cell was cleared by the first search: later walks may cross it.
  EXPECT_FALSE(map.At(2, 0)->isImpassable());
  EXPECT_EQ(Walk(map, 1, 0, 3, 0), "[2,0] > [3,0] > ");
}

TEST(PathFindingTest, TakesADiagonalBetweenTwoBlockedCells) {
  PathMap map = Drawn{{"#.", ".#"}}.Build();
  EXPECT_EQ(Walk(map, 0, 0, 1, 1), "[1,1] > ");
}

TEST(PathFindingTest, AnUnbrokenWallLeavesTheOtherSideUnreachable) {
  PathMap map = Drawn{{"..#..", "..#..", "..#.."}}.Build();
  EXPECT_EQ(Walk(map, 0, 1, 4, 1), "none");
  EXPECT_EQ(Walk(map, 0, 1, 4, 1, true), "none");
}

TEST(PathFindingTest, GoesGreedilyTowardTheEndAroundAWall) {
  // The estimate leads into the pocket first; the walk is valid, not the shortest.
  PathMap map = Drawn{{".......", ".####..", "....#..", ".......", "......."}}.Build();
  const std::string fast = Walk(map, 0, 2, 6, 2);
  EXPECT_EQ(fast, Walk(map, 0, 2, 6, 2, true));
  EXPECT_NE(fast, "none");
  EXPECT_EQ(fast.substr(0, 16), "[1,2] > [2,2] > ");
}

TEST(PathFindingTest, WorksOnNegativeCellsAndKeysNameThem) {
  PathMap map = Drawn{{"...", "..."}, -5, -2}.Build();
  EXPECT_EQ(Walk(map, -5, -2, -3, -1), "[-4,-1] > [-3,-1] > ");
  EXPECT_EQ(map.Find("-4_-1"), map.At(-4, -1));
  EXPECT_EQ(PathMap::CellKey(12, -3), "12_-3");
  for (const char* bad : {"", "1", "-4-1", "-4_", "_1", "-04_-1", "+1_1", "-4_-1x", "9_9"}) {
    EXPECT_EQ(map.Find(bad), nullptr) << bad;
  }
}

TEST(PathFindingTest, PathTextIsEmptyForNoStepsAndListsStepsWithATrailingBlank) {
  PathMap map = Drawn{{"....", "....", "....", "...."}}.Build();
  Path path;
  EXPECT_EQ(path.ToString(), "");
  path.add(map.At(1, 2));
  path.add(map.At(2, 3));
  EXPECT_EQ(path.ToString(), "[1,2] > [2,3] > ");
}

// Random maps of several kinds, searched again and again with both searches: they must agree
// step for step, and leave the same cells enterable.
class RandomMaps : public ::testing::TestWithParam<int> {};

std::vector<std::string> RandomRows(std::mt19937& random, int kind, int width, int height) {
  std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(width, '.'));
  auto cell = [&](int x, int y) -> char& { return rows[y][x]; };
  std::uniform_int_distribution<int> percent(0, 99);
  if (kind == 0) {  // open field with a few rocks
    for (auto& r : rows)
      for (char& c : r) c = percent(random) < 5 ? '#' : '.';
  } else if (kind == 1) {  // scattered walls
    for (int w = 0; w < (width + height) / 3; ++w) {
      int x = random() % width, y = random() % height;
      const bool across = random() % 2;
      for (int i = 0; i < 3 + static_cast<int>(random() % 8); ++i) {
        if (x < width && y < height) cell(x, y) = '#';
        (across ? x : y)++;
      }
    }
  } else if (kind == 2) {  // a maze carved on odd cells
    for (auto& r : rows) r.assign(width, '#');
    std::vector<std::pair<int, int>> stack{{1 % width, 1 % height}};
    cell(stack[0].first, stack[0].second) = '.';
    while (!stack.empty()) {
      auto [x, y] = stack.back();
      std::vector<std::pair<int, int>> next;
      for (auto [dx, dy] : {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < width && ny < height && cell(nx, ny) == '#') {
          next.push_back({nx, ny});
        }
      }
      if (next.empty()) {
        stack.pop_back();
        continue;
      }
      auto [nx, ny] = next[random() % next.size()];
      cell((x + nx) / 2, (y + ny) / 2) = '.';
      cell(nx, ny) = '.';
      stack.push_back({nx, ny});
    }
  } else {  // dense noise: many dead ends and split maps
    for (auto& r : rows)
      for (char& c : r) c = percent(random) < 35 ? '#' : '.';
  }
  return rows;
}

TEST_P(RandomMaps, FastSearchAgreesWithTheOrderedListSearch) {
  std::mt19937 random(static_cast<unsigned>(GetParam()));
  for (int round = 0; round < 25; ++round) {
    const int kind = round % 4;
    const int width = 1 + static_cast<int>(random() % 30);
    const int height = 1 + static_cast<int>(random() % 30);
    Drawn drawn{RandomRows(random, kind, width, height), static_cast<int>(random() % 21) - 10,
                static_cast<int>(random() % 21) - 10};
    PathMap fast = drawn.Build();
    PathMap lists = drawn.Build();
    for (int search = 0; search < 30; ++search) {
      const int x1 = drawn.xMin + static_cast<int>(random() % width);
      const int y1 = drawn.yMin + static_cast<int>(random() % height);
      const int x2 = drawn.xMin + static_cast<int>(random() % width);
      const int y2 = drawn.yMin + static_cast<int>(random() % height);
      ASSERT_EQ(Walk(fast, x1, y1, x2, y2), Walk(lists, x1, y1, x2, y2, true))
          << "seed " << GetParam() << " round " << round << " search " << search << " from " << x1
          << "," << y1 << " to " << x2 << "," << y2;
    }
    for (std::size_t i = 0; i < fast.size(); ++i) {
      ASSERT_EQ(fast.nodes()[i].isImpassable(), lists.nodes()[i].isImpassable());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomMaps, ::testing::Range(1, 21),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace quillmoor
