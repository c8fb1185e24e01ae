/*
 * Loads, queries, edits and saves the map that places each world's levels on a grid. Load goes
 * through LoadChecked to Parse, which fills in missing world names before the map is handed out;
 * Save sends ToJson's text back to the same path. Lookups return copies, so edits reach the map
 * only through Set. The position index and the four bounds are derived together from the level
 * list on first use.
 */
#include "map/map_whole_world.hpp"

#include "base/files.hpp"
#include "base/log.hpp"
#include "game/level_id.hpp"

namespace quillmoor {

using platform::Files;
using platform::Log;

// --- MapLevel ---------------------------------------------------------------------------------

std::string MapLevel::GetName() const {
  return LevelNumberText(levelNumber);
}

std::string MapLevel::GetWholeName() const {
  return LevelID(worldName, levelNumber);
}

// --- MapWorld ---------------------------------------------------------------------------------

MapLevel MapWorld::GetLevel(std::int32_t levelNumber) const {
  for (const MapLevel& level : levels) {
    if (level.levelNumber == levelNumber) return level;
  }
  return MapLevel{};
}

// Matches on the level number alone and stops at the first match, which keeps its place in the
// list and so in the file.
void MapWorld::SetLevel(const std::string& world, std::int32_t levelNumber,
                        const std::string& groundType, std::int32_t x, std::int32_t y) {
  for (MapLevel& level : levels) {
    if (level.levelNumber != levelNumber) continue;
    level.groundType = groundType;
    level.x = x;
    level.y = y;
    level.worldName = world;
    return;
  }
  levels.push_back({world, levelNumber, groundType, x, y});
}

// The separator keeps pairs apart: (1, 23) gives "1_23" and (12, 3) gives "12_3", where bare
// digits would both read "123".
std::string MapWorld::PositionKey(std::int32_t x, std::int32_t y) {
  return std::to_string(x) + "_" + std::to_string(y);
}

// An empty index doubles as the "not built" mark. Levels at (2, 3) and (-1, 5) give keys "2_3" and
// "-1_5", with x bounds -1 to 2 and y bounds 3 to 5.
const std::map<std::string, MapLevel>& MapWorld::GetIndexedLevels() {
  if (!indexedLevels.empty()) return indexedLevels;
  auto widen = [](std::int32_t& bound, std::int32_t value, bool smaller) {
    if (bound == MapLevel::kUnset || (smaller ? value < bound : value > bound)) bound = value;
  };
  for (const MapLevel& level : levels) {
    const std::string key = PositionKey(level.x, level.y);
    const auto [at, added] = indexedLevels.emplace(key, level);
    if (!added) {
      // The first one keeps the cell; the others of the world still get theirs, so one slip in
      // the file hides one level from the map, not every level after it.
      Log::Error((source.empty() ? std::string("World map") : source) + ": " +
                 level.GetWholeName() + " lies at " + key + ", where " + at->second.GetWholeName() +
                 " already is; it is left off the map");
      // Skipping the bounds loses nothing, since the level that kept the cell has the same x and
      // y.
      continue;
    }
    widen(xMin, level.x, true);
    widen(xMax, level.x, false);
    widen(yMin, level.y, true);
    widen(yMax, level.y, false);
  }
  return indexedLevels;
}

// One build sets all four bounds, so whichever getter runs first pays for the rest. A bound still
// unset after it reads as 0.
std::int32_t MapWorld::Bound(std::int32_t MapWorld::*bound) {
  if (this->*bound == MapLevel::kUnset) GetIndexedLevels();
  return this->*bound == MapLevel::kUnset ? 0 : this->*bound;
}

std::int32_t MapWorld::GetXMin() {
  return Bound(&MapWorld::xMin);
}
std::int32_t MapWorld::GetXMax() {
  return Bound(&MapWorld::xMax);
}
std::int32_t MapWorld::GetYMin() {
  return Bound(&MapWorld::yMin);
}
std::int32_t MapWorld::GetYMax() {
  return Bound(&MapWorld::yMax);
}

// --- MapWholeWorld ----------------------------------------------------------------------------

std::string MapWholeWorld::Path() {
  return Files::AssetPath(std::string(kFolder) + "/" + kFileName);
}

std::optional<MapWholeWorld> MapWholeWorld::LoadChecked(std::string& fault) {
  const std::string path = Path();
  if (!Files::Exists(path)) return MapWholeWorld{};
  std::string why;
  const auto text = Files::ReadAllText(path, kMaxFileBytes, why);
  if (!text) {
    fault = path + ": cannot be read (" + why + ")";
    return std::nullopt;
  }
  // An empty file is a map without worlds, as a missing one is.
  if (text->empty()) return MapWholeWorld{};
  return Parse(*text, path, fault);
}

MapWholeWorld MapWholeWorld::Load() {
  std::string fault;
  auto map = LoadChecked(fault);
  if (map) return std::move(*map);
  Log::Error(fault + "; the world map stays empty");
  return MapWholeWorld{};
}

bool MapWholeWorld::Save() const {
  const std::string path = Path();
  if (path.empty()) return false;
  const std::string folder = path.substr(0, path.rfind('/'));
  // The folder comes first; if it cannot be made, no write is tried.
  if (!Files::CreateFolder(folder) || !Files::WriteAllText(path, ToJson())) {
    Log::Error("Cannot write the world map " + path);
    return false;
  }
  return true;
}

MapWorld MapWholeWorld::Get(const std::string& world) const {
  for (const MapWorld& w : worlds) {
    if (w.worldName == world) return w;
  }
  return MapWorld{};
}

void MapWholeWorld::Set(const std::string& world, std::int32_t levelNumber,
                        const std::string& groundType, std::int32_t x, std::int32_t y) {
  bool found = false;
  for (MapWorld& w : worlds) {
    // No early exit here: worlds sharing a name are all updated, although Get returns only the
    // first.
    if (w.worldName != world) continue;
    w.SetLevel(world, levelNumber, groundType, x, y);
    found = true;
  }
  if (found) return;
  MapWorld added;
  added.worldName = world;
  added.SetLevel(world, levelNumber, groundType, x, y);
  worlds.push_back(std::move(added));
}

// GetWholeName builds the ID from the level's own world name, so a blank one must be filled before
// IDs are compared. A name already given is kept.
void MapWholeWorld::AssignWorldName() {
  for (MapWorld& world : worlds) {
    for (MapLevel& level : world.levels) {
      if (level.worldName.empty()) level.worldName = world.worldName;
    }
  }
}

}  // namespace quillmoor
