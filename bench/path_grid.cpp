// quillmoor_path_grid: the game's path search over a map drawn in characters, so that it can be
// run and timed beside other programs that read the same files (bench/path_vs_reference.sh).
//
//   quillmoor_path_grid MAP            one line per query: the walk's text form, "none", or
//                                      "invalid" when a cell of the query is outside the map
//   quillmoor_path_grid --time N MAP   the map built afresh N times, every query searched in
//                                      order each time; prints the median microseconds a query
//                                      and the bytes a cell the map took
//
// A map file: a line "W H [OX OY]", then H rows of W characters, the top row first (the last row
// is y = OY, x = OX at the left; a short row is padded with blanks), then one "x1 y1 x2 y2" query
// a line; blank lines and lines starting with ';' or '#' are skipped. A cell's character says
// what the level holds there:
//   '.' ground   '#' ground and an obstacle   ' ' or '_' nothing   'X' an obstacle, no ground
//   'D' a door on an obstacle   'd' a door   'B' a blocking object   'C' a chest   'K' a breakable
// The path map is built as a level's is: it covers the ground's box and one more column and row;
// an obstacle blocks unless a door stands on it, a cell without ground blocks, and so does a
// blocking object. All queries run on one map, as a level's taps do.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "allocation_count.hpp"
#include "movement/path_finding.hpp"

namespace {

using quillmoor::Node;
using quillmoor::Path;
using quillmoor::PathFinding;
using quillmoor::PathMap;

struct Query {
  int x1, y1, x2, y2;
};

struct GridFile {
  int width = 0, height = 0, originX = 0, originY = 0;
  std::vector<std::string> rows;  // top row first, each `width` long
  std::vector<Query> queries;

  char At(int x, int y) const {  // ' ' outside the drawn rows
    const int column = x - originX;
    const int row = height - 1 - (y - originY);
    if (column < 0 || column >= width || row < 0 || row >= height) return ' ';
    return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }
};

bool Ground(char c) {
  switch (c) {
    case '.':
    case '#':
    case 'D':
    case 'd':
    case 'B':
    case 'C':
    case 'K':
      return true;
    default:
      return false;
  }
}
bool Blocked(char c) {
  // No ground (an obstacle alone too), an obstacle without a door, or an object neither
  // breakable nor interactive.
  return !Ground(c) || c == '#' || c == 'B';
}

bool Read(const std::string& file, GridFile& grid, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file;
    return false;
  }
  std::string line;
  if (!std::getline(in, line)) {
    error = file + " is empty";
    return false;
  }
  std::istringstream header(line);
  if (!(header >> grid.width >> grid.height) || grid.width < 0 || grid.height < 0) {
    error = file + ": the first line is not \"W H [OX OY]\"";
    return false;
  }
  header >> grid.originX >> grid.originY;
  for (int r = 0; r < grid.height; ++r) {
    if (!std::getline(in, line)) line.clear();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.resize(static_cast<std::size_t>(grid.width), ' ');
    grid.rows.push_back(line);
  }
  while (std::getline(in, line)) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == ';' || line[first] == '#') continue;
    Query q{};
    std::istringstream fields(line);
    if (!(fields >> q.x1 >> q.y1 >> q.x2 >> q.y2)) {
      error = file + ": \"" + line + "\" is not \"x1 y1 x2 y2\"";
      return false;
    }
    grid.queries.push_back(q);
  }
  return true;
}

PathMap Build(const GridFile& grid) {
  int xMin = 0, yMin = 0, xMax = -1, yMax = -1;
  for (int r = 0; r < grid.height; ++r) {
    for (int c = 0; c < grid.width; ++c) {
      if (!Ground(grid.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])) continue;
      const int x = grid.originX + c;
      const int y = grid.originY + grid.height - 1 - r;
      if (xMax < xMin) {
        xMin = xMax = x;
        yMin = yMax = y;
      }
      xMin = std::min(xMin, x);
      xMax = std::max(xMax, x);
      yMin = std::min(yMin, y);
      yMax = std::max(yMax, y);
    }
  }
  if (xMax < xMin) return PathMap(0, 0, 0, 0, true);  // no ground: one blocked cell
  // The box ends one past the last column and row of ground, and the map includes that end,
  // which has no ground: every cell starts blocked and those that are not are freed.
  PathMap map(xMin, yMin, xMax + 1, yMax + 1, true);
  for (int y = yMin; y <= yMax; ++y) {
    for (int x = xMin; x <= xMax; ++x) {
      if (!Blocked(grid.At(x, y))) map.At(x, y).setImpassable(false);
    }
  }
  return map;
}

void Append(std::string& out, int value) {
  char digits[16];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}

int Answer(const GridFile& grid) {
  PathMap map = Build(grid);
  Path path;
  std::string out;
  for (const Query& q : grid.queries) {
    const Node start = map.At(q.x1, q.y1);
    const Node end = map.At(q.x2, q.y2);
    if (!start || !end) {
      out += "invalid\n";
    } else if (!PathFinding::FindShortestPath(start, end, map, path)) {
      out += "none\n";
    } else {
      for (const Node n : path.nodes) {
        out += '[';
        Append(out, n.cellX());
        out += ',';
        Append(out, n.cellY());
        out += "] > ";
      }
      out += '\n';
    }
    if (out.size() > (1u << 16)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

int Time(const GridFile& grid, int reps) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> perQuery;
  double bytesPerCell = 0;
  std::size_t walks = 0;
  for (int r = 0; r < std::max(reps, 1); ++r) {
    const auto before = quillmoor::bench::Allocated();
    PathMap map = Build(grid);
    const auto after = quillmoor::bench::Allocated();
    bytesPerCell = static_cast<double>(after.bytes - before.bytes) /
                   static_cast<double>(std::max<std::size_t>(map.size(), 1));
    std::vector<std::pair<Node, Node>> ends;
    for (const Query& q : grid.queries) ends.emplace_back(map.At(q.x1, q.y1), map.At(q.x2, q.y2));
    Path path;
    path.nodes.reserve(map.size());  // the walks' room, as a level's player keeps it
    walks = 0;
    const auto t0 = Clock::now();
    for (const auto& [start, end] : ends) {
      if (start && end && PathFinding::FindShortestPath(start, end, map, path)) ++walks;
    }
    const auto t1 = Clock::now();
    perQuery.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() /
                       static_cast<double>(std::max<std::size_t>(grid.queries.size(), 1)));
  }
  std::sort(perQuery.begin(), perQuery.end());
  const std::size_t n = perQuery.size();
  const double median =
      n % 2 == 1 ? perQuery[n / 2] : (perQuery[n / 2 - 1] + perQuery[n / 2]) / 2.0;
  std::printf("us/query %.3f queries %zu walks %zu bytes/cell %.2f\n", median, grid.queries.size(),
              walks, bytesPerCell);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 0;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--time" && i + 1 < argc) {
      reps = std::atoi(argv[++i]);
    } else if (!a.empty() && a[0] != '-' && file.empty()) {
      file = a;
    } else {
      file.clear();
      break;
    }
  }
  if (file.empty()) {
    std::cerr << "usage: quillmoor_path_grid [--time REPS] MAP\n";
    return 2;
  }
  GridFile grid;
  std::string error;
  if (!Read(file, grid, error)) {
    std::cerr << "quillmoor_path_grid: " << error << "\n";
    return 1;
  }
  return reps > 0 ? Time(grid, reps) : Answer(grid);
}
