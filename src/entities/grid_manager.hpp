#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/component.hpp"
#include "engine/grid.hpp"
#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "engine/tilemap.hpp"
#include "level/level_definition.hpp"
#include "movement/directions.hpp"

namespace quillmoor {

class Interactible;
class Monster;
class NonPlayerCharacter;

// Sits on the level's grid object beside the level generator. It fixes the order of the grid's
// layers and answers the occupancy questions of the player controller: what stands at or near a
// cell, and which free cell beside a target to walk to. There is no occupancy index: each query
// walks a layer's children, converting each position to its cell. It also bounds what a crowded
// cell draws (FixedUpdate).
class GridManager : public platform::ComponentOf<GridManager> {
 public:
  // The grid object's children, in this order.
  static constexpr int INDEX_GROUND = 0;               // ground tiles
  static constexpr int INDEX_DECOR = 1;                // decoration tiles
  static constexpr int INDEX_OBSTACLES = 2;            // obstacle tiles
  static constexpr int INDEX_OBJECTS = 3;              // interactive objects and doors
  static constexpr int INDEX_MONSTERS = 4;             // monsters
  static constexpr int INDEX_NPC = 5;                  // non-player characters
  static constexpr int INDEX_PLAYER = 6;               // the player's slot
  static constexpr int INDEX_BACKGROUND = 7;           // background tiles
  static constexpr platform::Cell kNoCell{0, 0, -99};  // "no cell": callers test z == -99

  platform::Handle<platform::Tilemap> ground;      // layer INDEX_GROUND
  platform::Handle<platform::Tilemap> obstacles;   // layer INDEX_OBSTACLES
  platform::Handle<platform::Object> objectList;   // layer INDEX_OBJECTS
  platform::Handle<platform::Object> monsterList;  // layer INDEX_MONSTERS
  platform::Handle<platform::Object> npcList;      // layer INDEX_NPC

  // Binds the five layers above from the grid object's children; called as the level starts.
  void Prepare();

  // Most things one cell draws. Things on one cell stand on the same spot, so a crowd past a
  // few shows nothing more, yet each would be drawn every frame: a level file with thousands of
  // doors on one cell made a 2 s run take 21 s. Every thing of the level stays and acts; only
  // its drawing waits.
  static constexpr std::size_t kMaxDrawnOnACell = LevelDefinition::kMaxThingsOnACell;
  // On every fixed step: of the shown things of each cell, the first kMaxDrawnOnACell are
  // drawn (villagers, then monsters, then objects and doors, each in child order) and the rest
  // are not, so that one taken away lets the next show.
  void FixedUpdate() override;

  // The first child of `holder`, in child order, within `distance` cells of n in x and in y
  // (0: the cell itself) that is active, is not an arrival-only door, and is not hidden from
  // the current character. Null when none.
  platform::Object* Contains(platform::Cell n, const platform::Object* holder,
                             std::int32_t distance) const;
  Monster* ContainsMonster(platform::Cell n, std::int32_t distance) const;
  NonPlayerCharacter* ContainsNPC(platform::Cell n, std::int32_t distance) const;
  // The first shown character a tap at `point`, in cell n, lands on: n is a cell it walks
  // (stands on, heads into or leaves), or the point lies on its drawn picture. Null when none.
  NonPlayerCharacter* NPCTappedAt(platform::Cell n, platform::Vec3 point) const;
  // An object or door near n; the one on n itself wins. With onlyClickable, the first one found
  // must be breakable or interactible, else the answer is null.
  Interactible* ContainsObject(platform::Cell n, std::int32_t distance, bool onlyClickable) const;
  // A free neighbour of n for the player standing at t to walk to, the sides facing the player
  // first; kNoCell when all four are taken.
  platform::Cell GetNextFreeTileFrom(platform::Cell n, const platform::Object& t) const;

  // The order in which GetNextFreeTileFrom tries the sides of n for a player in cell p.
  static std::array<Directions, 4> NeighbourOrder(platform::Cell n, platform::Cell p);
  static platform::Cell Neighbour(platform::Cell n, Directions direction);  // one cell over

 private:
  const platform::Grid* grid() const;
  bool IsFree(platform::Cell candidate) const;
  bool bounded_ = false;  // some thing is left undrawn now
};

}  // namespace quillmoor
