// The shipped world map places every level of world00 where the doors lead: two levels joined
// by a door lie side by side on the map, so the map reads as the player walks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "base/files.hpp"
#include "base/log.hpp"
#include "level/level_definition.hpp"
#include "level/tile_palettes.hpp"
#include "map/map_whole_world.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

TEST(ShippedMap, EveryLevelOfTheWorldIsOnTheMapOnceWithAGroundOfThePalette) {
  platform::Log::Clear();
  MapWholeWorld map = MapWholeWorld::Load();
  // The message is built only when the check fails, that is when the log holds a line, so front()
  // is not called on an empty list.
  EXPECT_EQ(platform::Log::Count(), 0u) << platform::Log::Lines().front();
  MapWorld world = map.Get("world00");
  std::set<std::string> levelFiles;
  for (const auto& entry : fs::directory_iterator(fs::path(QUILLMOOR_DEFAULT_ASSETS) / "Levels")) {
    const std::string id = entry.path().stem().string();
    // rfind with position 0 can match only at the very start, so this is a prefix test that leaves
    // out the levels of other worlds.
    if (id.rfind("world00_", 0) == 0) levelFiles.insert(id);
  }
  std::set<std::string> onMap;
  for (const MapLevel& level : world.levels) onMap.insert(level.GetWholeName());
  // Equal sets fail both ways: on a level file without a place on the map and on a place without a
  // level file.
  EXPECT_EQ(onMap, levelFiles);
  EXPECT_EQ(world.GetIndexedLevels().size(), world.levels.size()) << "two levels share a place";

  std::set<std::string> grounds;
  for (const auto& tile : TilePalettes::Load().grounds) grounds.insert(tile->name);
  for (const MapLevel& level : world.levels) {
    EXPECT_TRUE(grounds.contains(level.groundType))
        << level.GetWholeName() << " " << level.groundType;
  }
}

TEST(ShippedMap, LevelsJoinedByADoorAreNeighboursOnTheMap) {
  MapWorld world = MapWholeWorld::Load().Get("world00");
  int doors = 0;
  for (const MapLevel& level : world.levels) {
    const std::string file = platform::Files::AssetPath("Levels/" + level.GetWholeName() + ".json");
    std::vector<std::string> faults;
    // A file that cannot be read becomes empty text, so the assertion below can report its path.
    const auto definition =
        LevelDefinition::FromJson(platform::Files::ReadAllText(file).value_or(""), faults);
    ASSERT_TRUE(definition) << file;
    for (const DoorDefinition& door : definition->doors) {
      if (door.nextSceneID.empty()) continue;
      const MapLevel* next = nullptr;
      for (const MapLevel& other : world.levels) {
        if (other.GetWholeName() == door.nextSceneID) next = &other;
      }
      ASSERT_NE(next, nullptr) << door.nextSceneID << " is not on the map";
      // Places (3, 2) and (3, 3) give 0 + 1 = 1; a diagonal pair gives 2 and two levels on one
      // spot give 0, so both fail.
      EXPECT_EQ(std::abs(next->x - level.x) + std::abs(next->y - level.y), 1)
          << level.GetWholeName() << " -> " << door.nextSceneID;
      ++doors;
    }
  }
  // Without a least count the test would pass on levels that hold no doors. A passage with a door
  // on either side counts twice.
  EXPECT_GE(doors, 10);
}

}  // namespace
}  // namespace quillmoor
