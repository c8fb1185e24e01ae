/*
 * Holds the grid path search and its map to exact walks, on small drawn maps, on coordinates at
 * the ends of int and on random maps. Walk turns a search into text, so two walks are compared
 * step by step, order included. A search writes to the map it runs on: it opens a blocked end and
 * leaves scratch values in the cells, so the order of searches on one map matters. The long random
 * comparisons therefore give the fast search and the list search a map each, built from one
 * drawing. The Prepare tests build their map from tile layers and object cells instead.
 */
#include "movement/path_finding.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "engine/engine.hpp"
#include "engine/tilemap.hpp"
#include "movement/path_map.hpp"
#include "support/map_kinds.hpp"

namespace quillmoor {
namespace {

// A map drawn as text, top row first: '#' blocked, '.' free. Cell (0, 0) is the lower left.
struct Drawn {
  // There must be at least one row, and all rows must be as long as the first, which sets the
  // width.
  std::vector<std::string> rows;
  int xMin = 0;
  int yMin = 0;
  // Tests call this on a temporary Drawn, and the callback below holds its address, so the
  // callback is good only until that statement ends.
  PathMap Build() const {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    // The last column and row, without overflow at the ends of the cell numbers.
    const auto xMax = static_cast<int>(std::int64_t{xMin} + width - 1);
    const auto yMax = static_cast<int>(std::int64_t{yMin} + height - 1);
    return PathMap(xMin, yMin, xMax, yMax, [this, height](int x, int y) {
      // Text runs downward while y runs upward: with three rows and yMin 0, y = 0 reads rows[2]
      // and y = 2 reads rows[0]. Taking yMin off first keeps the sum in range even when yMin is
      // INT_MIN.
      return rows[static_cast<std::size_t>(height - 1 - (y - yMin))]
                 [static_cast<std::size_t>(x - xMin)] == '#';
    });
  }
};

// Gives the steps after the start cell, or "none" when the search finds no path. Each call is a
// real search and changes the map, so calling it twice is not the same as calling it once.
std::string Walk(PathMap& map, int x1, int y1, int x2, int y2, bool byLists = false) {
  auto path = byLists ? PathFinding::FindShortestPathByLists(map.At(x1, y1), map.At(x2, y2), map)
                      : PathFinding::FindShortestPath(map.At(x1, y1), map.At(x2, y2), map);
  return path ? path->ToString() : "none";
}

// The drawing counts its cells from 0, so map cells are shifted back before the lookup: with xMin
// = -10, cell x = -8 asks for column 2.
PathMap Build(const testing::DrawnMap& drawn, int xMin, int yMin) {
  return PathMap(xMin, yMin, xMin + drawn.width - 1, yMin + drawn.height - 1,
                 [&](int x, int y) { return drawn.Blocked(x - xMin, y - yMin); });
}

TEST(PathFindingTest, NeighboursAreOneStepStraightOrDiagonal) {
  // All walks start at the middle cell (1, 1), which the text leaves out, so each expected path is
  // a single step.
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
  // "none" means that no path came back at all; a path without steps would read as empty text.
  EXPECT_EQ(Walk(map, 1, 1, 1, 1), "none");
  EXPECT_EQ(Walk(map, 1, 1, 1, 1, true), "none");
}

TEST(PathFindingTest, ABlockedEndIsReachedAndStaysEnterable) {
  PathMap map = Drawn{{".....", ".....", "..#.."}}.Build();
  EXPECT_EQ(Walk(map, 0, 0, 2, 0), "[1,0] > [2,0] > ");
  // The chest's cell was cleared by the first search: later walks may cross it.
  EXPECT_FALSE(map.At(2, 0).isImpassable());
  // The walk goes straight through the cell that was blocked. Had it stayed blocked, the way would
  // lead over row 1, as [2,1] and then [3,0].
  EXPECT_EQ(Walk(map, 1, 0, 3, 0), "[2,0] > [3,0] > ");
}

TEST(PathFindingTest, TakesADiagonalBetweenTwoBlockedCells) {
  // The top row is y = 1, so (0, 1) and (1, 0) are blocked and only the two corners on the
  // diagonal are free. The step between them is allowed although both cells beside it are blocked.
  PathMap map = Drawn{{"#.", ".#"}}.Build();
  EXPECT_EQ(Walk(map, 0, 0, 1, 1), "[1,1] > ");
}

TEST(PathFindingTest, AnUnbrokenWallLeavesTheOtherSideUnreachable) {
  // The wall fills column 2 from top to bottom. One missing cell would open a way, since diagonal
  // steps pass between blocked cells.
  PathMap map = Drawn{{"..#..", "..#..", "..#.."}}.Build();
  EXPECT_EQ(Walk(map, 0, 1, 4, 1), "none");
  EXPECT_EQ(Walk(map, 0, 1, 4, 1, true), "none");
}

TEST(PathFindingTest, GoesGreedilyTowardTheEndAroundAWall) {
  // The estimate leads into the pocket first; the walk is valid, not the shortest.
  PathMap map = Drawn{{".......", ".####..", "....#..", ".......", "......."}}.Build();
  // The start lies at the open side of the pocket, whose end is the wall at (4, 2); the way on to
  // (6, 2) leads around that wall.
  const std::string fast = Walk(map, 0, 2, 6, 2);
  EXPECT_EQ(fast, Walk(map, 0, 2, 6, 2, true));
  EXPECT_NE(fast, "none");
  // A step with single digits, such as "[1,2] > ", takes eight characters, so 16 of them cover the
  // first two steps.
  EXPECT_EQ(fast.substr(0, 16), "[1,2] > [2,2] > ");
}

TEST(PathFindingTest, WorksOnNegativeCellsAndKeysNameThem) {
  // Three columns and two rows from (-5, -2) make a map that reaches to (-3, -1).
  PathMap map = Drawn{{"...", "..."}, -5, -2}.Build();
  EXPECT_EQ(Walk(map, -5, -2, -3, -1), "[-4,-1] > [-3,-1] > ");
  EXPECT_TRUE(map.Find("-4_-1") == map.At(-4, -1));
  EXPECT_EQ(map.Find("-4_-1").cellX(), -4);
  EXPECT_EQ(PathMap::CellKey(12, -3), "12_-3");
  // A key must be spelled just as CellKey writes it: no missing number or underscore, no leading
  // zero or plus sign, nothing after it. The last one, "9_9", is well formed but names a cell
  // outside the map.
  for (const char* bad : {"", "1", "-4-1", "-4_", "_1", "-04_-1", "+1_1", "-4_-1x", "9_9"}) {
    EXPECT_FALSE(map.Find(bad)) << bad;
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

TEST(PathFindingTest, NodesReadTheScratchValuesOfTheLatestSearchOnly) {
  PathMap map = Drawn{{".....", "....."}}.Build();
  ASSERT_EQ(Walk(map, 0, 0, 4, 0), "[1,0] > [2,0] > [3,0] > [4,0] > ");
  const Node start = map.At(0, 0);
  const Node end = map.At(4, 0);
  EXPECT_EQ(end.heuristic(), 0);
  EXPECT_EQ(end.f(), 1);
  // The end lies four columns away in the same row, so the estimate at the start is 4.
  EXPECT_EQ(start.heuristic(), 4);
  EXPECT_EQ(end.g(), 5);  // G starts at the move cost, 1
  EXPECT_TRUE(end.getParent() == map.At(3, 0));
  EXPECT_FALSE(start.getParent());
  Path ancestors;
  // addParents hands back the node it was called on and fills the path from the start onward.
  // Unlike a walk, this list holds the start and leaves out the end.
  EXPECT_TRUE(end.addParents(ancestors) == end);
  EXPECT_EQ(ancestors.ToString(), "[0,0] > [1,0] > [2,0] > [3,0] > ");
  // A later search that never comes near them leaves those cells reading as reset.
  ASSERT_EQ(Walk(map, 4, 1, 3, 1), "[3,1] > ");
  EXPECT_EQ(map.At(2, 0).g(), 1);
  // After the first search this cell had (1, 0) as its parent; the second search has to make that
  // link read as gone without having visited the cell.
  EXPECT_FALSE(map.At(2, 0).getParent());
  // The latest end is (3, 1), one column and one row away from (2, 0), which makes 2.
  EXPECT_EQ(map.At(2, 0).heuristic(), 2);
}

TEST(PathFindingTest, AWalkIsWrittenOverThePathGivenAndNoneLeavesItEmpty) {
  PathMap map = Drawn{{"..#..", "..#..", "..#.."}}.Build();
  Path path;
  // This form fills a path the caller owns and tells by its result whether there is one, so one
  // Path can serve many searches.
  ASSERT_TRUE(PathFinding::FindShortestPath(map.At(0, 0), map.At(1, 2), map, path));
  EXPECT_EQ(path.ToString(), "[1,1] > [1,2] > ");
  // Taking off the first step leaves [1,2] in the path, like a walk half done. The next search
  // must replace that rest, not add to it.
  path.nodes.pop_front();
  ASSERT_TRUE(PathFinding::FindShortestPath(map.At(0, 0), map.At(0, 1), map, path));
  EXPECT_EQ(path.ToString(), "[0,1] > ");
  EXPECT_FALSE(PathFinding::FindShortestPath(map.At(0, 0), map.At(4, 0), map, path));
  // The path still held [0,1] from the search before, so a failed search has to clear it too.
  EXPECT_TRUE(path.nodes.empty());
  // Cell (9, 9) lies outside the map, so the search gets a node that names no cell and must refuse
  // it.
  EXPECT_FALSE(PathFinding::FindShortestPath(map.At(0, 0), map.At(9, 9), map, path));
  PathMap other = Drawn{{"..."}}.Build();
  // A node of another map is refused, although this map has a cell (1, 0) of its own.
  EXPECT_FALSE(PathFinding::FindShortestPath(map.At(0, 0), other.At(1, 0), map, path));
}

TEST(PathFindingTest, CellsAtTheEndsOfTheCellNumbersKeepTheirExactCoordinates) {
  // Past 2^24 a single-precision position would merge neighbouring cells; these stay apart.
  PathMap map = Drawn{{"...", "...", "..."}, INT_MAX - 2, INT_MIN}.Build();
  EXPECT_EQ(Walk(map, INT_MAX - 2, INT_MIN, INT_MAX, INT_MIN + 2),
            "[2147483646,-2147483647] > [2147483647,-2147483646] > ");
  // The way back starts at the top right corner, so steps that lower x next to INT_MAX and y next
  // to INT_MIN are tried as well.
  EXPECT_EQ(Walk(map, INT_MAX, INT_MIN + 2, INT_MAX - 2, INT_MIN + 1, true),
            "[2147483646,-2147483647] > [2147483645,-2147483647] > ");
  // One column left of the map is outside it and gives no node.
  EXPECT_FALSE(map.At(INT_MAX - 3, INT_MIN));
  // This corner has INT_MAX as x and INT_MIN as y, so looking right or down would leave the range
  // of int. A wrapped number must not turn up as a neighbour; only left, up and the diagonal
  // between them remain.
  EXPECT_EQ(map.At(INT_MAX, INT_MIN).getNeighbors().size(), 3u);
}

TEST(PathFindingTest, EveryCellOfTheLongestAndWidestMapsKnowsItsCoordinates) {
  // The row of a cell is worked out by a multiplication; it must be exact on every shape a
  // level may take, the thinnest and the squarest included.
  constexpr int kMost = static_cast<int>(platform::kMaxGridCells);
  // 1448 x 1448 is 2,096,704 cells, the largest square within the 2,097,152 that the Prepare
  // messages below name. The divisions round down, so those shapes stay within the limit too.
  const struct {
    int width, height;
  } shapes[] = {{1, kMost}, {kMost, 1}, {1448, 1448}, {3, kMost / 3}, {kMost / 7, 7}};
  for (const auto& shape : shapes) {
    // The bounds are inclusive: columns -5 to width - 6 are width columns, and rows 9 to height +
    // 8 are height rows.
    PathMap map(-5, 9, shape.width - 6, shape.height + 8, false);
    ASSERT_EQ(map.size(), static_cast<std::size_t>(shape.width) * shape.height);
    // One flag gathers the result, and both loops stop at the first wrong cell, which spares an
    // assertion for each of some two million cells.
    bool exact = true;
    for (int y = 9; y < shape.height + 9 && exact; ++y) {
      for (int x = -5; x < shape.width - 5 && exact; ++x) {
        const Node n = map.At(x, y);
        exact = n.cellX() == x && n.cellY() == y;
      }
    }
    EXPECT_TRUE(exact) << shape.width << " x " << shape.height;
  }
}

TEST(PathFindingTest, SearchesPastTheCountTheMapKeepsStillAgreeWithTheLists) {
  // A map keeps the number of its latest search in a few bits of each cell and starts again
  // once they run out; searches on either side of that must still agree cell for cell.
  std::mt19937 random(5);
  const testing::DrawnMap drawn = testing::DrawMap(testing::MapKind::Rocks, 12, 9, random);
  PathMap fast = Build(drawn, 0, 0);
  PathMap lists = Build(drawn, 0, 0);
  for (int search = 0; search < 17'000; ++search) {
    // Each draw has a statement of its own, which fixes their order; inside one call the order of
    // the arguments is left to the compiler. With the fixed seed, search number n is the same
    // search on every run.
    const int x1 = static_cast<int>(random() % 12);
    const int y1 = static_cast<int>(random() % 9);
    const int x2 = static_cast<int>(random() % 12);
    const int y2 = static_cast<int>(random() % 9);
    // A blocked end is opened by both searches, each on its own map, so the two maps lose the same
    // rocks as the loop goes on and stay comparable.
    ASSERT_EQ(Walk(fast, x1, y1, x2, y2), Walk(lists, x1, y1, x2, y2, true)) << "search " << search;
    // Every cell compared now and then, and at each search around the turn.
    if (search % 97 != 0 && (search < 16'370 || search > 16'400)) continue;
    for (int x = 0; x < 12; ++x) {
      for (int y = 0; y < 9; ++y) {
        ASSERT_EQ(fast.At(x, y).g(), lists.At(x, y).g()) << x << "," << y << " search " << search;
        // index() is asked only of a parent that exists; a cell without one counts as 0.
        ASSERT_EQ(fast.At(x, y).getParent() ? fast.At(x, y).getParent().index() : 0u,
                  lists.At(x, y).getParent() ? lists.At(x, y).getParent().index() : 0u);
        ASSERT_EQ(fast.At(x, y).isImpassable(), lists.At(x, y).isImpassable());
      }
    }
  }
}

// A level's layers and objects, as the level generator leaves them, for building its map.
class PrepareTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Log::Clear(); }
  void Paint(platform::Tilemap& layer, std::initializer_list<platform::Cell> cells) {
    for (const platform::Cell c : cells) layer.SetTile(c, tile);
  }
  // Reads the layers and object cells as they are at the call, so a test paints first and prepares
  // after.
  PathMap Prepare() const { return PathFinding::Prepare(ground, obstacles, objects); }

  // Members are built in the order written: the engine comes before the grid it creates, and the
  // grid before its two layers.
  platform::Engine engine;
  platform::Object& grid = engine.CreateObject("Grid");
  platform::Tilemap& ground = grid.AddChild("Ground").AddComponent<platform::Tilemap>();
  platform::Tilemap& obstacles = grid.AddChild("Obstacles").AddComponent<platform::Tilemap>();
  PathFinding::ObjectCells objects;
  std::shared_ptr<const platform::Tile> tile = std::make_shared<const platform::Tile>();
};

TEST_F(PrepareTest, BlocksObstaclesWithoutADoorCellsWithoutGroundAndBlockingObjects) {
  // Ground on the 5 x 3 box but (4, 2); obstacles on row 1 from x = 1 to 3.
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 3; ++y) {
      if (x != 4 || y != 2) Paint(ground, {{x, y, 0}});
    }
  }
  // The obstacle at (9, 9), like the blocking object at (20, 20), lies far off the ground and must
  // not widen the map.
  Paint(obstacles, {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {9, 9, 0}});
  // A door opens an obstacle, so (2, 1) is free. It does not make up for missing ground at (4, 2),
  // nor does it win over a blocking object at (0, 0).
  objects.doors = {{2, 1, 0},   // on an obstacle
                   {4, 2, 0},   // without ground
                   {0, 0, 0}};  // where a blocking object also stands
  objects.blocking = {{0, 0, 0}, {2, 2, 0}, {3, 1, 0} /* on an obstacle */, {20, 20, 0}};
  PathMap map = Prepare();
  // Top row first; the map has one more column and row than the ground, both blocked.
  const std::vector<std::string> expected = {"######", "..#.##", ".#.#.#", "#....#"};
  ASSERT_EQ(map.xMin(), 0);
  ASSERT_EQ(map.yMin(), 0);
  ASSERT_EQ(map.xMax(), 5);
  ASSERT_EQ(map.yMax(), 3);
  for (int y = 0; y <= 3; ++y) {
    for (int x = 0; x <= 5; ++x) {
      const bool blocked =
          expected[static_cast<std::size_t>(3 - y)][static_cast<std::size_t>(x)] == '#';
      EXPECT_EQ(map.At(x, y).isImpassable(), blocked) << x << "," << y;
    }
  }
  // The extra column is 5, so 6 is already outside. Below the ground there is no extra row, so y =
  // -1 has no cell.
  EXPECT_FALSE(map.At(6, 0));
  EXPECT_FALSE(map.At(0, -1));
}

