#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/character_powers.hpp"
#include "level/level_definition.hpp"

namespace quillmoor::tools {

// A world played through on paper, for level-check: from the first level of a world, as a new
// game enters it, every level a player can get to, every cell the player can walk to in it, and
// every code and character the reached chests, doors, monsters and villagers give. What one
// level gives opens doors in the others, so the walk goes round until nothing new comes.
//
// It follows the game's rules: the player arrives at the door whose fromSceneID names the level
// left (a new game at the first door that needs no power); walks eight ways over cells with
// ground and no obstacle (a door's cell is open even on an obstacle), around objects that are
// neither breakable nor interactive; reaches a target when one of the four cells beside it is
// free and can be walked to, where things broken or taken away free their cells; and may switch
// to any character unlocked so far.
//
// Codes are taken to stay once gained: a key spent on one door still counts for the next, and
// a "NOT" requirement counts as met, since the player can pass before taking the code. Coins
// are counted as they are picked up and never spent ("COINS" + N passes once N were found);
// arrows are counted too, and a monster only an archer reaches takes as many of them as its
// life needs, with the strongest archer unlocked. What breaks draw at random counts for nothing.
class WorldWalk {
 public:
  using Cell = std::pair<std::int32_t, std::int32_t>;

  // `levels`: every readable level of the folder, by level ID.
  explicit WorldWalk(const std::map<std::string, LevelDefinition>& levels);

  // Walks from `first`, entered as a new game enters its first level.
  void Run(const std::string& first);

  bool Reached(const std::string& levelID) const { return walked_.contains(levelID); }
  // A target standing on `cell` of the level can be walked to.
  bool Reachable(const std::string& levelID, Cell cell) const;
  // Some character unlocked on the way has the power (None: always).
  bool CanUse(CharacterPowers power) const;
  // Some character of the game has the power, unlocked or not.
  static bool AnyCharacterHas(CharacterPowers power);
  // Whether the requirements of a door pass with the codes gained on the way.
  bool Passes(const std::vector<std::string>& requirements) const;
  bool Holds(const std::string& code) const { return codes_.contains(code); }
  std::int32_t Arrows() const { return arrows_; }  // arrows gathered and not yet shot

  // The level ID a door leads to, folders and extension dropped; empty when it names none.
  static std::string Target(const DoorDefinition& door);

 private:
  // One level's cells, as the walk sees them.
  struct Layout {
    std::set<Cell> walkable;       // cells the player can step onto
    std::set<Cell> open;           // ground without obstacles: free unless something stands
    std::map<Cell, int> standing;  // how many things stand on a cell as the level starts
    Cell centre{0, 0};             // where the player stands in a level without doors
  };
  struct Walked {
    std::set<std::string> comingFrom;  // previousSceneID of each way in ("" for a new game)
    std::set<Cell> cells;              // where the player can stand
    std::map<Cell, int> standing;      // what still stands, once things are broken or taken
    std::set<std::size_t> gone;        // items broken or taken away
    std::set<std::size_t> counted;     // items whose coins or arrows have been counted
    std::set<std::size_t> shot;        // monsters that took arrows
  };

  const Layout& LayoutOf(const std::string& levelID);
  bool Enter(const std::string& levelID, const std::string& comingFrom);
  bool Gather(const std::string& levelID);
  bool Take(const std::string& code);
  // Takes an object's or a villager's content: counts (coins, arrows) or a code.
  bool TakeContent(const std::string& code);
  // Arrows the strongest unlocked archer should have for a monster of that life: twice the hits
  // it takes, for the arrows that miss; 0 without an archer.
  std::int32_t ShotsFor(float life) const;
  bool Remove(const std::string& levelID, std::size_t item);
  bool CanTarget(const std::string& levelID, Cell cell) const;
  bool CanPass(const DoorDefinition& door) const;

  const std::map<std::string, LevelDefinition>& levels_;
  std::map<std::string, Layout> layouts_;
  std::map<std::string, Walked> walked_;
  std::set<std::string> codes_;
  std::set<std::size_t> characters_{0};  // rows of the character table, playable so far
  std::int32_t coins_ = 0;               // coins picked up on the way
  std::int32_t arrows_ = 0;              // arrows picked up and not shot
};

}  // namespace quillmoor::tools
