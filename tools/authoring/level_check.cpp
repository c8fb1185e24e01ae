// quillmoor-tools level-check FILE...: checks level files the way a level designer wants before
// shipping them. One line per problem, "FILE: RECORD: REASON"; the exit code is 1 when any
// problem was found.
//
// Each file alone: its name, tile types, things standing on ground, doors leading to levels that
// lead back, routes, the pictures of monsters and villagers, and every text key it shows (names,
// phrases, the collectibles given) in both language files of its assets folder. Then the file in
// its world, played through from the world's first level (level_check_walk.hpp): the level is
// reached, its doors and the things to use can be walked to with the characters unlocked by then,
// and every locked door's code is given on the way before it. Last, once per folder, the world map
// "Map/worlds.json" beside the Levels folder, when there is one: one level per map position, and
// every level on the map has its file and every level file its place on the map.

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/files.hpp"
#include "engine/grid.hpp"
#include "game/level_id.hpp"
#include "game/player_data.hpp"
#include "level/level_definition.hpp"
#include "level/level_texts.hpp"
#include "level_check_walk.hpp"
#include "localization/localization_data.hpp"
#include "map/map_whole_world.hpp"
#include "tool_registry.hpp"

namespace quillmoor::tools {
namespace {

namespace fs = std::filesystem;

using CellKey = std::pair<std::int32_t, std::int32_t>;

std::string CellText(std::int32_t x, std::int32_t y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The texts of both language files, by key; keys of a file that could not be read are empty.
struct Languages {
  std::string folder;  // the assets folder they were read from
  std::set<std::string> en, fr;
};

// The tile layers of one level, to look cells up in, and what stands on them.
struct Layers {
  std::map<CellKey, std::string> ground;     // cell -> tile name
  std::map<CellKey, std::string> obstacles;  // cell -> tile name
  std::set<CellKey> doors;                   // a door's cell can be walked even on an obstacle
  std::map<CellKey, std::string> blocking;   // cell -> the thing that stands in the way there
};

// The cells a character gliding in a straight line from the middle of cell a to the middle of
// cell b passes over, in order, a and b left out. Where the line runs exactly through a corner
// it goes on diagonally, over neither cell beside the corner, as a walker steps diagonally
// between two cells whatever they hold.
std::vector<CellKey> CellsBetween(CellKey a, CellKey b) {
  std::vector<CellKey> cells;
  const long long dx = static_cast<long long>(b.first) - a.first;
  const long long dy = static_cast<long long>(b.second) - a.second;
  const long long nx = dx < 0 ? -dx : dx, ny = dy < 0 ? -dy : dy;
  const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
  CellKey at = a;
  for (long long ix = 0, iy = 0; ix < nx || iy < ny;) {
    // The line next leaves the cell across a column border at (ix + 1/2) / nx of its length,
    // across a row border at (iy + 1/2) / ny: whichever comes first, or both at once.
    const long long column = (1 + 2 * ix) * ny, row = (1 + 2 * iy) * nx;
    if (column <= row) {
      at.first += sx;
      ++ix;
    }
    if (row <= column) {
      at.second += sy;
      ++iy;
    }
    if (at != b) cells.push_back(at);
  }
  return cells;
}

class LevelChecker {
 public:
  int problems = 0;

  void Check(const std::string& file);

 private:
  void Problem(const std::string& record, const std::string& reason) {
    std::cout << file_ << ": " << (record.empty() ? "" : record + ": ") << reason << "\n";
    ++problems;
  }
  std::optional<LevelDefinition> Read(const std::string& file, bool report);
  void CheckName(const LevelDefinition& level);
  void CheckLayer(const char* key, const std::vector<TilePlot>& cells, int block,
                  std::map<CellKey, std::string>* names);
  void CheckBackground(const LevelDefinition& level);
  void CheckOnGround(const std::string& record, const TilePlot& cell);
  void CheckRoute(const std::string& record, const std::vector<TilePlot>& route);
  void CheckDoor(const std::string& record, const DoorDefinition& door);
  void CheckMonster(const std::string& record, const MonsterDefinition& monster);
  void CheckCharacter(const std::string& record, const NonPlayerCharacterDefinition& npc);
  void CheckSheet(const std::string& record, const AnimatedDefinition& character);
  void CheckText(const std::string& record, const char* field, const std::string& key);
  std::string LevelFile(const std::string& levelID) const;
  // The assets folder the level belongs to: the one holding its Levels folder, when it has
  // the language files, or else the game's own.
  std::string AssetsFolder() const;
  const Languages& LanguagesOf(const std::string& assets);
  void CheckWalk(const LevelDefinition& level);
  void CheckWalkTo(const WorldWalk& walk, const std::string& record, const TilePlot& cell,
                   bool hidden);
  void CheckPower(const WorldWalk& walk, const std::string& record, CharacterPowers power,
                  const char* what);
  void CheckCollectibleTexts(const std::string& record, const std::string& code);

  // Every level of a folder, by level ID, read once; and the walks of its worlds.
  struct Folder {
    std::map<std::string, LevelDefinition> levels;
    std::map<std::string, std::unique_ptr<WorldWalk>> walks;  // by world name
  };
  Folder& FolderOf(const fs::path& folder);

  std::string file_;
  std::string levelID_;
  Layers layers_;
  Languages languages_;
  std::map<fs::path, Folder> folders_;
};

const char* PowerName(CharacterPowers power) {
  static const char* const names[] = {"Attack",
                                      "AttackFromDistance",
                                      "Invisibility",
                                      "PassThroughSmallDoors",
                                      "CreatePassages",
                                      "BreakObstacles",
                                      "LureMonstersAwayWithATreat",
                                      "Fly",
                                      "TransformMonstersIntoPets",
                                      "SpecialVision",
                                      "None"};
  const auto index = static_cast<std::size_t>(power);
  return index < std::size(names) ? names[index] : "an unknown power";
}

// The level ID a file's name gives, or empty when the game never reads the file.
std::string LevelIDOf(const fs::path& file) {
  std::string world;
  std::int32_t number = 0;
  std::string stem = file.stem().string();
  if (file.extension() != ".json" || !SplitLevelID(stem, world, number) ||
      LevelID(world, number) != stem) {
    return {};
  }
  return stem;
}

LevelChecker::Folder& LevelChecker::FolderOf(const fs::path& folder) {
  if (const auto found = folders_.find(folder); found != folders_.end()) return found->second;
  Folder& result = folders_[folder];
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, error)) {
    const std::string id = LevelIDOf(entry.path());
    if (id.empty()) continue;
    const auto text =
        platform::Files::ReadAllText(entry.path().string(), LevelDefinition::kMaxFileBytes);
    std::vector<std::string> faults;
    auto level = text ? LevelDefinition::FromJson(*text, faults) : std::nullopt;
    if (level) result.levels.emplace(id, std::move(*level));
  }
  return result;
}

std::optional<LevelDefinition> LevelChecker::Read(const std::string& file, bool report) {
  // Read as the game reads a level: a regular file within the level's cap.
  std::string fault;
  const auto text = platform::Files::ReadAllText(file, LevelDefinition::kMaxFileBytes, fault);
  if (!text || text->empty()) {
    if (report) Problem("", text ? "the file is empty" : "cannot read the file (" + fault + ")");
    return std::nullopt;
  }
  std::vector<std::string> faults;
  auto level = LevelDefinition::FromJson(*text, faults);
  if (report) {
    for (const std::string& fault : faults) Problem("", fault);
  }
  if (level) level->SetLevelInfo(file);
  return level;
}

void LevelChecker::Check(const std::string& file) {
  file_ = file;
  layers_ = {};
  const auto level = Read(file, true);
  if (!level) return;
  CheckName(*level);
  if (const std::string problem = level->CellCapProblem(); !problem.empty()) {
    Problem("", problem + "; the game refuses it");
  }
  for (const std::string& problem : level->PictureNameProblems()) {
    Problem("", problem + "; the game uses the default picture");
  }
  for (const std::string& problem : level->CrowdedCellProblems()) {
    Problem("", problem + "; the game keeps them all but draws only the first " +
                    std::to_string(LevelDefinition::kMaxThingsOnACell));
  }
  CheckLayer("tiles", level->tiles, 0, &layers_.ground);
  CheckLayer("decors", level->decors, 2, nullptr);
  CheckLayer("obstacles", level->obstacles, 1, &layers_.obstacles);
  CheckBackground(*level);
  for (const auto& door : level->doors) layers_.doors.insert({door.position.x, door.position.y});
  for (const auto& item : level->items) {
    // As the path map has it: what can be neither opened nor broken is in the way.
    if (!item.isBreakable && !item.isInteractible && !item.isHidden) {
      layers_.blocking.emplace(CellKey{item.position.x, item.position.y}, item.objectID);
    }
  }
  for (std::size_t i = 0; i < level->items.size(); ++i) {
    const auto& item = level->items[i];
    const std::string record = "items[" + std::to_string(i) + "] (" + item.objectID + ")";
    CheckOnGround(record, item.position);
    CheckCollectibleTexts(record, item.actionCode);
  }
  // The player arrives at the first door whose fromSceneID names the level left: a later door
  // from the same level is never where anyone arrives, though it may look like the way back.
  std::map<std::string, std::size_t> arrivals;  // fromSceneID -> the door the player arrives at
  for (std::size_t i = 0; i < level->doors.size(); ++i) {
    const std::string record = "doors[" + std::to_string(i) + "]";
    const DoorDefinition& door = level->doors[i];
    CheckOnGround(record, door.position);
    CheckDoor(record, door);
    CheckCollectibleTexts(record, door.actionCode);
    if (door.fromSceneID.empty()) continue;
    const auto [first, isFirst] = arrivals.emplace(door.fromSceneID, i);
    if (!isFirst) {
      Problem(record, "a player coming from " + door.fromSceneID + " arrives at doors[" +
                          std::to_string(first->second) +
                          "], the first door from there, never at this one");
    }
  }
  for (std::size_t i = 0; i < level->monsters.size(); ++i) {
    const auto& monster = level->monsters[i];
    const std::string record = "monsters[" + std::to_string(i) + "] (" + monster.characterID + ")";
    CheckMonster(record, monster);
    CheckCollectibleTexts(record, monster.actionCode);
  }
  for (std::size_t i = 0; i < level->npcs.size(); ++i) {
    const auto& npc = level->npcs[i];
    CheckCharacter("npcs[" + std::to_string(i) + "] (" + npc.characterID + ")", npc);
  }
  CheckWalk(*level);
}

std::string LevelChecker::AssetsFolder() const {
  const fs::path own = fs::absolute(fs::path(file_)).parent_path().parent_path();
  if (fs::exists(own / "localization_en.json")) return own.string();
  return platform::Files::AssetsFolder();
}

const Languages& LevelChecker::LanguagesOf(const std::string& assets) {
  if (languages_.folder == assets) return languages_;
  languages_ = {assets, {}, {}};
  const std::pair<const char*, std::set<std::string>*> files[] = {{"en", &languages_.en},
                                                                  {"fr", &languages_.fr}};
  for (const auto& [code, keys] : files) {
    const std::string path = assets + "/localization_" + code + ".json";
    std::string fault;
    const auto text = platform::Files::ReadAllText(path, LocalizationData::kMaxFileBytes, fault);
    std::string error;
    const auto data = text ? LocalizationData::Parse(*text, error) : std::nullopt;
    if (!data) {
      std::cout << path << ": " << (text ? error : "cannot read the file (" + fault + ")") << "\n";
      ++problems;
      continue;
    }
    for (const auto& group : data->groups) {
      for (const auto& item : group.items) keys->insert(item.key);
    }
  }
  return languages_;
}

void LevelChecker::CheckText(const std::string& record, const char* field, const std::string& key) {
  if (key.empty()) return;  // shows nothing
  const Languages& texts = LanguagesOf(AssetsFolder());
  const bool en = texts.en.contains(key), fr = texts.fr.contains(key);
  if (en && fr) return;
  const char* where = !en && !fr ? "is in neither language file"
                      : !en      ? "is missing from the English file"
                                 : "is missing from the French file";
  Problem(record, std::string(field) + " \"" + key + "\" " + where);
}

void LevelChecker::CheckSheet(const std::string& record, const AnimatedDefinition& character) {
  const std::string sheet = character.characterType + "/" + character.characterID;
  if (!fs::exists(fs::path(AssetsFolder()) / (sheet + ".png"))) {
    Problem(record, "its pictures " + sheet + " are missing: it would not show");
  }
}

void LevelChecker::CheckMonster(const std::string& record, const MonsterDefinition& monster) {
  CheckRoute(record, monster.pathToFollow);
  CheckSheet(record, monster);
  if (!(monster.attackSpeed > 0.0f)) {
    const auto text = [](float value) {
      char digits[32];
      return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    };
    Problem(record, "attackSpeed " + text(monster.attackSpeed) +
                        " leaves no pause between attacks: the game makes it " +
                        text(MonsterDefinition{}.attackSpeed) + " s");
  }
  // A blow's sheet, or a projectile's picture, both under Attacks/.
  if (!fs::exists(fs::path(AssetsFolder()) / ("Attacks/" + monster.attackID + ".png"))) {
    Problem(record, "attackID \"" + monster.attackID +
                        "\" names no picture under Attacks/: its attacks would not show");
  }
}

void LevelChecker::CheckCharacter(const std::string& record,
                                  const NonPlayerCharacterDefinition& npc) {
  CheckRoute(record, npc.pathToFollow);
  CheckSheet(record, npc);
  CheckText(record, "npcName", npc.npcName);
  for (std::size_t i = 0; i < npc.phrases.size(); ++i) {
    CheckText(record, ("phrases[" + std::to_string(i) + "]").c_str(), npc.phrases[i]);
  }
  for (const std::string& code : npc.actionCodes) {
    if (!IsQuestCode(code)) CheckCollectibleTexts(record, code);
  }
}

void LevelChecker::CheckCollectibleTexts(const std::string& record, const std::string& code) {
  if (!IsCollectibleCode(code)) return;
  CheckText(record, "the collectible's name", code + "_name");
  CheckText(record, "the collectible's description", code + "_desc");
}

void LevelChecker::CheckName(const LevelDefinition& level) {
  // Doors name levels by their IDs, which the game pads to four digits.
  const std::string expected = LevelID(level.worldName, level.level_number);
  levelID_ = expected;
  if (level.worldName.empty() || level.level_number < 0 || fs::path(file_).stem() != expected) {
    Problem("",
            "the game never reads this file: a level file is named world name, \"_\", the "
            "level number in four digits and \".json\" (world00_0001.json)");
  }
}

// Block: 0 ground, 1 obstacles, 2 decoration, 3 background, as the tile-type numbers go.
bool InBlock(std::int32_t number, int block) {
  return number / 100 == block;
}

const char* BlockName(int block) {
  static const char* const names[] = {"ground", "obstacle", "decoration", "background"};
  return names[block];
}

void LevelChecker::CheckLayer(const char* key, const std::vector<TilePlot>& cells, int block,
                              std::map<CellKey, std::string>* names) {
  std::map<CellKey, std::size_t> seen;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const TilePlot& cell = cells[i];
    const std::string record = std::string(key) + "[" + std::to_string(i) + "]";
    const std::string* name = cell.TileTypeName();
    if (!name) {
      Problem(record, "the tile type \"" + cell.type + "\" names no tile");
      continue;
    }
    if (!InBlock(*TilePlot::ParseType(cell.type), block)) {
      Problem(record, "the tile type " + cell.type + " (" + *name + ") is not a " +
                          BlockName(block) + " tile");
      continue;
    }
    const auto [at, added] = seen.emplace(CellKey{cell.x, cell.y}, i);
    if (!added) {
      Problem(record, "the cell " + CellText(cell.x, cell.y) + " was already painted by " + key +
                          "[" + std::to_string(at->second) + "]; only the later one shows");
    }
    if (names) (*names)[{cell.x, cell.y}] = *name;
  }
}