TEST_F(PrepareTest, AGroundTooLargeForALevelGivesAnEmptyMapAndSaysWhere) {
  // The ground boxes alone count 36,012,001, then 10,000,000,000 and then 3,000,001 cells. The
  // second no longer fits in 32 bits, and the third is too large although it is a single row.
  const struct {
    std::vector<platform::Cell> cells;
    const char* line;
  } cases[] = {
      {{{0, 0, 0}, {6000, 6000, 0}},
       "Path map: the ground spans (0, 0) to (6000, 6000), more cells than a level can hold "
       "(2097152); no cell is walkable"},
      {{{0, 0, 0}, {99999, 99999, 0}},
       "Path map: the ground spans (0, 0) to (99999, 99999), more cells than a level can hold "
       "(2097152); no cell is walkable"},
      {{{0, 0, 0}, {3000000, 0, 0}},
       "Path map: the ground spans (0, 0) to (3000000, 0), more cells than a level can hold "
       "(2097152); no cell is walkable"},
  };
  for (const auto& c : cases) {
    platform::Log::Clear();
    // Tiles left from the case before would stretch the box: the last case expects it to end at
    // row 0, while the one before reached row 99999.
    ground.ClearAllTiles();
    for (const platform::Cell cell : c.cells) ground.SetTile(cell, tile);
    PathMap map = Prepare();
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.At(0, 0));
    // At gives nodes without a cell on an empty map, and the search has to accept them and find
    // nothing.
    EXPECT_FALSE(PathFinding::FindShortestPath(map.At(0, 0), map.At(1, 0), map));
    EXPECT_TRUE(platform::Log::Contains(c.line)) << c.line;
  }
}

