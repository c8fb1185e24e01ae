#include "level/level_definition.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "base/decimal.hpp"
#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/grid.hpp"
#include "game/level_id.hpp"
#include "game/player_data.hpp"

namespace quillmoor {
namespace {

using platform::Files;
using platform::Log;

constexpr const char* kFailed = "Level definition failed";

// The line of a level file that cannot be read: the bare failure for a missing or empty file,
// as for a level that is not there; the file and the reason for any other.
std::string UnreadLine(const std::string& filePath, const platform::InputFile& in) {
  if (in.Missing() || (in.IsOpen() && in.Size() == 0 && in.Fault().empty())) return kFailed;
  return std::string(kFailed) + ": " + filePath + ": " + in.Fault() +
         (in.TooLong() ? ", more than a level may be" : "");
}

// "holds the control character U+000A" for the first control character of `name`; empty
// when it has none.
std::string ControlCharacterFault(const std::string& name) {
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "U+%04X",
                    static_cast<unsigned>(static_cast<unsigned char>(c)));
      return std::string("holds the control character ") + code;
    }
  }
  return {};
}

// What keeps `name` from being one plain file name: "..", a path separator, a drive colon or a
// control character; empty when nothing does.
std::string PathPartFault(const std::string& name) {
  if (name.find("..") != std::string::npos) return "holds \"..\"";
  for (const char c : name) {
    if (c == '/' || c == '\\') return "holds the path separator \"" + std::string(1, c) + "\"";
    if (c == ':') return "holds the drive colon \":\"";
  }
  return ControlCharacterFault(name);
}

}  // namespace

std::string LevelDefinition::WorldNameFault(const std::string& world) {
  if (world.size() > kMaxWorldNameBytes) {
    return "is " + std::to_string(world.size()) + " bytes long, more than the " +
           std::to_string(kMaxWorldNameBytes) + " of a world name";
  }
  return PathPartFault(world);
}

bool LevelDefinition::IsLevelTarget(const std::string& filePath) {
  std::string world;
  std::int32_t number = 0;
  return SplitLevelID(filePath, world, number) && IsSafeWorldName(world);
}

bool LevelDefinition::MakeLevelCurrent(const std::string& filePath, PlayerData* record) {
  std::string world;
  std::int32_t number = 0;
  if (!SplitLevelID(filePath, world, number)) {
    Log::Error("Cannot go to the level " + Quoted(filePath) +
               ": it is not a world name, \"_\" and a level number; the level stays as it is");
    return false;
  }
  // The folders before the level ID are gone already; the world name left must still be one a
  // level file can be named by.
  if (const std::string fault = WorldNameFault(world); !fault.empty()) {
    Log::Error("Cannot go to the level " + Quoted(filePath) + ": its world name " + Quoted(world) +
               " " + fault + "; the level stays as it is");
    return false;
  }
  if (record) {
    record->currentLevel = number;
    record->currentWorld = world;
    // Unlike CurrentLevelMemory(), this does not count a level explored.
    record->visitedLevels.insert(record->CurrentLevelID(), LevelMemory{});
  }
  return true;
}

std::string LevelDefinition::PictureNameFault(const std::string& name) {
  // A subfolder of the pictures' folder is fine ("Chests/Red"): only what would lead out of it
  // is refused. Both separators count, as a Windows file system reads them.
  auto separator = [](char c) { return c == '/' || c == '\\'; };
  if (!name.empty() && separator(name.front())) {
    return "starts with the path separator \"" + std::string(1, name.front()) + "\"";
  }
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
    return "starts with the drive \"" + name.substr(0, 2) + "\"";
  }
  // A folder "..", or one that Windows trims to it (its trailing dots and spaces go).
  for (std::size_t start = 0; start <= name.size();) {
    std::size_t end = start, dots = 0;
    bool onlyDots = true;
    for (; end < name.size() && !separator(name[end]); ++end) {
      if (name[end] == '.') ++dots;
      onlyDots = onlyDots && (name[end] == '.' || name[end] == ' ');
    }
    if (onlyDots && dots >= 2) return "holds \"..\"";
    start = end + 1;
  }
  return ControlCharacterFault(name);
}

