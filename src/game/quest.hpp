#pragma once

#include <cstdint>
#include <string>

namespace quillmoor {

// A quest given by a non-player character; it only moves from open to completed.
struct Quest {
  Quest() = default;  // an empty quest, filled field by field when read from a file
  // A new open quest, received in `worldFrom` at level `levelFrom`.
  Quest(std::string questID, std::string npcID, std::string npcName, std::string questSentence,
        std::string worldFrom, std::int32_t levelFrom);

  std::string questID;                // the quest's key
  std::string npcID;                  // character ID of the character that gave it
  std::string npcName;                // that character's name
  std::string questSentence;          // the phrase it was given with
  bool status = false;                // false while open, true once completed
  std::string worldFrom = "world00";  // world where it was received
  std::int32_t levelFrom = -1;        // level number where it was received

  bool operator==(const Quest&) const = default;
};

}  // namespace quillmoor
