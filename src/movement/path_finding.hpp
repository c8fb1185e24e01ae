#pragma once

#include <optional>
#include <vector>

#include "engine/grid.hpp"
#include "engine/tilemap.hpp"
#include "movement/path.hpp"
#include "movement/path_map.hpp"

namespace quillmoor {

// Searches the path map. The search is greedy best-first: it always goes on from the open cell
// nearest to the end by the estimate (the least f(); among equals, the one found last), and G
// only decides which parent a cell keeps. The route is valid but around walls it may be longer
// than the shortest one; what matters is that the same map and the same tap give the same walk.
class PathFinding {
 public:
  // What a level's objects mean to walking, as the objects layer gives it: the cells of its
  // doors, and those of the objects that are neither breakable nor interactive.
  struct ObjectCells {
    std::vector<platform::Cell> doors;
    std::vector<platform::Cell> blocking;
  };

  // Builds the path map of a level from its ground and obstacle layers and its objects: an
  // obstacle blocks unless a door stands on it, a cell without ground blocks, and so does a
  // blocking object. The map covers the ground's box plus one more column and row, always
  // blocked. A ground whose box holds more cells than a level may gives an empty map, with a log
  // line.
  static PathMap Prepare(const platform::Tilemap& ground, const platform::Tilemap& obstacles,
                         const ObjectCells& objects);

  // The steps after `start` up to and including `end`, written into `path`; false (and `path`
  // empty) when `end` cannot be reached or is `start`. Clears `end`'s blocked flag for good, so a
  // cell once searched to stays enterable. The open cells are kept as one stack per value of
  // f() threaded through the map's own tables, and cells are reset as the search first reaches
  // them: nothing is allocated unless `path` needs more room than it has.
  static bool FindShortestPath(Node start, Node end, PathMap& map, Path& path);
  // The same, into a new path; none when there is no walk.
  static std::optional<Path> FindShortestPath(Node start, Node end, PathMap& map);

  // The same search with plain ordered open and closed lists, step by step as first written;
  // kept as the reference the fast search must agree with.
  static std::optional<Path> FindShortestPathByLists(Node start, Node end, PathMap& map);

  // The node of the open list to expand next: the last one, in list order, of least f().
  static Node getNextNode(const std::vector<Node>& open);

 private:
  static void SetParent(Node n, Node parent);
  static void SetG(Node n, int g);
  static void RouteTo(Node end, Path& path);
};

}  // namespace quillmoor
