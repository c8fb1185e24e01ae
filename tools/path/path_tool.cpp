// quillmoor-tools path LEVEL_FILE: the walks the player would take on a level, for bug reports
// and for checking the search by hand. Reads "x1 y1 x2 y2" lines from standard input and prints
// each path as its text form, or "none"; the map is kept from one line to the next, as in the
// game, so a cell once searched to stays enterable.

#include <iostream>
#include <sstream>
#include <string>

#include "engine/engine.hpp"
#include "engine/grid.hpp"
#include "entities/level_generator.hpp"
#include "entities/player_movement.hpp"
#include "level/level_definition.hpp"
#include "movement/path_finding.hpp"
#include "scenes/scene_chain.hpp"
#include "tool_registry.hpp"

namespace quillmoor::tools {
namespace {

// Fills the level editor's grid from the file as the level generator fills a level, then
// prepares the player controller, which builds the path map.
PlayerMovement* BuildLevel(platform::Engine& engine, const LevelDefinition& def) {
  RegisterGameScenes(engine);
  engine.LoadSceneNow(SceneNames::kLevelEditor);
  auto* generator = engine.FindFirst<LevelGenerator>();
  auto* grid = engine.FindFirst<platform::Grid>();
  auto* controller = engine.FindFirst<PlayerMovement>();
  if (!generator || !grid || !controller) return nullptr;
  LevelGenerator::LoadTiles(*grid, def, generator->obstacles, generator->grounds, generator->decors,
                            generator->backgrounds);
  if (generator->itemTemplate) LevelGenerator::LoadObjects(*grid, def, *generator->itemTemplate);
  if (generator->doorTemplate) LevelGenerator::LoadDoors(*grid, def, *generator->doorTemplate);
  controller->Prepare();
  return controller->Map() ? controller : nullptr;
}

int RunPath(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::cerr << "usage: quillmoor-tools path LEVEL_FILE < lines of \"x1 y1 x2 y2\"\n";
    return 2;
  }
  const auto def = LevelDefinition::LoadGameData(args[0]);
  if (!def) {
    std::cerr << "path: cannot read the level file " << args[0] << "\n";
    return 1;
  }
  platform::Engine engine;
  PlayerMovement* controller = BuildLevel(engine, *def);
  if (!controller) {
    std::cerr << "path: " << args[0] << " has no ground to walk on\n";
    return 1;
  }
  PathMap& map = *controller->Map();
  std::string line;
  for (std::size_t number = 1; std::getline(std::cin, line); ++number) {
    std::istringstream in(line);
    int x1, y1, x2, y2;
    if (!(in >> x1 >> y1 >> x2 >> y2)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      std::cerr << "path: line " << number << " is not \"x1 y1 x2 y2\"\n";
      return 2;
    }
    auto path = PathFinding::FindShortestPath(map.At(x1, y1), map.At(x2, y2), map);
    std::cout << (path ? path->ToString() : std::string("none")) << "\n";
  }
  return 0;
}

}  // namespace

ToolEntry PathTool() {
  return {"path", "path LEVEL_FILE",
          "prints the walk between the cells of each \"x1 y1 x2 y2\" line", RunPath};
}

}  // namespace quillmoor::tools
