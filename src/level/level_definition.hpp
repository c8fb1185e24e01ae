#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "game/character_powers.hpp"
#include "level/tile_plot.hpp"

namespace quillmoor {

class PlayerData;

// The records of a level file. Field names are the file's keys; every record starts with the
// defaults below, so a key missing from a file keeps its default and a key naming no field is
// ignored.

// An interactive object: chest, breakable thing, collectible, key...
struct InteractibleDefinition {
  std::string actionCode = "generic_key";  // code given to the player, or consumed
  TilePlot position;                       // the object's cell (its type is not read)
  std::string objectID = "Chest";          // sprite set under "Objects/"; the object's name
  bool disappearAfterInteraction = false;
  bool isBreakable = false;
  bool isInteractible = false;
  std::string contentID;      // picture shown over the player when the content is given
  float SecsPerFrame = 0.1f;  // seconds between animation frames
  bool isMultiple = false;    // can be used more than once
  bool isHidden = false;      // seen only with special vision
  CharacterPowers specialAbilityRequired = CharacterPowers::None;

  bool operator==(const InteractibleDefinition&) const = default;
};

// A door: an interactive object that leads to another level, or an arrival point.
struct DoorDefinition : InteractibleDefinition {
  std::vector<std::string> requirements;  // must all pass before a shut door opens
  std::vector<std::string> phrases;       // said in order while it refuses the player
  bool open = false;
  std::string nextSceneID;  // level ID it leads to (folders and extension allowed); empty: none
  std::string fromSceneID;  // level ID a player arriving here comes from; empty: no arrival
  std::string doorName;     // speaker name in its dialog

  bool operator==(const DoorDefinition&) const = default;
};

// The base of the characters that move.
struct AnimatedDefinition {
  std::string characterID = "RedRidingHood";  // sprite set; also the object's name
  std::string characterType = "Characters";   // resource folder of the sprite set

  bool operator==(const AnimatedDefinition&) const = default;
};

// A character that walks a fixed route.
struct MovableDefinition : AnimatedDefinition {
  std::vector<TilePlot> pathToFollow;  // route cells in order; the first is where it stands
  float movementSpeed = 5.0f;          // world units per second

  bool operator==(const MovableDefinition&) const = default;
};

struct MonsterDefinition : MovableDefinition {
  bool detectOnlyForward = false;
  std::int32_t detectionDistance = 3;  // cells
  bool detectionVisible = false;
  float attackSpeed = 2.0f;  // seconds between attacks
  bool shootFromDistance = false;
  std::string attackID;    // sprite set under "Attacks/"
  std::string actionCode;  // given to the player when it dies
  float life = 1.0f;
  float attackForce = 1.0f;  // damage per hit

  bool operator==(const MonsterDefinition&) const = default;
};

struct NonPlayerCharacterDefinition : MovableDefinition {
  std::vector<std::string> phrases;
  std::string npcName;
  std::vector<std::string> requirements;  // one per phrase
  std::vector<std::string> actionCodes;   // one per phrase
  bool isHidden = false;

  bool operator==(const NonPlayerCharacterDefinition&) const = default;
};

// A whole level file. The three name fields are not read from the file: they come from its name.
class LevelDefinition {
 public:
  std::vector<TilePlot> tiles;      // ground layer
  std::vector<TilePlot> decors;     // decoration layer
  std::vector<TilePlot> obstacles;  // obstacle layer
  TilePlot backgroundMin;  // lower-left corner of the background; its type is the background tile
  TilePlot backgroundMax;  // upper-right corner; its type is not read
  std::vector<InteractibleDefinition> items;
  std::vector<DoorDefinition> doors;
  std::vector<MonsterDefinition> monsters;
  std::vector<NonPlayerCharacterDefinition> npcs;

  std::string levelName;           // the padded number of the file name ("0001")
  std::int32_t level_number = -1;  // that number
  std::string worldName;           // the file name before its last "_"

