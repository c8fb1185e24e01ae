/*
 * Works out which localization keys the game needs by walking level records and the character
 * table. One group of functions classifies a single code by the words inside it and builds its
 * text key or picture path; another gathers keys and codes from one level. The two folder-wide
 * functions read each level file in turn, merge what the per-level functions return with the
 * chance codes, and turn the given codes into gift keys at the end. Sets are used throughout, so a
 * key or code found in several levels counts once.
 */
#include "level/level_texts.hpp"

#include <filesystem>

#include "base/files.hpp"
#include "game/characters.hpp"
#include "game/player_data.hpp"
#include "localization/text_keys.hpp"

namespace quillmoor {
namespace {

void AddText(const std::string& key, std::set<std::string>& keys) {
  if (!key.empty()) keys.insert(key);
}

void AddCollectible(const std::string& code, std::set<std::string>& keys) {
  // Codes that are no collectible are passed over here, so callers can hand in whatever code a
  // record holds.
  if (!IsCollectibleCode(code)) return;
  keys.insert(code + "_name");
  keys.insert(code + "_desc");
}

}  // namespace

std::string GiftTextKey(const std::string& code) {
  // For a collectible this is the same name key that AddCollectible inserts, so the two ways of
  // finding it meet in one entry of the set.
  return IsCollectibleCode(code) ? code + "_name" : code + "_gift";
}

std::string GiftPicturePath(const std::string& code) {
  // The path has no extension; GameTextKeys adds ".png" when it looks for the file. The word may
  // stand anywhere in the code.
  return (code.find("projectile") != std::string::npos ? "Attacks/" : "Items/") + code;
}

std::set<std::string> GivenCodes(const LevelDefinition& level) {
  std::set<std::string> codes;
  const auto give = [&codes](const std::string& code) {
    if (PlayerData::IsBlank(code) || IsQuestCode(code)) return;
    // A code that stands for a sale is replaced by the code of the thing sold, so the same thing
    // given in one place and sold in another counts once.
    const auto sale = PlayerData::PaidCode(code);
    codes.insert(sale ? sale->code : code);
  };
  for (const InteractibleDefinition& item : level.items) {
    // A breakable thing without a code of its own gives what chance gives.
    const bool breakableWithItsOwn =
        item.isBreakable && item.actionCode != InteractibleDefinition{}.actionCode;
    // An unbreakable thing gives its code only when it is interactible, while a breakable one
    // needs a code that differs from the default of a fresh InteractibleDefinition. A thing that
    // is neither breakable nor interactible gives nothing.
    if (breakableWithItsOwn || (item.isInteractible && !item.isBreakable)) give(item.actionCode);
  }
  for (const MonsterDefinition& monster : level.monsters) give(monster.actionCode);
  for (const NonPlayerCharacterDefinition& npc : level.npcs) {
    for (const std::string& code : npc.actionCodes) give(code);
  }
  return codes;
}

std::set<std::string> ChanceCodes() {
  std::set<std::string> codes = {"life", "coin"};
  for (const CharacterInfo& row : Characters::List()) {
    // Characters without a range attack have an empty ID, which must not become a code.
    if (!row.rangeAttackID.empty()) codes.insert(row.rangeAttackID);
  }
  return codes;
}

bool IsCollectibleCode(const std::string& code) {
  return code.find("collectible") != std::string::npos;
}

bool IsQuestCode(const std::string& code) {
  // The match minds case and looks anywhere in the code, so a gift's code must contain neither
  // word in capitals, or GivenCodes leaves it out.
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
      // A quest code may contain "collectible" as well; without this test it would add a name and
      // a description key for something that is not given.
      if (!IsQuestCode(code)) AddCollectible(code, keys);
    }
  }
  return keys;
}

namespace {

// Calls visit(level ID, level) for every level file directly in `levelsFolder`, in the folder's
// order; a file there that is no level gets a line in `faults` naming it.
template <class Visit>
void ForEachLevelFile(const std::string& levelsFolder, std::vector<std::string>& faults,
                      Visit visit) {
  namespace fs = std::filesystem;
  // The level handed to `visit` lives only for that call, so a visitor has to copy what it keeps.
  // Lines are appended to `faults`, which is not cleared here.
  for (const std::string& name : platform::Files::ListFolder(levelsFolder)) {
    const fs::path path = fs::path(levelsFolder) / name;
    std::error_code error;
    // The extension is compared by case, so "moor.JSON" is skipped without a fault, as is a folder
    // named "moor.json". The error_code overload keeps a failed file query from throwing.
    if (path.extension() != ".json" || !fs::is_regular_file(path, error)) continue;
    platform::InputFile in(path.string(), LevelDefinition::kMaxFileBytes);
    if (in.TooLong()) {
      faults.push_back(path.string() + ": larger than a level file may be");
      continue;
    }
    std::vector<std::string> found;
    const auto level = LevelDefinition::FromJsonStream(in.Stream(), found);
    // The stream's own fault is tested even when a level was parsed, so a file that could not be
    // read properly is not visited. `found` can be empty in that case, hence the test before
    // front().
    if (!level || !in.Fault().empty()) {
      faults.push_back(path.string() + ": not a level file" +
                       (found.empty() ? std::string() : ": " + found.front()));
      continue;
    }
    visit(path.stem().string(), *level);
  }
}

}  // namespace

std::set<std::string> GameTextKeys(const std::string& levelsFolder,
                                   std::vector<std::string>& faults) {
  // Keys named by the code and the character table go in first, so they are present even when the
  // folder holds no level.
  std::set<std::string> keys(TextKeys::All().begin(), TextKeys::All().end());
  for (const CharacterInfo& row : Characters::List()) {
    keys.insert(row.localeKey + "_name");
    keys.insert(row.localeKey + "_desc");
  }
  std::set<std::string> given = ChanceCodes();
  ForEachLevelFile(levelsFolder, faults, [&](const std::string& id, const LevelDefinition& level) {
    keys.merge(ShownTextKeys(level));
    keys.insert(TextKeys::LevelName(id));
    given.merge(GivenCodes(level));
  });
  // A gift with a picture says what it is; one without (a flag, a lever's code) says nothing.
  namespace fs = std::filesystem;
  // The folder must be passed without a closing slash: the parent of "assets/levels" is "assets",
  // but that of "assets/levels/" is "assets/levels", where no picture would be found.
  const fs::path assets = fs::path(levelsFolder).parent_path();
  for (const std::string& code : given) {
    std::error_code error;
    // For "coin" this looks for Items/coin.png under the assets folder and, if it is there, adds
    // "coin_gift". It runs after the walk, when `given` holds the codes of all levels.
    if (fs::is_regular_file(assets / (GiftPicturePath(code) + ".png"), error)) {
      keys.insert(GiftTextKey(code));
    }
  }
  return keys;
}

std::set<std::string> OptionalGameTextKeys(const std::string& levelsFolder) {
  std::set<std::string> keys;
  std::set<std::string> given = ChanceCodes();
  std::vector<std::string> faults;  // GameTextKeys names them
  ForEachLevelFile(levelsFolder, faults, [&](const std::string& id, const LevelDefinition& level) {
    keys.insert(TextKeys::LevelTip(id));
    given.merge(GivenCodes(level));
  });
  // No picture is looked for here, so each given code yields its key.
  for (const std::string& code : given) keys.insert(GiftTextKey(code));
  return keys;
}

}  // namespace quillmoor
