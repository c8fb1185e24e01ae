/*
 * Asks the path command of the tools binary for 60 random walks on each file of the Levels folder
 * and compares its answers with those of a second search run in this process. RunTool sends the
 * walks on standard input; Reference builds the level in an engine of its own and writes one line
 * per walk. The outputs are compared as whole strings, so the order of the walks counts as well.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "engine/engine.hpp"
#include "engine/grid.hpp"
#include "entities/level_generator.hpp"
#include "entities/player_movement.hpp"
#include "level/level_definition.hpp"
#include "movement/path_finding.hpp"
#include "scenes/scene_chain.hpp"
#include "support/run_program.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

std::string RunTool(const std::string& level, const std::string& input) {
  return testing::RunProgram(std::string(QUILLMOOR_TOOLS_BINARY) + " path " + level,
                             testing::Errors::Dropped, input)
      .out;
}

// The same level built in this process, searched with the ordered-list reference search.
std::string Reference(const std::string& level, const std::vector<std::array<int, 4>>& walks) {
  platform::Engine engine;
  RegisterGameScenes(engine);
  engine.LoadSceneNow(SceneNames::kLevelEditor);
  auto* generator = engine.FindFirst<LevelGenerator>();
  auto* grid = engine.FindFirst<platform::Grid>();
  auto* controller = engine.FindFirst<PlayerMovement>();
  const auto def = LevelDefinition::LoadGameData(level);
  // The pointers are used without a check from here on, so a failed setup ends here with a text
  // that the caller's comparison shows.
  if (!def || !generator || !grid || !controller) return "no level";
  LevelGenerator::LoadTiles(*grid, *def, generator->obstacles, generator->grounds,
                            generator->decors, generator->backgrounds);
  LevelGenerator::LoadObjects(*grid, *def, *generator->itemTemplate);
  LevelGenerator::LoadDoors(*grid, *def, *generator->doorTemplate);
  // Runs after tiles, objects and doors are in the grid and before the map is asked for.
  controller->Prepare();
  PathMap& map = *controller->Map();
  std::string out;
  for (const auto& w : walks) {
    auto path = PathFinding::FindShortestPathByLists(map.At(w[0], w[1]), map.At(w[2], w[3]), map);
    out += (path ? path->ToString() : std::string("none")) + "\n";
  }
  return out;
}

TEST(PathToolTest, PrintsTheWalksTheReferenceSearchFindsOnEveryShippedLevel) {
  const std::string folder = platform::Files::AssetPath("Levels");
  // The seed is fixed, so a failing walk comes up again in the next run.
  std::mt19937 random(5);
  for (const auto& name : platform::Files::ListFolder(folder)) {
    const std::string level = folder + "/" + name;
    std::vector<std::array<int, 4>> walks;
    std::string input;
    for (int i = 0; i < 60; ++i) {
      // Cells a little past the level's edges too: they are no cell of the map.
      std::array<int, 4> w{};
      // The remainder is 0 to 25, so v runs from -2 to 23. The cast comes before the subtraction,
      // which would wrap around on an unsigned 0 or 1.
      for (int& v : w) v = static_cast<int>(random() % 26) - 2;
      walks.push_back(w);
      input += std::to_string(w[0]) + " " + std::to_string(w[1]) + " " + std::to_string(w[2]) +
               " " + std::to_string(w[3]) + "\n";
    }
    EXPECT_EQ(RunTool(level, input), Reference(level, walks)) << name;
  }
}

TEST(PathToolTest, AMissingLevelFileFails) {
  EXPECT_EQ(RunTool("/nonexistent/world00_0001.json", "1 1 2 2\n"), "");
}

}  // namespace
}  // namespace quillmoor
