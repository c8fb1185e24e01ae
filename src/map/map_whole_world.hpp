#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillmoor {

// Where the levels of each world lie relative to one another, for the world map window. The
// positions are authored data in the assets' "Map/worlds.json"; the game only reads it, the
// map-set tool places levels and writes it back.
//
// Two coordinates place a level: `x` picks the map's line (the window draws one line of cells
// per value of x, top to bottom), `y` the level's place within its line (left to right).

// One level on the map.
struct MapLevel {
  static constexpr std::int32_t kUnset = -999;  // a position or bound not set
  // The authoring tools place levels no farther from the origin than this on either axis. A
  // world map spans a few dozen positions; the window draws any, but only a part of a wide one.
  static constexpr std::int32_t kMaxPosition = 10000;
  static bool WithinBounds(std::int32_t x, std::int32_t y) {
    return x >= -kMaxPosition && x <= kMaxPosition && y >= -kMaxPosition && y <= kMaxPosition;
  }

  std::string worldName;         // its world; filled from the enclosing world when empty
  std::int32_t levelNumber = 0;  // its number within the world
  std::string groundType;        // a ground tile-type name: its picture stands for the level
  std::int32_t x = kUnset;       // the map line
  std::int32_t y = kUnset;       // the place within the line

  std::string GetName() const;       // the number padded to four digits: "0007"
  std::string GetWholeName() const;  // the level ID: "world00_0007"
  bool operator==(const MapLevel&) const = default;
};

// One world's levels, with an index by position built on first use.
class MapWorld {
 public:
  std::vector<MapLevel> levels;  // in file order
  std::string worldName;
  std::string source;  // the file it was read from, for messages; never written

  // The first level of that number, or a default level (not added) when there is none.
  MapLevel GetLevel(std::int32_t levelNumber) const;
  // Moves the level of that number (its ground, position and world name), or appends it.
  // The position index, once built, is not refreshed.
  void SetLevel(const std::string& world, std::int32_t levelNumber, const std::string& groundType,
                std::int32_t x, std::int32_t y);

  // The levels by position key (x "_" y, "-1_3"), built with the bounds on the first call. A
  // second level at a taken position is left out of the index with a log line naming both.
  const std::map<std::string, MapLevel>& GetIndexedLevels();
  static std::string PositionKey(std::int32_t x, std::int32_t y);

  // The smallest and largest x and y over the levels; 0 for a world without levels.
  std::int32_t GetXMin();
  std::int32_t GetXMax();
  std::int32_t GetYMin();
  std::int32_t GetYMax();

  bool operator==(const MapWorld& other) const {
    return levels == other.levels && worldName == other.worldName;
  }

 private:
  std::int32_t Bound(std::int32_t MapWorld::*bound);

  std::map<std::string, MapLevel> indexedLevels;  // empty until first asked for
  std::int32_t xMin = MapLevel::kUnset, xMax = MapLevel::kUnset;
  std::int32_t yMin = MapLevel::kUnset, yMax = MapLevel::kUnset;
};

// Every world of the game: the whole map file.
class MapWholeWorld {
 public:
  static constexpr const char* kFolder = "Map";  // in the assets folder
  static constexpr const char* kFileName = "worlds.json";
  static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;  // larger is not read

  std::vector<MapWorld> worlds;  // in file order

  // The map file, read anew at every call: an empty map when there is none, or when it cannot be
  // read (with one log line naming the file and the fault).
  static MapWholeWorld Load();
  // The same, but telling a file that is there and cannot be read from a missing one: none, with
  // the fault in `fault`, for a broken file. Authoring tools use it so as never to write over a
  // file they could not read.
  static std::optional<MapWholeWorld> LoadChecked(std::string& fault);
  // The map in `text` (read from `source`, named in messages); none, with the fault, when the
  // text is not a map document.
  static std::optional<MapWholeWorld> Parse(const std::string& text, const std::string& source,
                                            std::string& fault);
  static std::string Path();  // the map file in the assets folder

  // Writes the whole map, in compact JSON, over the map file; false (with a log line) when it
  // cannot. The position indexes are not written.
  bool Save() const;
  std::string ToJson() const;  // the file's content

  // The first world of that name, or a new empty world (not added) when there is none.
  MapWorld Get(const std::string& world) const;
  // Places a level in every world of that name, or in a new world appended to the map.
  void Set(const std::string& world, std::int32_t levelNumber, const std::string& groundType,
           std::int32_t x, std::int32_t y);
  // Gives every level without a world name its world's name.
  void AssignWorldName();

  bool operator==(const MapWholeWorld&) const = default;
};

}  // namespace quillmoor