TEST_F(PrepareTest, GroundOverTheWholeRangeOfCellNumbersIsRefusedWithoutOverflow) {
  // Corner to corner each side counts 2^32 cells, so width times height is 2^64, which wraps to 0
  // in 64 bits and would look like a tiny map. The size has to be judged without forming that
  // product.
  for (const platform::Cell cell : {platform::Cell{INT_MIN, INT_MIN, 0},
                                    {INT_MAX, INT_MAX, 0},
                                    {INT_MIN, INT_MAX, 0},
                                    {INT_MAX, INT_MIN, 0}}) {
    ground.SetTile(cell, tile);
  }
  PathMap map = Prepare();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(platform::Log::Lines().size(), 1u);
}

TEST_F(PrepareTest, GroundAtTheLastCellNumbersHasNoExtraLineBeyondThem) {
  Paint(ground, {{INT_MAX - 1, INT_MAX - 1, 0}, {INT_MAX, INT_MAX, 0}});
  PathMap map = Prepare();
  // Other grounds get one column and row more, but here the next number after INT_MAX does not
  // exist, so the map ends with the ground: two by two cells.
  EXPECT_EQ(map.xMax(), INT_MAX);
  EXPECT_EQ(map.yMax(), INT_MAX);
  EXPECT_EQ(map.size(), 4u);
  EXPECT_EQ(Walk(map, INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX), "[2147483647,2147483647] > ");
}

