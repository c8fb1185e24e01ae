/*
 * Gathers the text keys a level can show into one sorted set, so a key used by several objects
 * appears once. Names and phrases are keys themselves, while a collectible's code yields two keys
 * built from it.
 */
#include "level/level_texts.hpp"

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
  // The word may stand anywhere in the code, in lower case only.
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
      // The quest test goes first because a code such as "COMPLETE_collectible" passes both tests,
      // yet it is not given to the player.
      if (!IsQuestCode(code)) AddCollectible(code, keys);
    }
  }
  return keys;
}

}  // namespace quillmoor
