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
// level's name among them, with the gift line of every code the game gives that has its
// picture in the assets folder holding `levelsFolder`. A file there that is no level adds nothing
// and gets a line in `faults` naming it.
std::set<std::string> GameTextKeys(const std::string& levelsFolder,
                                   std::vector<std::string>& faults);

// The keys the game asks for when a language has them and does without otherwise: the arrival
// tip of each level file directly in `levelsFolder`, and the gift line of every code the game
// gives (GameTextKeys asks for it outright where the code has a picture beside the folder).
std::set<std::string> OptionalGameTextKeys(const std::string& levelsFolder);

// What a gift's line over the level says, as a key: a collectible's name (the code + "_name"),
// or the code + "_gift" for anything else ("key_garden_gate_gift": "Garden key").
std::string GiftTextKey(const std::string& code);
// Where the picture of a code given lies, as a resource path: "Attacks/" + the code for
// ammunition, "Items/" + the code for anything else.
std::string GiftPicturePath(const std::string& code);
// The codes a level gives the player: what its objects (a breakable one's fixed content), its
// monsters and its characters give (what a character sells, not the sale), leaving out quest
// codes and blanks.
std::set<std::string> GivenCodes(const LevelDefinition& level);
// What the game gives whatever the levels say: a break's chance content ("life", "coin" and
// each playable character's ammunition).
std::set<std::string> ChanceCodes();

// Whether a code given to the player counts a collectible, whose texts are the code + "_name"
// and the code + "_desc".
bool IsCollectibleCode(const std::string& code);

// Whether a character's phrase code opens or completes a quest instead of being given.
bool IsQuestCode(const std::string& code);

}  // namespace quillmoor
