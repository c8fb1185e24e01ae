#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

// The engine and what it stands on: their units are the pieces a newcomer learns one after the
// other, so they must come in an order, each needing only those before it.
const std::vector<std::string> kOrderedFolders = {"base", "serialization", "engine", "platform"};

// Which units of the folders include which: a unit is a header with its source ("engine/ui" for
// engine/ui.hpp and engine/ui.cpp), both counted as one. Includes of other folders are left out.
using UnitGraph = std::map<std::string, std::set<std::string>>;

UnitGraph ReadUnits(const fs::path& src, const std::vector<std::string>& folders) {
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  const auto checked = [&](const std::string& unit) {
    const std::string folder = unit.substr(0, unit.find('/'));
    return std::find(folders.begin(), folders.end(), folder) != folders.end();
  };
  UnitGraph graph;
  for (const std::string& folder : folders) {
    if (!fs::is_directory(src / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
      const fs::path relative = fs::relative(entry.path(), src);
      const std::string unit = fs::path(relative).replace_extension().generic_string();
      auto& includes = graph[unit];
      std::ifstream in(entry.path());
      std::string line;
      while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        fs::path target = m[1].str();
        // Without a folder it is beside the file itself.
        if (m[1].str().find('/') == std::string::npos) target = relative.parent_path() / target;
        const std::string to = target.replace_extension().lexically_normal().generic_string();
        if (to != unit && checked(to)) includes.insert(to);
      }
    }
  }
  return graph;
}

// The units that reach each other (Tarjan's strongly connected components), of two or more.
std::vector<std::set<std::string>> Circles(const UnitGraph& graph) {
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::set<std::string>> circles;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& unit) {
    index[unit] = low[unit] = next++;
    stack.push_back(unit);
    onStack.insert(unit);
    if (auto it = graph.find(unit); it != graph.end()) {
      for (const std::string& to : it->second) {
        if (!index.contains(to)) {
          visit(to);
          low[unit] = std::min(low[unit], low[to]);
        } else if (onStack.contains(to)) {
          low[unit] = std::min(low[unit], index[to]);
        }
      }
    }
    if (low[unit] != index[unit]) return;
    std::set<std::string> component;
    std::string member;
    do {
      member = stack.back();
      stack.pop_back();
      onStack.erase(member);
      component.insert(member);
    } while (member != unit);
    if (component.size() > 1) circles.push_back(std::move(component));
  };
  for (const auto& [unit, includes] : graph) {
    if (!index.contains(unit)) visit(unit);
  }
  std::sort(circles.begin(), circles.end());
  return circles;
}

// One message per circle: the shortest way round it from its first unit by name, which is the
// include to look at first ("engine/a -> engine/b -> engine/a").
std::vector<std::string> IncludeCircles(const fs::path& src,
                                        const std::vector<std::string>& folders) {
  const UnitGraph graph = ReadUnits(src, folders);
  std::vector<std::string> found;
  for (const std::set<std::string>& circle : Circles(graph)) {
    const std::string& start = *circle.begin();
    std::map<std::string, std::string> cameFrom;
    std::deque<std::string> queue{start};
    std::string last;
    while (!queue.empty() && last.empty()) {
      const std::string unit = queue.front();
      queue.pop_front();
      for (const std::string& to : graph.at(unit)) {
        if (!circle.contains(to)) continue;
        if (to == start) {
          last = unit;
          break;
        }
        if (cameFrom.try_emplace(to, unit).second) queue.push_back(to);
      }
    }
    std::vector<std::string> way{start};
    for (std::string unit = last; unit != start; unit = cameFrom.at(unit)) way.push_back(unit);
    std::reverse(way.begin() + 1, way.end());
    std::string message;
    for (const std::string& unit : way) message += unit + " -> ";
    found.push_back(message + start);
  }
  return found;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

TEST(IncludeCycles, NoUnitsOfTheEngineAndBelowIncludeEachOtherInACircle) {
  const fs::path src = fs::path(QUILLMOOR_SOURCE_DIR) / "src";
  ASSERT_GT(ReadUnits(src, kOrderedFolders).size(), 20u);  // the folders are where it looks
  const std::vector<std::string> found = IncludeCircles(src, kOrderedFolders);
  EXPECT_TRUE(found.empty()) << Joined(found);
}

// The check itself, on a small tree: a circle through two sources counts (a unit's header and
// source are one), as does one across folders; a chain, and a way round through a folder left
// out, do not.
TEST(IncludeCycles, TheCheckFindsACircleOfUnits) {
  testing::ScratchFolder tree("include-cycles");
  tree.Write("src/engine/a.hpp", "#pragma once\n");
  tree.Write("src/engine/a.cpp", "#include \"engine/a.hpp\"\n  #  include \"b.hpp\"\n");
  tree.Write("src/engine/b.hpp", "#pragma once\n#include <vector>\n");
  tree.Write("src/engine/b.cpp", "#include \"engine/b.hpp\"\n#include \"engine/a.hpp\"\n");
  tree.Write("src/base/p.hpp", "#include \"platform/q.hpp\"\n");
  tree.Write("src/platform/q.cpp", "#include \"serialization/r.hpp\"\n");
  tree.Write("src/serialization/r.hpp", "#include \"base/p.hpp\"\n");
  tree.Write("src/engine/d.cpp", "#include \"engine/e.hpp\"\n");
  tree.Write("src/engine/e.hpp", "#include \"game/g.hpp\"\n#include \"engine/a.hpp\"\n");
  tree.Write("src/game/g.cpp", "#include \"engine/d.hpp\"\n");
  EXPECT_EQ(IncludeCircles(tree / "src", kOrderedFolders),
            (std::vector<std::string>{
                "base/p -> platform/q -> serialization/r -> base/p",
                "engine/a -> engine/b -> engine/a",
            }));
  tree.Write("src/engine/b.cpp", "#include \"engine/b.hpp\"\n");
  EXPECT_EQ(IncludeCircles(tree / "src", kOrderedFolders),
            (std::vector<std::string>{"base/p -> platform/q -> serialization/r -> base/p"}));
}

}  // namespace
}  // namespace quillmoor
