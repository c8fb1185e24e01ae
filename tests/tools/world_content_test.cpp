// The shipped world can be played through: every level is reached from the first one with the
// keys, codes and characters that the levels themselves give. A key put in the wrong level, a
// misspelt code or a passage placed before the character who opens it would strand the player.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "base/files.hpp"
#include "game/characters.hpp"
#include "game/player_data.hpp"
#include "level/level_definition.hpp"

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

// What a player can hold at some point of the game: codes, playable characters, quests opened
// and completed, and where each code came from.
struct Progress {
  PlayerData record;
  std::set<std::size_t> characters{0};
  std::set<std::string> opened, completed;        // quest IDs
  std::set<std::string> completedOnARequirement;  // by a phrase that needs something held
  std::map<std::string, std::string> givenBy;     // code -> "villager", "monster", "object"

  bool CanUse(P power) const {
    if (power == P::None) return true;
    for (const std::size_t row : characters) {
      if (row < Characters::List().size() && Characters::List()[row].HasAbility(power)) return true;
    }
    return false;
  }
  bool CanFight() const { return CanUse(P::Attack) || CanUse(P::AttackFromDistance); }
  // Returns true when the code is new.
  bool Take(const std::string& code, const char* from = "object") {
    if (!code.empty()) givenBy.emplace(code, from);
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

// One talk with a villager, phrase after phrase as the dialog goes: a phrase whose requirement
// fails is skipped, an empty one ends the talk once its code is applied. True when something new
// came of it.
bool Talk(const NonPlayerCharacterDefinition& npc, Progress& progress) {
  bool changed = false;
  for (std::size_t i = 0; i < npc.phrases.size(); ++i) {
    if (i < npc.requirements.size() && !progress.record.Test(npc.requirements[i])) continue;
    const std::string code = i < npc.actionCodes.size() ? npc.actionCodes[i] : std::string();
    const bool conditioned =
        i < npc.requirements.size() && !PlayerData::IsBlank(npc.requirements[i]);
    if (code.find("NOT") != std::string::npos) {
      changed = progress.opened.insert(code.substr(3)).second || changed;
    } else if (code.find("COMPLETE") != std::string::npos) {
      changed = progress.completed.insert(code.substr(8)).second || changed;
      if (conditioned) progress.completedOnARequirement.insert(code.substr(8));
    } else {
      changed = progress.Take(code, "villager") || changed;
    }
    if (npc.phrases[i].empty()) break;
  }
  return changed;
}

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
      for (const MonsterDefinition& monster : level->second.monsters) {
        if (progress.CanFight()) changed = progress.Take(monster.actionCode, "monster") || changed;
      }
      for (const NonPlayerCharacterDefinition& npc : level->second.npcs) {
        if (!npc.isHidden || progress.CanUse(P::SpecialVision))
          changed = Talk(npc, progress) || changed;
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

// All four characters can be played in world00, one of them unlocked by a villager; at least
// two quests are opened and then completed by a phrase that needs what the quest asked for; a
// monster guards a key that a door requires.
TEST(WorldContentTest, World00UnlocksEveryCharacterAndItsQuestsCanBeCompleted) {
  const auto levels = ShippedWorld("world00");
  Progress progress;
  Explore(levels, "world00_0001", progress);
  EXPECT_EQ(progress.characters, (std::set<std::size_t>{0, 1, 2, 3}));
  int byVillagers = 0;
  for (const auto& [code, from] : progress.givenBy) {
    if (code.rfind("unlock_character", 0) == 0 && from == "villager") ++byVillagers;
  }
  EXPECT_GE(byVillagers, 1) << "no villager unlocks a character";
  // A player may come with what a quest asks before ever hearing of it; the quest must still be
  // one that a villager gives.
  std::set<std::string> given;
  for (const auto& [id, level] : levels) {
    for (const auto& npc : level.npcs) {
      for (const std::string& code : npc.actionCodes) {
        if (code.rfind("NOT", 0) == 0) given.insert(code.substr(3));
      }
    }
  }
  EXPECT_GE(progress.completedOnARequirement.size(), 2u);
  for (const std::string& quest : progress.completedOnARequirement) {
    EXPECT_TRUE(given.contains(quest)) << quest << " is completed but no villager gives it";
  }
  std::set<std::string> keys;
  for (const auto& [id, level] : levels) {
    for (const DoorDefinition& door : level.doors)
      keys.insert(door.requirements.begin(), door.requirements.end());
  }
  bool guarded = false;
  for (const std::string& key : keys) {
    const auto from = progress.givenBy.find(key);
    guarded = guarded || (from != progress.givenBy.end() && from->second == "monster");
  }
  EXPECT_TRUE(guarded) << "no monster guards the key of a door";
}

// world00 has a goal and an end: a quest opened on its first level is completed on its last, by
// a villager who says so only to a player holding what the quest was for.
TEST(WorldContentTest, World00sGoalIsGivenOnTheFirstLevelAndReachedOnTheLast) {
  const auto levels = ShippedWorld("world00");
  ASSERT_FALSE(levels.empty());
  const auto opens = [](const LevelDefinition& level) {
    std::set<std::string> quests;
    for (const auto& npc : level.npcs) {
      for (const std::string& code : npc.actionCodes) {
        if (code.rfind("NOT", 0) == 0) quests.insert(code.substr(3));
      }
    }
    return quests;
  };
  const LevelDefinition& last = levels.rbegin()->second;  // level IDs sort by number
  const std::set<std::string> goals = opens(levels.begin()->second);
  bool ends = false;
  for (const auto& npc : last.npcs) {
    for (std::size_t i = 0; i < npc.actionCodes.size() && i < npc.requirements.size(); ++i) {
      const std::string& code = npc.actionCodes[i];
      if (code.rfind("COMPLETE", 0) != 0 || !goals.contains(code.substr(8))) continue;
      EXPECT_FALSE(npc.requirements[i].empty() || npc.requirements[i].rfind("NOT", 0) == 0)
          << code << " is completed without asking for anything";
      ends = true;
    }
  }
  EXPECT_TRUE(ends) << "no quest of the first level is completed on " << levels.rbegin()->first;
}

// Nothing of world00 waits for a power that no character it unlocks has: a door for small
// characters, a hidden thing or villager, a rock for a strong one. Such content is never used.
TEST(WorldContentTest, EverythingInWorld00IsForTheCharactersItUnlocks) {
  const auto levels = ShippedWorld("world00");
  Progress progress;
  Explore(levels, "world00_0001", progress);
  for (const auto& [id, level] : levels) {
    for (const InteractibleDefinition& item : level.items) {
      if (!item.isInteractible && !item.isBreakable) continue;  // decoration
      EXPECT_TRUE(!item.isHidden || progress.CanUse(P::SpecialVision))
          << id << ": the " << item.objectID << " at " << item.position.x << "," << item.position.y
          << " is hidden from every character";
      EXPECT_TRUE(progress.CanUse(item.specialAbilityRequired))
          << id << ": the " << item.objectID << " at " << item.position.x << "," << item.position.y
          << " needs a power no character has";
    }
    for (const DoorDefinition& door : level.doors) {
      if (door.nextSceneID.empty()) continue;  // where the player starts
      EXPECT_TRUE(!door.isHidden || progress.CanUse(P::SpecialVision))
          << id << ": the door to " << door.nextSceneID << " is hidden from every character";
      const bool needsPower = door.specialAbilityRequired == P::PassThroughSmallDoors ||
                              (!door.open && door.specialAbilityRequired == P::CreatePassages);
      EXPECT_TRUE(!needsPower || progress.CanUse(door.specialAbilityRequired))
          << id << ": the door to " << door.nextSceneID << " needs a power no character has";
    }
    for (const NonPlayerCharacterDefinition& npc : level.npcs) {
      EXPECT_TRUE(!npc.isHidden || progress.CanUse(P::SpecialVision))
          << id << ": " << npc.characterID << " is hidden from every character";
    }
  }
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