  // Loads level `num_level` of `world` from the assets' "Levels" folder; none, with a log line,
  // when the world name could reach outside that folder or the file is missing, empty or broken.
  static std::optional<LevelDefinition> LoadGameData(const std::string& world,
                                                     std::int32_t num_level);
  // The file of level `num_level` of `world` in the assets' "Levels" folder.
  static std::string FilePath(const std::string& world, std::int32_t num_level);
  // Reads and maps one level file; none, with one log line, when it cannot.
  static std::optional<LevelDefinition> LoadGameData(const std::string& filePath);
  // Maps level text; none when it is not a level, with every fault found in `faults`, each
  // naming the key ("doors[2].open: should be a boolean, found 3"). Logs nothing.
  static std::optional<LevelDefinition> FromJson(const std::string& text,
                                                 std::vector<std::string>& faults);
  // The same from a level file's stream, parsed as it is read: the text is never held whole.
  // Its length is the caller's to bound (the loader refuses files over kMaxFileBytes unread).
  static std::optional<LevelDefinition> FromJsonStream(std::istream& in,
                                                       std::vector<std::string>& faults);
  // The level file's text, every field written: one line per key, and one per element of its
  // lists, as the shipped levels are laid out.
  std::string ToJson() const;
  // Largest level file, in bytes; larger ones are refused before they are read. A level of
  // 128 x 128 cells is a few MiB; reading one takes about twice the file's size at its peak
  // (its records; the text is parsed as it is read): 16 MiB keeps a phone's memory safe.
  static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
  // Longest world name, in bytes: longer ones name no shipped world and would be shown as the
  // level's title every frame.
  static constexpr std::size_t kMaxWorldNameBytes = 64;
  // Longest name a level file gives (a level ID, an object's, a door's or a character's name),
  // in bytes. Longer ones are left empty when the file is read.
  static constexpr std::size_t kMaxNameBytes = 256;

  // What makes `world` unfit to name files inside the "Levels" folder by: `holds ".."`, `holds
  // the path separator "/"`, `holds the drive colon ":"`, `holds the control character U+000A`,
  // `is 300 bytes long, more than the 64 of a world name`; empty when it is fit.
  static std::string WorldNameFault(const std::string& world);
  static bool IsSafeWorldName(const std::string& world) { return WorldNameFault(world).empty(); }
  // Whether a door may lead to `filePath`: it names a level (SplitLevelID, game/level_id.hpp) of
  // a world whose name a level file can carry.
  static bool IsLevelTarget(const std::string& filePath);
  // Makes the level `filePath` names (a level ID, optionally with folders and an extension) the
  // record's current one, as a door does, and gives it a memory if it had none, without counting
  // it explored. False, with a log line and the record unchanged, when a door could not lead
  // there. Without a record it only checks.
  static bool MakeLevelCurrent(const std::string& filePath, PlayerData* record);
  // `name` in quotes for a log line: control characters escaped, cut after 64 bytes.
  static std::string Quoted(const std::string& name);

  // Empties every name longer than kMaxNameBytes, with one log line each naming `file` and the
  // key. The loader does it, so a long name never reaches the screen or the save file.
  void BoundNames(const std::string& file);

  // What makes `name` unfit to be joined into a picture's path ("Objects/" + name), that is
  // what would lead out of the pictures' folder: `holds ".."` (as a folder of its own),
  // `starts with the path separator "/"` (or "\\"), `starts with the drive "C:"`, or `holds
  // the control character U+0000`; empty when it is fit. A subfolder is fit ("Chests/Red"),
  // and so is an empty name: it names no picture.
  static std::string PictureNameFault(const std::string& name);
  // Gives every picture name of the file (objectID, contentID, attackID, characterID,
  // characterType) that is not plain the default it has when the key is missing, with one log
  // line each naming `file` and the key. The loader does it, so a level file can only name
  // pictures inside their folders.
  void PlainPictureNames(const std::string& file);
  // Every picture name that PlainPictureNames would change, one line each, in file order:
  // `items[0].objectID "../x" is not a plain picture name: it holds ".."`.
  std::vector<std::string> PictureNameProblems() const;

  // Why the level cannot be built, when its tiles (ground, decoration and obstacles together)
  // spread over a box with more cells than the tables a level keeps per cell may hold, the path
  // map's extra column and row counted: "its tiles span (0, 0) to (6000, 6000), ..."; empty when
  // they fit. The loader refuses such a level.
  std::string CellCapProblem() const;

  // Most things (items, doors, and characters where their route starts) a cell should hold. A
  // shipped level has one a cell; the game keeps and runs every thing of a crowded cell but
  // draws only its first few (GridManager::kMaxDrawnOnACell), which level-check says.
  static constexpr std::size_t kMaxThingsOnACell = 16;
  // Every cell holding more than kMaxThingsOnACell things, one line each, in the order its
  // first thing comes: `cell (20, 4) holds 5000 things, more than the 16 a cell may hold`.
  std::vector<std::string> CrowdedCellProblems() const;

  void SetLevelInfo(const std::string& file);  // the three name fields from a file path
  const std::string& LevelName() const { return levelName; }
  std::int32_t LevelNumber() const { return level_number; }
  const std::string& WorldName() const { return worldName; }
  std::string LevelWholeName() const { return worldName + "_" + levelName; }

  bool operator==(const LevelDefinition&) const = default;
};

}  // namespace quillmoor
