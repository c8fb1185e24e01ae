#include "entities/grid_manager.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/drawable.hpp"
#include "entities/door.hpp"
#include "entities/interactible.hpp"
#include "entities/monster.hpp"
#include "entities/non_player_character.hpp"
#include "game/characters.hpp"

namespace quillmoor {
namespace {

using platform::Cell;
using platform::Object;

// The index is the layer's position among the grid's children, so reordering them breaks the
// lookup. A missing layer or tilemap gives an empty handle.
platform::Handle<platform::Tilemap> TilemapAt(Object& grid, int index) {
  Object* layer = grid.child(static_cast<std::size_t>(index));
  auto* tilemap = layer ? layer->GetComponent<platform::Tilemap>() : nullptr;
  return tilemap ? layer->HandleTo(tilemap) : platform::Handle<platform::Tilemap>();
}

platform::Handle<Object> LayerAt(Object& grid, int index) {
  Object* layer = grid.child(static_cast<std::size_t>(index));
  return layer ? layer->handle() : platform::Handle<Object>();
}

// Draws, or leaves undrawn, every picture of `thing` and of what it carries (a character's
// bubble, its mark on the ground).
void SetDrawn(Object& thing, bool drawn) {
  for (std::size_t i = 0; i < thing.childCount(); ++i) SetDrawn(*thing.child(i), drawn);
  if (auto* picture = thing.GetComponent<platform::Drawable>()) picture->leftOut = !drawn;
}

// A square, not a circle: distance 1 takes in the diagonals. The differences are taken in 64 bits
// so that far-apart cells cannot overflow.
bool Near(Cell c, Cell n, std::int32_t distance) {
  return std::llabs(std::int64_t{c.x} - n.x) <= distance &&
         std::llabs(std::int64_t{c.y} - n.y) <= distance;
}

}  // namespace

void GridManager::Prepare() {
  ground = TilemapAt(object(), INDEX_GROUND);
  obstacles = TilemapAt(object(), INDEX_OBSTACLES);
  objectList = LayerAt(object(), INDEX_OBJECTS);
  monsterList = LayerAt(object(), INDEX_MONSTERS);
  npcList = LayerAt(object(), INDEX_NPC);
}

void GridManager::FixedUpdate() {
  const platform::Grid* g = grid();
  const std::array<Object*, 3> layers = {npcList.get(), monsterList.get(), objectList.get()};
  std::size_t things = 0;
  for (const Object* layer : layers) things += layer ? layer->childCount() : 0;
  if (!g || (things <= kMaxDrawnOnACell && !bounded_)) return;  // no cell can be crowded
  // Every thing in order with its cell's key (none for one not shown); first only counted, as
  // most levels have no crowded cell and nothing to change.
  constexpr std::int64_t kNotShown = INT64_MIN;
  std::vector<std::pair<Object*, std::int64_t>> all;
  all.reserve(things);
  std::unordered_map<std::int64_t, std::size_t> countOn;
  bool crowded = false;
  for (Object* layer : layers) {
    for (std::size_t i = 0; layer && i < layer->childCount(); ++i) {
      Object* thing = layer->child(i);
      std::int64_t key = kNotShown;
      if (thing->activeInHierarchy() && !thing->destroying()) {
        const Cell c = g->WorldToCell(thing->WorldPosition());
        key = (std::int64_t{c.x} << 32) ^ static_cast<std::uint32_t>(c.y);
        crowded = ++countOn[key] > kMaxDrawnOnACell || crowded;
      }
      all.emplace_back(thing, key);
    }
  }
  if (!crowded && !bounded_) return;
  // One not shown is left to be drawn: it is counted again once shown.
  countOn.clear();
  for (const auto& [thing, key] : all) {
    SetDrawn(*thing, key == kNotShown || ++countOn[key] <= kMaxDrawnOnACell);
  }
  bounded_ = crowded;
}

const platform::Grid* GridManager::grid() const {
  return object().GetComponent<platform::Grid>();
}

// Returns the first match in child order, not the nearest one. Hidden things are skipped unless
// the current character has SpecialVision, so for others their cells count as empty.
Object* GridManager::Contains(Cell n, const Object* holder, std::int32_t distance) const {
  const platform::Grid* g = grid();
  if (!holder || !g) return nullptr;
  const bool specialVision = Characters::Current().HasAbility(CharacterPowers::SpecialVision);
  for (std::size_t i = 0; i < holder->childCount(); ++i) {
    Object* child = holder->child(i);
    // An object on its way out (a killed monster, a taken item) no longer occupies its cell.
    if (!child->activeInHierarchy() || child->destroying()) continue;
    if (const auto* door = child->GetComponent<Door>(); door && door->nextSceneID.empty()) {
      continue;  // arrival points never occupy a cell
    }
    if (const auto* thing = child->GetComponent<Interactible>();
        thing && thing->isHidden && !specialVision) {
      continue;
    }
    if (Near(g->WorldToCell(child->WorldPosition()), n, distance)) return child;
  }
  return nullptr;
}

Monster* GridManager::ContainsMonster(Cell n, std::int32_t distance) const {
  Object* found = Contains(n, monsterList.get(), distance);
  return found ? found->GetComponent<Monster>() : nullptr;
}

NonPlayerCharacter* GridManager::ContainsNPC(Cell n, std::int32_t distance) const {
  Object* found = Contains(n, npcList.get(), distance);
  return found ? found->GetComponent<NonPlayerCharacter>() : nullptr;
}

NonPlayerCharacter* GridManager::NPCTappedAt(Cell n, platform::Vec3 point) const {
  const Object* holder = npcList.get();
  for (std::size_t i = 0; holder && i < holder->childCount(); ++i) {
    Object* child = holder->child(i);
    if (!child->activeInHierarchy() || child->destroying()) continue;
    auto* npc = child->GetComponent<NonPlayerCharacter>();
    if (!npc) continue;
    const std::vector<Cell> walked = npc->CellsWalked();
    if (std::find(walked.begin(), walked.end(), n) != walked.end() || npc->BodyContains(point)) {
      return npc;
    }
  }
  return nullptr;
}

Interactible* GridManager::ContainsObject(Cell n, std::int32_t distance, bool onlyClickable) const {
  // The exact cell is tried first; otherwise a neighbour earlier in the child order would win over
  // the thing on n itself. The inner call passes 0, so it recurses no further.
  if (distance > 0) {
    if (Interactible* exact = ContainsObject(n, 0, onlyClickable)) return exact;
  }
  Object* found = Contains(n, objectList.get(), distance);
  Interactible* thing = found ? found->GetComponent<Interactible>() : nullptr;
  if (!thing) return nullptr;
  // The search does not go on past a first find that cannot be clicked.
  if (onlyClickable && !thing->isBreakable && !thing->isInteractible) return nullptr;
  return thing;
}

// With n (5, 5) and p (2, 4), dx is 3 and dy is 1, so the order is Left, Down, Right, Up. Equal
// separations count as horizontal.
std::array<Directions, 4> GridManager::NeighbourOrder(Cell n, Cell p) {
  using D = Directions;
  const std::int64_t dx = std::llabs(std::int64_t{p.x} - n.x);
  const std::int64_t dy = std::llabs(std::int64_t{p.y} - n.y);
  const bool vertical = dx < dy;  // the larger separation is along y
  const bool right = n.x >= p.x;  // n lies right of the player (or level with it)
  const bool up = n.y >= p.y;     // n lies above the player (or level with it)
  // The two sides facing the player first, the one on the axis of larger separation before
  // the other; then the two far sides, horizontal before vertical.
  const D nearX = right ? D::Left : D::Right, farX = right ? D::Right : D::Left;
  const D nearY = up ? D::Down : D::Up, farY = up ? D::Up : D::Down;
  if (vertical) return {nearY, nearX, farX, farY};
  return {nearX, nearY, farX, farY};
}

Cell GridManager::Neighbour(Cell n, Directions direction) {
  switch (direction) {
    case Directions::Up:
      return {n.x, n.y + 1, n.z};
    case Directions::Down:
      return {n.x, n.y - 1, n.z};
    case Directions::Left:
      return {n.x - 1, n.y, n.z};
    case Directions::Right:
      return {n.x + 1, n.y, n.z};
    case Directions::Idle:
      break;
  }
  return n;
}

// Without a ground layer no cell is free, while a missing obstacle layer blocks nothing. Objects
// block even when they cannot be clicked, hence the false.
bool GridManager::IsFree(Cell candidate) const {
  const platform::Tilemap* groundLayer = ground.get();
  const platform::Tilemap* obstacleLayer = obstacles.get();
  if (!groundLayer || !groundLayer->HasTile(candidate)) return false;
  if (obstacleLayer && obstacleLayer->HasTile(candidate)) return false;
  return !ContainsMonster(candidate, 0) && !ContainsNPC(candidate, 0) &&
         !ContainsObject(candidate, 0, false);
}

// The cell t stands on is not excluded: if t is already beside n and nothing listed occupies that
// cell, the answer may be t's own cell. kNoCell means no grid or no free side.
Cell GridManager::GetNextFreeTileFrom(Cell n, const Object& t) const {
  const platform::Grid* g = grid();
  if (!g) return kNoCell;
  const Cell p = g->WorldToCell(t.WorldPosition());
  for (const Directions direction : NeighbourOrder(n, p)) {
    const Cell candidate = Neighbour(n, direction);
    if (IsFree(candidate)) return candidate;
  }
  return kNoCell;
}

}  // namespace quillmoor
