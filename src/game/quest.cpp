#include "game/quest.hpp"

#include <utility>

namespace quillmoor {

Quest::Quest(std::string questID, std::string npcID, std::string npcName, std::string questSentence,
             std::string worldFrom, std::int32_t levelFrom)
    : questID(std::move(questID)),
      npcID(std::move(npcID)),
      npcName(std::move(npcName)),
      questSentence(std::move(questSentence)),
      worldFrom(std::move(worldFrom)),
      levelFrom(levelFrom) {}

}  // namespace quillmoor