// Random maps of every kind, searched again and again with both searches: they must agree step
// for step, and leave the same cells enterable.
class RandomMaps : public ::testing::TestWithParam<int> {};

TEST_P(RandomMaps, FastSearchAgreesWithTheOrderedListSearch) {
  using testing::MapKind;
  constexpr MapKind kinds[] = {MapKind::Open, MapKind::Rocks,      MapKind::Walled,
                               MapKind::Maze, MapKind::Serpentine, MapKind::Noise};
  std::mt19937 random(static_cast<unsigned>(GetParam()));
  // Six kinds in turn over 24 rounds give each kind four maps per seed.
  for (int round = 0; round < 24; ++round) {
    const MapKind kind = kinds[round % 6];
    // Sides run from 1 to 40, so single cells and single rows occur as well, where a search may
    // start on its own end.
    const int width = 1 + static_cast<int>(random() % 40);
    const int height = 1 + static_cast<int>(random() % 40);
    const testing::DrawnMap drawn = testing::DrawMap(kind, width, height, random);
    // The cast comes before the subtraction because the random numbers are unsigned: 3 - 10 must
    // give -7 and not wrap to a huge number. The result lies between -10 and 10.
    const int xMin = static_cast<int>(random() % 21) - 10;
    const int yMin = static_cast<int>(random() % 21) - 10;
    // Both maps live through all 30 searches of the round, so whatever an earlier search leaves
    // behind can spoil a later one and be noticed.
    PathMap fast = Build(drawn, xMin, yMin);
    PathMap lists = Build(drawn, xMin, yMin);
    for (int search = 0; search < 30; ++search) {
      const int x1 = xMin + static_cast<int>(random() % static_cast<unsigned>(width));
      const int y1 = yMin + static_cast<int>(random() % static_cast<unsigned>(height));
      const int x2 = xMin + static_cast<int>(random() % static_cast<unsigned>(width));
      const int y2 = yMin + static_cast<int>(random() % static_cast<unsigned>(height));
      ASSERT_EQ(Walk(fast, x1, y1, x2, y2), Walk(lists, x1, y1, x2, y2, true))
          << "seed " << GetParam() << " round " << round << " (" << testing::MapKindName(kind)
          << ") search " << search << " from " << x1 << "," << y1 << " to " << x2 << "," << y2;
      // The fast search resets a cell only when it reaches it; every cell must still read as the
      // list search, which resets them all, leaves it.
      for (int x = xMin; x < xMin + width; ++x) {
        for (int y = yMin; y < yMin + height; ++y) {
          const Node a = fast.At(x, y);
          const Node b = lists.At(x, y);
          ASSERT_EQ(a.g(), b.g()) << x << "," << y << " after search " << search;
          // The cell numbers are read even where there is no parent, so the comparison of presence
          // after them is what tells a missing parent from a real one.
          ASSERT_EQ(a.getParent().cellX(), b.getParent().cellX());
          ASSERT_EQ(a.getParent().cellY(), b.getParent().cellY());
          ASSERT_EQ(bool(a.getParent()), bool(b.getParent()));
        }
      }
    }
    // Searches open blocked ends, so after the round the same cells must have been opened in both
    // maps.
    for (int x = xMin; x < xMin + width; ++x) {
      for (int y = yMin; y < yMin + height; ++y) {
        ASSERT_EQ(fast.At(x, y).isImpassable(), lists.At(x, y).isImpassable()) << x << "," << y;
      }
    }
  }
}

// The upper end of Range is left out, so the seeds are 1 to 20. The function names the tests
// Seed1, Seed2 and so on, and a failing seed can be run alone.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomMaps, ::testing::Range(1, 21),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace quillmoor