namespace {

// Calls visit(name, its default, its key) for every picture name of `level`, in file order.
template <class Level, class Visit>
void ForEachPictureName(Level& level, Visit visit) {
  // Builds the key used in messages, such as "doors[2].objectID".
  auto at = [](const char* list, std::size_t i, const char* key) {
    return std::string(list) + "[" + std::to_string(i) + "]." + key;
  };
  // The fallback values are read from default-constructed definitions, here and for `creature`
  // below, so they follow the defaults of those types without being repeated.
  static const InteractibleDefinition thing;
  auto object = [&](auto& o, const char* list, std::size_t i) {
    visit(o.objectID, thing.objectID, at(list, i, "objectID"));
    visit(o.contentID, thing.contentID, at(list, i, "contentID"));
  };
  static const MonsterDefinition creature;
  auto character = [&](auto& c, const char* list, std::size_t i) {
    visit(c.characterID, creature.characterID, at(list, i, "characterID"));
    visit(c.characterType, creature.characterType, at(list, i, "characterType"));
  };
  for (std::size_t i = 0; i < level.items.size(); ++i) object(level.items[i], "items", i);
  for (std::size_t i = 0; i < level.doors.size(); ++i) object(level.doors[i], "doors", i);
  for (std::size_t i = 0; i < level.monsters.size(); ++i) {
    character(level.monsters[i], "monsters", i);
    visit(level.monsters[i].attackID, creature.attackID, at("monsters", i, "attackID"));
  }
  for (std::size_t i = 0; i < level.npcs.size(); ++i) character(level.npcs[i], "npcs", i);
}

std::string PictureNameProblem(const std::string& name, const std::string& key) {
  const std::string fault = LevelDefinition::PictureNameFault(name);
  if (fault.empty()) return {};
  return key + " " + LevelDefinition::Quoted(name) + " is not a plain picture name: it " + fault;
}

}  // namespace

// `*this` is not const here, so the visitor gets references to the level's own names and can
// overwrite them. `PictureNameProblems` makes the same walk over a const level and only collects
// the texts.
void LevelDefinition::PlainPictureNames(const std::string& file) {
  ForEachPictureName(*this,
                     [&](std::string& name, const std::string& fallback, const std::string& key) {
                       const std::string problem = PictureNameProblem(name, key);
                       if (problem.empty()) return;
                       Log::Error("Level file " + file + ": " + problem +
                                  "; it keeps the default " + Quoted(fallback));
                       name = fallback;
                     });
}

std::vector<std::string> LevelDefinition::PictureNameProblems() const {
  std::vector<std::string> problems;
  ForEachPictureName(*this,
                     [&](const std::string& name, const std::string&, const std::string& key) {
                       if (std::string problem = PictureNameProblem(name, key); !problem.empty()) {
                         problems.push_back(std::move(problem));
                       }
                     });
  return problems;
}

// Makes a name fit for one log line: control characters become escapes, a line feed turning into
// \x0A, and only the first 64 bytes are shown. A name of 70 bytes ends in "..." before the closing
// quote; one of exactly 64 is shown whole.
std::string LevelDefinition::Quoted(const std::string& name) {
  constexpr std::size_t kShown = 64;
  std::string out = "\"";
  for (std::size_t i = 0; i < name.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(c));
      out += code;
    } else {
      out += name[i];
    }
  }
  out += name.size() > kShown ? "...\"" : "\"";
  return out;
}

// An overlong name is emptied, not shortened, and the rest of its entry stays. A name of exactly
// `kMaxNameBytes` is kept.
void LevelDefinition::BoundNames(const std::string& file) {
  auto bound = [&](std::string& name, const std::string& key) {
    if (name.size() <= kMaxNameBytes) return;
    Log::Error("Level file " + file + ": " + key + " is " + std::to_string(name.size()) +
               " bytes long, more than the " + std::to_string(kMaxNameBytes) +
               " of a name; it is left empty");
    name.clear();
  };
  auto at = [](const char* list, std::size_t i, const char* key) {
    return std::string(list) + "[" + std::to_string(i) + "]." + key;
  };
  auto object = [&](InteractibleDefinition& o, const char* list, std::size_t i) {
    bound(o.objectID, at(list, i, "objectID"));
    bound(o.contentID, at(list, i, "contentID"));
  };
  for (std::size_t i = 0; i < items.size(); ++i) object(items[i], "items", i);
  for (std::size_t i = 0; i < doors.size(); ++i) {
    object(doors[i], "doors", i);
    bound(doors[i].nextSceneID, at("doors", i, "nextSceneID"));
    bound(doors[i].fromSceneID, at("doors", i, "fromSceneID"));
    bound(doors[i].doorName, at("doors", i, "doorName"));
  }
  for (std::size_t i = 0; i < monsters.size(); ++i) {
    bound(monsters[i].characterID, at("monsters", i, "characterID"));
  }
  for (std::size_t i = 0; i < npcs.size(); ++i) {
    bound(npcs[i].characterID, at("npcs", i, "characterID"));
    bound(npcs[i].npcName, at("npcs", i, "npcName"));
  }
}

