#pragma once

#include <memory>
#include <string>
#include <vector>

#include "entities/movable.hpp"

namespace quillmoor {

// A character that talks: says its phrases, may give action codes and quests. The level
// generator copies the level record into these fields; the talking arrives with the dialogs.
class NonPlayerCharacter : public platform::ComponentOf<NonPlayerCharacter, Movable> {
 public:
  std::vector<std::string> phrases;       // localization keys, in speaking order
  std::string npcName;                    // localization key of its name
  std::vector<std::string> requirements;  // condition of phrase i
  std::vector<std::string> actionCodes;   // code applied when phrase i is said
  bool isHidden = false;                  // shown only with special vision

  // The player arrived beside the character; the dialog arrives with the characters' talk.
  virtual void StartDialog() {}
};

}  // namespace quillmoor
