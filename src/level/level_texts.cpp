#include "level/level_texts.hpp"

#include <filesystem>
#include <fstream>

#include "base/files.hpp"
#include "game/characters.hpp"
#include "localization/text_keys.hpp"

namespace quillmoor {
namespace {

void AddText(const std::string& key, std::set<std::string>& keys) {
  if (!key.empty()) keys.insert(key);
}

void AddCollectible(const std::string& code, std::set<std::string>& keys) {
  if (!IsCollectibleCode(code)) return;
  keys.insert(code + "_name");
  keys.insert(code + "_desc");
}

}  // namespace

bool IsCollectibleCode(const std::string& code) {
  return code.find("collectible") != std::string::npos;
}

bool IsQuestCode(const std::string& code) {
  return code.find("NOT") != std::string::npos || code.find("COMPLETE") != std::string::npos;
}

std::set<std::string> ShownTextKeys(const LevelDefinition& level) {
  std::set<std::string> keys;
  for (const DoorDefinition& door : level.doors) {
    AddText(door.doorName, keys);
    for (const std::string& phrase : door.phrases) AddText(phrase, keys);
    AddCollectible(door.actionCode, keys);
  }
  for (const InteractibleDefinition& item : level.items) AddCollectible(item.actionCode, keys);
  for (const MonsterDefinition& monster : level.monsters) AddCollectible(monster.actionCode, keys);
  for (const NonPlayerCharacterDefinition& npc : level.npcs) {
    AddText(npc.npcName, keys);
    for (const std::string& phrase : npc.phrases) AddText(phrase, keys);
    for (const std::string& code : npc.actionCodes) {
      if (!IsQuestCode(code)) AddCollectible(code, keys);
    }
  }
  return keys;
}

std::set<std::string> GameTextKeys(const std::string& levelsFolder,
                                   std::vector<std::string>& faults) {
  std::set<std::string> keys(TextKeys::All().begin(), TextKeys::All().end());
  for (const CharacterInfo& row : Characters::List()) {
    keys.insert(row.localeKey + "_name");
    keys.insert(row.localeKey + "_desc");
  }
  namespace fs = std::filesystem;
  for (const std::string& name : platform::Files::ListFolder(levelsFolder)) {
    const fs::path path = fs::path(levelsFolder) / name;
    std::error_code error;
    if (path.extension() != ".json" || !fs::is_regular_file(path, error)) continue;
    if (fs::file_size(path, error) > LevelDefinition::kMaxFileBytes) {
      faults.push_back(path.string() + ": larger than a level file may be");
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> found;
    const auto level = LevelDefinition::FromJsonStream(in, found);
    if (!level) {
      faults.push_back(path.string() + ": not a level file" +
                       (found.empty() ? std::string() : ": " + found.front()));
      continue;
    }
    keys.merge(ShownTextKeys(*level));
    keys.insert(TextKeys::LevelName(path.stem().string()));
  }
  return keys;
}

std::set<std::string> OptionalGameTextKeys(const std::string& levelsFolder) {
  std::set<std::string> keys;
  for (const std::string& name : platform::Files::ListFolder(levelsFolder)) {
    const std::filesystem::path path(name);
    if (path.extension() == ".json") keys.insert(TextKeys::LevelTip(path.stem().string()));
  }
  return keys;
}

}  // namespace quillmoor