std::optional<LevelDefinition> LevelDefinition::LoadGameData(const std::string& world,
                                                             std::int32_t num_level) {
  // The world name comes from the player record or a door: it must not lead the path out of
  // the levels folder.
  if (const std::string fault = WorldNameFault(world); !fault.empty()) {
    Log::Error(std::string(kFailed) + ": the world name " + Quoted(world) + " " + fault +
               "; no level is read");
    return std::nullopt;
  }
  return LoadGameData(FilePath(world, num_level));
}

// Does not check `world` itself; the two-argument `LoadGameData` does that before calling it.
std::string LevelDefinition::FilePath(const std::string& world, std::int32_t num_level) {
  return Files::AssetPath("Levels/" + LevelID(world, num_level) + ".json");
}

std::optional<LevelDefinition> LevelDefinition::LoadGameData(const std::string& filePath) {
  // Parsed as it is read: the file's text is never held whole beside the records it fills. A file
  // over the cap is refused by its size, before a byte of it is read.
  platform::InputFile in(filePath, kMaxFileBytes);
  if (!in.IsOpen() || in.Size() == 0) {
    Log::Error(UnreadLine(filePath, in));
    return std::nullopt;
  }
  std::vector<std::string> faults;
  auto definition = FromJsonStream(in.Stream(), faults);
  if (!in.Fault().empty()) {  // the file went on past the cap, or a read failed: no level
    Log::Error(UnreadLine(filePath, in));
    return std::nullopt;
  }
  if (!definition) {
    std::string line = std::string(kFailed) + ": " + filePath + ": " + faults.front();
    if (faults.size() > 1) line += " (and " + std::to_string(faults.size() - 1) + " more faults)";
    Log::Error(line);
    return std::nullopt;
  }
  if (const std::string problem = definition->CellCapProblem(); !problem.empty()) {
    Log::Error(std::string(kFailed) + ": " + filePath + ": " + problem);
    return std::nullopt;
  }
  definition->BoundNames(filePath);
  definition->PlainPictureNames(filePath);
  definition->SetLevelInfo(filePath);
  return definition;
}

