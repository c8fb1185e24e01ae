/*
 * Builds a quest from its parts, moving the by-value texts into the members.
 */
#include "game/quest.hpp"

#include <utility>

namespace quillmoor {

// The status is not listed, so its default of false makes the quest open.
Quest::Quest(std::string id, std::string npc, std::string name, std::string sentence,
             std::string world, std::int32_t level)
    : questID(std::move(id)),
      npcID(std::move(npc)),
      npcName(std::move(name)),
      questSentence(std::move(sentence)),
      worldFrom(std::move(world)),
      levelFrom(level) {}

}  // namespace quillmoor