void LevelChecker::CheckBackground(const LevelDefinition& level) {
  const TilePlot& low = level.backgroundMin;
  const TilePlot& high = level.backgroundMax;
  if (low.type.empty()) return;  // a level without a background
  const std::string* name = low.TileTypeName();
  if (!name || !InBlock(*TilePlot::ParseType(low.type), 3)) {
    Problem("backgroundMin", "the tile type \"" + low.type + "\" is not a background tile");
    return;
  }
  const long long width = static_cast<long long>(high.x) - low.x + 1;
  const long long height = static_cast<long long>(high.y) - low.y + 1;
  if (width <= 0 || height <= 0) {
    Problem("backgroundMin", CellText(low.x, low.y) + " lies above or right of backgroundMax " +
                                 CellText(high.x, high.y) + ": no background is drawn");
  } else if (!platform::WithinCellCap(width, height)) {
    Problem("backgroundMin", "the background of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " cells is more than a level can hold");
  }
}

void LevelChecker::CheckOnGround(const std::string& record, const TilePlot& cell) {
  if (!layers_.ground.contains({cell.x, cell.y})) {
    Problem(record, "stands on the cell " + CellText(cell.x, cell.y) + ", which has no ground");
  }
}

void LevelChecker::CheckRoute(const std::string& record, const std::vector<TilePlot>& route) {
  if (route.empty()) {
    Problem(record, "has no route (pathToFollow): it is not placed on the level");
    return;
  }
  for (std::size_t i = 0; i < route.size(); ++i) {
    const TilePlot& cell = route[i];
    const std::string where = "route cell " + std::to_string(i) + " " + CellText(cell.x, cell.y);
    if (!layers_.ground.contains({cell.x, cell.y})) {
      Problem(record, where + " has no ground");
    } else if (const auto obstacle = layers_.obstacles.find({cell.x, cell.y});
               obstacle != layers_.obstacles.end()) {
      Problem(record, where + " is an obstacle (" + obstacle->second + ")");
    }
  }
  // Between two route cells the character glides straight on, over whatever lies between: every
  // cell it passes over must be one a walker could enter. Routes far beyond any level's bounds
  // have no ground at their ends, which is said above.
  constexpr long long kFarthest = 1 << 16;
  for (std::size_t i = 0; i + 1 < route.size(); ++i) {
    const CellKey from{route[i].x, route[i].y}, to{route[i + 1].x, route[i + 1].y};
    if (!layers_.ground.contains(from) || !layers_.ground.contains(to) ||
        std::llabs(static_cast<long long>(to.first) - from.first) > kFarthest ||
        std::llabs(static_cast<long long>(to.second) - from.second) > kFarthest) {
      continue;
    }
    std::string crossed;
    for (const CellKey& cell : CellsBetween(from, to)) {
      std::string why;
      if (!layers_.ground.contains(cell)) {
        why = "no ground";
      } else if (const auto obstacle = layers_.obstacles.find(cell);
                 obstacle != layers_.obstacles.end() && !layers_.doors.contains(cell)) {
        why = obstacle->second;
      } else if (const auto thing = layers_.blocking.find(cell); thing != layers_.blocking.end()) {
        why = thing->second;
      }
      if (why.empty()) continue;
      crossed +=
          (crossed.empty() ? "" : ", ") + CellText(cell.first, cell.second) + " (" + why + ")";
    }
    if (!crossed.empty()) {
      Problem(record, "walks from route cell " + std::to_string(i) + " " +
                          CellText(from.first, from.second) + " to route cell " +
                          std::to_string(i + 1) + " " + CellText(to.first, to.second) + " across " +
                          crossed + ", where a walker cannot go");
    }
  }
}

// The file of a level ID, beside the file being checked; empty when the ID names no level.
std::string LevelChecker::LevelFile(const std::string& levelID) const {
  // As the game does: folders before the ID are dropped.
  std::string world;
  std::int32_t number = 0;
  if (!LevelDefinition::IsLevelTarget(levelID) || !SplitLevelID(levelID, world, number)) {
    return {};
  }
  return (fs::path(file_).parent_path() / (LevelID(world, number) + ".json")).string();
}

void LevelChecker::CheckDoor(const std::string& record, const DoorDefinition& door) {
  if (!door.fromSceneID.empty()) {
    const std::string from = LevelFile(door.fromSceneID);
    if (from.empty() || !fs::exists(from)) {
      Problem(record, "fromSceneID " + door.fromSceneID + " names no level file");
    }
  }
  CheckText(record, "doorName", door.doorName);
  for (std::size_t i = 0; i < door.phrases.size(); ++i) {
    CheckText(record, ("phrases[" + std::to_string(i) + "]").c_str(), door.phrases[i]);
  }
  // A requirement only looks at the record: a door asking for coins lets a player holding them
  // through and leaves them in his purse. Selling is a villager's "PAY" code.
  for (std::size_t i = 0; i < door.requirements.size() && !door.open; ++i) {
    const std::string& code = door.requirements[i];
    if (!PlayerData::CoinsAsked(code)) continue;
    Problem(record, "requirements[" + std::to_string(i) + "] \"" + code +
                        "\": a door cannot take coins (a player holding them goes through and "
                        "keeps them; a villager sells with a \"PAY\" code)");
  }
  if (door.nextSceneID.empty()) return;
  const std::string next = LevelFile(door.nextSceneID);
  if (next.empty()) {
    Problem(record, "nextSceneID \"" + door.nextSceneID +
                        "\" is not a level ID (world name, "
                        "\"_\", level number) inside the Levels folder");
    return;
  }
  if (!fs::exists(next)) {
    Problem(record, "nextSceneID " + door.nextSceneID + " names no level file (" +
                        fs::path(next).filename().string() + ")");
    return;
  }
  const auto target = Read(next, false);
  if (!target) {
    Problem(record, "the level " + door.nextSceneID + " it leads to cannot be read");
    return;
  }
  for (const DoorDefinition& back : target->doors) {
    if (back.fromSceneID == levelID_) return;
  }
  Problem(record, "the level " + door.nextSceneID +
                      " has no door back here (no door with "
                      "fromSceneID " +
                      levelID_ + "): a player coming from here arrives elsewhere");
}

// Said after a power's problem when no character of the game has it at all.
std::string NoneHas(CharacterPowers power) {
  return WorldWalk::AnyCharacterHas(power) ? "" : " (no character of the game has it)";
}

void LevelChecker::CheckWalkTo(const WorldWalk& walk, const std::string& record,
                               const TilePlot& cell, bool hidden) {
  if (!layers_.ground.contains({cell.x, cell.y})) return;  // said already: no ground there
  if (hidden && !walk.CanUse(CharacterPowers::SpecialVision)) {
    Problem(record, "is hidden, and no character with SpecialVision is unlocked by then" +
                        NoneHas(CharacterPowers::SpecialVision));
    return;
  }
  if (!walk.Reachable(levelID_, {cell.x, cell.y})) {
    Problem(record, "no walk from where the player arrives ends beside it (no free cell beside " +
                        CellText(cell.x, cell.y) + " can be walked to)");
  }
}

void LevelChecker::CheckPower(const WorldWalk& walk, const std::string& record,
                              CharacterPowers power, const char* what) {
  // A power that no character of the game has shuts the way for every player: content that
  // nobody can use is a fault too.
  if (walk.CanUse(power)) return;
  Problem(record, std::string("only a character with ") + PowerName(power) + " " + what +
                      ", and none is unlocked by then" + NoneHas(power));
}

void LevelChecker::CheckWalk(const LevelDefinition& level) {
  if (level.worldName.empty() || level.level_number < 0) return;  // a file the game never reads
  Folder& folder = FolderOf(fs::path(file_).parent_path());
  const std::string first = LevelID(level.worldName, 1);
  if (!folder.levels.contains(first)) return;  // no first level to start from
  auto& walk = folder.walks[level.worldName];
  if (!walk) {
    walk = std::make_unique<WorldWalk>(folder.levels);
    walk->Run(first);
  }
  if (!folder.levels.contains(levelID_)) return;  // unreadable as a level: said already
  if (!walk->Reached(levelID_)) {
    Problem("", "no player gets here: the level is never reached from " + first +
                    " with what the levels on the way give");
    return;
  }
  for (std::size_t i = 0; i < level.doors.size(); ++i) {
    const DoorDefinition& door = level.doors[i];
    const std::string next = WorldWalk::Target(door);
    // An arrival point, or a door to no level, which is said already.
    if (next.empty() || !folder.levels.contains(next) || LevelFile(door.nextSceneID).empty()) {
      continue;
    }
    const std::string record = "doors[" + std::to_string(i) + "] (to " + next + ")";
    const auto problemsBefore = problems;
    CheckWalkTo(*walk, record, door.position, door.isHidden);
    if (problems != problemsBefore) continue;
    if (!door.open) {
      for (const std::string& code : door.requirements) {
        // Coins on a door are said by CheckDoor.
        if (code.find("NOT") != std::string::npos || PlayerData::CoinsAsked(code) ||
            walk->Passes({code})) {
          continue;
        }
        Problem(record, "is locked by " + code +
                            ", which no chest, character or door reached before it gives");
      }
    }
    if (door.specialAbilityRequired == CharacterPowers::PassThroughSmallDoors) {
      CheckPower(*walk, record, door.specialAbilityRequired, "goes through");
    } else if (!door.open && door.specialAbilityRequired == CharacterPowers::CreatePassages) {
      CheckPower(*walk, record, door.specialAbilityRequired, "opens it");
    }
  }
  for (std::size_t i = 0; i < level.items.size(); ++i) {
    const InteractibleDefinition& item = level.items[i];
    if (!item.isInteractible && !item.isBreakable) continue;  // decoration
    const std::string record = "items[" + std::to_string(i) + "] (" + item.objectID + ")";
    CheckWalkTo(*walk, record, item.position, item.isHidden);
    if (item.isBreakable && item.specialAbilityRequired == CharacterPowers::BreakObstacles) {
      CheckPower(*walk, record, item.specialAbilityRequired, "breaks it");
    }
  }
}

// The world map beside a Levels folder, "Map/worlds.json", read as the game reads it: one level
// per position in a world, every level on it has its file, every level file has its place.
int CheckWorldMap(const fs::path& levelsFolder) {
  const fs::path file =
      levelsFolder.parent_path() / MapWholeWorld::kFolder / MapWholeWorld::kFileName;
  if (!fs::exists(file)) return 0;
  int problems = 0;
  auto problem = [&](const std::string& record, const std::string& reason) {
    std::cout << file.string() << ": " << (record.empty() ? "" : record + ": ") << reason << "\n";
    ++problems;
  };
  std::string why;
  const auto text = platform::Files::ReadAllText(file.string(), MapWholeWorld::kMaxFileBytes, why);
  if (!text) {
    problem("", "cannot read the file (" + why + ")");
    return problems;
  }
  std::string fault;
  const auto map = text->empty() ? std::optional<MapWholeWorld>(MapWholeWorld{})
                                 : MapWholeWorld::Parse(*text, file.string(), fault);
  if (!map) {
    // The fault names the file already.
    std::cout << fault << ": the game shows an empty world map\n";
    return problems + 1;
  }
  std::set<std::string> onMap;
  const auto& groundNumbers = (TilePlot::SetAllTileTypesDictionary(), TilePlot::reverseTileTypes);
  for (std::size_t w = 0; w < map->worlds.size(); ++w) {
    const std::string where = "worlds[" + std::to_string(w) + "]";
    std::map<CellKey, std::size_t> positions;
    std::map<std::string, std::size_t> names;
    const auto& levels = map->worlds[w].levels;
    for (std::size_t l = 0; l < levels.size(); ++l) {
      const MapLevel& entry = levels[l];
      const std::string record = where + ".levels[" + std::to_string(l) + "]";
      const std::string id = entry.GetWholeName();
      if (entry.levelNumber < 0 || LevelIDOf(id + ".json") != id) {
        problem(record, "names no level (world \"" + entry.worldName + "\", level " +
                            std::to_string(entry.levelNumber) + ")");
        continue;
      }
      onMap.insert(id);
      if (!fs::exists(levelsFolder / (id + ".json"))) {
        problem(record, id + " has no level file (" + id + ".json)");
      }
      if (const auto [at, added] = names.emplace(id, l); !added) {
        problem(record, id + " is on the map already, as levels[" + std::to_string(at->second) +
                            "]; the map shows only that one");
      }
      if (entry.x == MapLevel::kUnset || entry.y == MapLevel::kUnset) {
        problem(record, id + " has no map position (x and y)");
      } else if (!MapLevel::WithinBounds(entry.x, entry.y)) {
        problem(record, id + " stands at " + CellText(entry.x, entry.y) + ", farther than " +
                            std::to_string(MapLevel::kMaxPosition) +
                            " from the origin: the map shows only a part of such a world");
      } else if (const auto [at, added] = positions.emplace(CellKey{entry.x, entry.y}, l); !added) {
        problem(record, id + " stands at " + CellText(entry.x, entry.y) + ", where levels[" +
                            std::to_string(at->second) +
                            "] stands already: the map cannot show both");
      }
      const auto tile = groundNumbers.find(entry.groundType);
      if (tile == groundNumbers.end() || tile->second / 100 != 0) {
        problem(record, "groundType \"" + entry.groundType + "\" is not a ground tile");
      }
    }
  }
  std::set<std::string> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(levelsFolder, error)) {
    const std::string id = LevelIDOf(entry.path());
    if (!id.empty()) files.insert(id);
  }
  for (const std::string& id : files) {
    if (!onMap.contains(id)) problem("", id + " has a level file but no place on the map");
  }
  return problems;
}

int LevelCheck(const std::vector<std::string>& files) {
  if (files.empty()) {
    std::cerr << "usage: quillmoor-tools level-check FILE...\n";
    return 2;
  }
  LevelChecker checker;
  std::set<fs::path> folders;
  for (const std::string& file : files) {
    checker.Check(file);
    folders.insert(fs::path(file).parent_path());
  }
  int problems = checker.problems;
  for (const fs::path& folder : folders) problems += CheckWorldMap(folder);
  std::cout << files.size() << (files.size() == 1 ? " file" : " files") << " checked, " << problems
            << (problems == 1 ? " problem" : " problems") << "\n";
  return problems > 0 ? 1 : 0;
}

}  // namespace

ToolEntry LevelCheckTool() {
  return {"level-check", "level-check FILE...",
          "checks level files: format, tile types, things on ground, doors both ways, routes, the "
          "pictures of monsters and characters, the way through the world, the texts in both "
          "languages, the world map",
          LevelCheck};
}

}  // namespace quillmoor::tools