namespace {

// The cell a thing stands on: an item's or a door's place, where a character's route starts;
// none for a character with no route.
const TilePlot* CellOf(const InteractibleDefinition& thing) {
  return &thing.position;
}
const TilePlot* CellOf(const MovableDefinition& mover) {
  return mover.pathToFollow.empty() ? nullptr : &mover.pathToFollow.front();
}

// Calls visit(list) on each list of things of `level`: items, doors, monsters, villagers.
template <class Level, class Visit>
void ForEachThingList(Level& level, Visit visit) {
  visit(level.items);
  visit(level.doors);
  visit(level.monsters);
  visit(level.npcs);
}

using CellKey = std::pair<std::int32_t, std::int32_t>;

struct CellCrowd {
  std::size_t first = 0;  // the order of the cell's first thing, for the report's order
  std::size_t count = 0;
};

// How many things stand on each cell of `level`.
std::map<CellKey, CellCrowd> Crowds(const LevelDefinition& level) {
  std::map<CellKey, CellCrowd> crowds;
  std::size_t order = 0;
  ForEachThingList(level, [&](const auto& list) {
    for (const auto& thing : list) {
      const TilePlot* cell = CellOf(thing);
      if (cell == nullptr) continue;
      // `try_emplace` leaves an existing entry alone, so `first` is set only by the first thing on
      // a cell. `order` runs on across all four lists, which gives each cell a different `first`.
      auto [at, added] = crowds.try_emplace({cell->x, cell->y});
      if (added) at->second.first = order;
      ++at->second.count;
      ++order;
    }
  });
  return crowds;
}

// The map yields cells by coordinates, so they are sorted again by `first` to be reported in the
// order the level mentions them: a cell (5, 0) whose first thing has order 0 comes before a cell
// (1, 0) whose first has order 3.
std::vector<std::pair<CellKey, std::size_t>> CrowdedCells(const LevelDefinition& level) {
  std::vector<std::pair<std::size_t, std::pair<CellKey, std::size_t>>> crowded;
  for (const auto& [cell, crowd] : Crowds(level)) {
    if (crowd.count > LevelDefinition::kMaxThingsOnACell) {
      crowded.push_back({crowd.first, {cell, crowd.count}});
    }
  }
  std::sort(crowded.begin(), crowded.end());
  std::vector<std::pair<CellKey, std::size_t>> cells;
  cells.reserve(crowded.size());
  for (const auto& entry : crowded) cells.push_back(entry.second);
  return cells;
}

std::string CrowdedCellText(const CellKey& cell, std::size_t count) {
  return "cell (" + std::to_string(cell.first) + ", " + std::to_string(cell.second) + ") holds " +
         std::to_string(count) + " things, more than the " +
         std::to_string(LevelDefinition::kMaxThingsOnACell) + " a cell may hold";
}

}  // namespace

std::vector<std::string> LevelDefinition::CrowdedCellProblems() const {
  std::vector<std::string> problems;
  for (const auto& [cell, count] : CrowdedCells(*this)) {
    problems.push_back(CrowdedCellText(cell, count));
  }
  return problems;
}

std::string LevelDefinition::CellCapProblem() const {
  // In 64 bits: the box of tiles far apart is wider than 32 bits can say.
  std::int64_t xMin = INT64_MAX, yMin = INT64_MAX, xMax = INT64_MIN, yMax = INT64_MIN;
  // Only these three layers count towards the extent; things and routes do not.
  for (const auto* layer : {&tiles, &decors, &obstacles}) {
    for (const TilePlot& cell : *layer) {
      xMin = std::min<std::int64_t>(xMin, cell.x);
      yMin = std::min<std::int64_t>(yMin, cell.y);
      xMax = std::max<std::int64_t>(xMax, cell.x);
      yMax = std::max<std::int64_t>(yMax, cell.y);
    }
  }
  // With no tile at all the limits keep their starting values, the minimum above the maximum, and
  // there is nothing to measure.
  if (xMin > xMax) return {};
  // Both ends count: tiles from x = -2 to x = 3 give 3 + 2 + 1 = 6 columns. The cap is then tested
  // with 7, for the extra column.
  const std::int64_t width = xMax - xMin + 1;
  const std::int64_t height = yMax - yMin + 1;
  if (platform::WithinCellCap(width + 1, height + 1)) return {};
  auto cell = [](std::int64_t x, std::int64_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  };
  return "its tiles span " + cell(xMin, yMin) + " to " + cell(xMax, yMax) + ", " +
         std::to_string(width) + " x " + std::to_string(height) +
         " cells: more than a level can hold (" + std::to_string(platform::kMaxGridCells) +
         " with one more column and row)";
}

void LevelDefinition::SetLevelInfo(const std::string& file) {
  // Only "/" separates folders here. A dot or an underscore in a folder name, or an underscore
  // missing from the file name, must not cut the name in the wrong place.
  const std::size_t slash = file.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::size_t u = file.rfind('_');
  if (u != std::string::npos && u < start) u = std::string::npos;
  std::size_t d = file.rfind('.');
  if (d == std::string::npos || d < start || (u != std::string::npos && d < u)) d = file.size();
  if (u == std::string::npos) {
    worldName.clear();
    levelName = file.substr(start, d - start);
  } else {
    worldName = file.substr(start, u - start);
    levelName = file.substr(u + 1, d - u - 1);
  }
  level_number = platform::Decimal(levelName).value_or(-1);
}

}  // namespace quillmoor
