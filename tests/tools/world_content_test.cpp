// The shipped world can be played through: every level is reached from the first one with the
// keys, codes and characters that the levels themselves give. A key put in the wrong level, a
// misspelt code or a passage placed before the character who opens it would strand the player.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "game/characters.hpp"
#include "game/player_data.hpp"
#include "level/level_definition.hpp"
#include "platform/files.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using P = CharacterPowers;

std::map<std::string, LevelDefinition> ShippedWorld(const std::string& world) {
  std::map<std::string, LevelDefinition> levels;
  for (const auto& entry : fs::directory_iterator(fs::path(QUILLMOOR_DEFAULT_ASSETS) / "Levels")) {
    const std::string id = entry.path().stem().string();
    if (entry.path().extension() != ".json" || id.rfind(world + "_", 0) != 0) continue;
    std::vector<std::string> faults;
    auto level = LevelDefinition::FromJson(*platform::Files::ReadAllText(entry.path()), faults);
    EXPECT_TRUE(level && faults.empty()) << id;
    if (level) levels.emplace(id, std::move(*level));
  }
  return levels;
}

// What a player can hold at some point of the game: codes and playable characters.
struct Progress {
  PlayerData record;
  std::set<std::size_t> characters{0};

  bool CanUse(P power) const {
    if (power == P::None) return true;
    for (const std::size_t row : characters) {
      if (row < Characters::List().size() && Characters::List()[row].HasAbility(power)) return true;
    }
    return false;
  }
  // Returns true when the code is new.
  bool Take(const std::string& code) {
    if (code.rfind("unlock_character", 0) == 0) {
      return characters.insert(static_cast<std::size_t>(code.back() - '1')).second;
    }
    if (code.empty() || code.find("collectible") != std::string::npos || record.HasObject(code)) {
      return false;
    }
    record.actionCodes.push_back(code);
    return true;
  }
  bool CanPass(const DoorDefinition& door) const {
    if (!door.open && !record.Test(door.requirements)) return false;
    if (!CanUse(door.specialAbilityRequired == P::PassThroughSmallDoors ? P::PassThroughSmallDoors
                                                                        : P::None)) {
      return false;
    }
    return door.open || door.specialAbilityRequired != P::CreatePassages ||
           CanUse(P::CreatePassages);
  }
};

// Gathers what the reached levels give until nothing new comes; returns the levels reached.
std::set<std::string> Explore(const std::map<std::string, LevelDefinition>& levels,
                              const std::string& first, Progress& progress) {
  std::set<std::string> reached{first};
  for (bool changed = true; changed;) {
    changed = false;
    for (const std::string& id : std::set<std::string>(reached)) {
      const auto level = levels.find(id);
      if (level == levels.end()) continue;
      for (const InteractibleDefinition& item : level->second.items) {
        const bool seen = !item.isHidden || progress.CanUse(P::SpecialVision);
        if (item.isInteractible && !item.isBreakable && seen &&
            progress.CanUse(item.specialAbilityRequired)) {
          changed = progress.Take(item.actionCode) || changed;
        }
      }
      for (const DoorDefinition& door : level->second.doors) {
        if (!door.nextSceneID.empty() && progress.CanPass(door)) {
          changed = reached.insert(door.nextSceneID).second || changed;
        }
      }
    }
  }
  return reached;
}

TEST(WorldContentTest, EveryLevelOfWorld00IsReachedFromTheFirst) {
  const auto levels = ShippedWorld("world00");
  ASSERT_GE(levels.size(), 6u);
  Progress progress;
  const std::set<std::string> reached = Explore(levels, "world00_0001", progress);
  for (const auto& [id, level] : levels)
    EXPECT_TRUE(reached.contains(id)) << id << " is never reached";
  for (const std::string& id : reached)
    EXPECT_TRUE(levels.contains(id)) << "a door leads to " << id;
}

// The first steps of a new game: a chest near the start holds the key of a locked door that
// says why it stays shut and leads to level 2.
TEST(WorldContentTest, TheFirstLevelHoldsAChestWithTheKeyOfTheLockedDoorToLevel2) {
  const auto levels = ShippedWorld("world00");
  ASSERT_TRUE(levels.contains("world00_0001"));
  const LevelDefinition& first = levels.at("world00_0001");
  int locked = 0;
  for (const DoorDefinition& door : first.doors) {
    if (door.nextSceneID != "world00_0002" || door.open || door.requirements.empty()) continue;
    ++locked;
    EXPECT_FALSE(door.phrases.empty()) << "the locked door says nothing";
    EXPECT_FALSE(door.doorName.empty());
    for (const std::string& key : door.requirements) {
      bool inAChest = false;
      for (const InteractibleDefinition& item : first.items) {
        inAChest = inAChest || (item.objectID == "Chest" && item.isInteractible && !item.isHidden &&
                                item.actionCode == key);
      }
      EXPECT_TRUE(inAChest) << "no chest of level 1 gives " << key;
    }
  }
  EXPECT_EQ(locked, 1);
}

}  // namespace
}  // namespace quillmoor
