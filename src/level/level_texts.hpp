#pragma once

#include <set>
#include <string>
#include <vector>

#include "level/level_definition.hpp"

namespace quillmoor {

// The text keys a level shows the player: the names and phrases of its doors and characters,
// and the name and description of every collectible its objects, doors, monsters and
// characters give. Empty texts show nothing and are left out.
std::set<std::string> ShownTextKeys(const LevelDefinition& level);

// Every text key the game can ask for: those the code names (TextKeys), the character table's
// names and descriptions, and those the level files directly in `levelsFolder` show, each
// level's name among them. A file there that is no level adds nothing and gets a line in
// `faults` naming it.
std::set<std::string> GameTextKeys(const std::string& levelsFolder,
                                   std::vector<std::string>& faults);

// The keys the game asks for when a language has them and does without otherwise: the arrival
// tip of each level file directly in `levelsFolder`.
std::set<std::string> OptionalGameTextKeys(const std::string& levelsFolder);

// Whether a code given to the player counts a collectible, whose texts are the code + "_name"
// and the code + "_desc".
bool IsCollectibleCode(const std::string& code);

// Whether a character's phrase code opens or completes a quest instead of being given.
bool IsQuestCode(const std::string& code);

}  // namespace quillmoor
