#include "level_check_walk.hpp"

#include <cmath>
#include <deque>

#include "entities/interactible.hpp"
#include "game/characters.hpp"
#include "game/level_id.hpp"
#include "game/player_data.hpp"
#include "level/level_texts.hpp"

namespace quillmoor::tools {
namespace {

using Cell = WorldWalk::Cell;

Cell CellOf(const TilePlot& plot) {
  return {plot.x, plot.y};
}

// The cells of a tile list that the layer's palette draws: those naming a tile of the layer's
// block (0 ground, 1 obstacles); the level generator skips the others.
std::set<Cell> Painted(const std::vector<TilePlot>& cells, int block) {
  std::set<Cell> painted;
  for (const TilePlot& cell : cells) {
    const auto number = TilePlot::ParseType(cell.type);
    if (cell.TileTypeName() && number && *number / 100 == block) painted.insert(CellOf(cell));
  }
  return painted;
}

constexpr Cell kSides[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
constexpr std::int32_t kArrowsPerFind = 3;  // an ammunition content gives three
// An arrow flies to where its monster stood when it left the bow: one on the move, far off,
// dodges about every other arrow, and from a poor spot every one. A world leaves room for that.
constexpr std::int32_t kArrowsPerHit = 2;

Cell Add(Cell a, Cell b) {
  return {a.first + b.first, a.second + b.second};
}

}  // namespace

WorldWalk::WorldWalk(const std::map<std::string, LevelDefinition>& levels) : levels_(levels) {}

std::string WorldWalk::Target(const DoorDefinition& door) {
  std::string world;
  std::int32_t number = 0;
  if (door.nextSceneID.empty() || !SplitLevelID(door.nextSceneID, world, number)) {
    return {};
  }
  return LevelID(world, number);
}

bool WorldWalk::AnyCharacterHas(CharacterPowers power) {
  if (power == CharacterPowers::None) return true;
  for (const CharacterInfo& row : Characters::List()) {
    if (row.HasAbility(power)) return true;
  }
  return false;
}

bool WorldWalk::CanUse(CharacterPowers power) const {
  if (power == CharacterPowers::None) return true;
  const auto& table = Characters::List();
  for (const std::size_t row : characters_) {
    if (row < table.size() && table[row].HasAbility(power)) return true;
  }
  return false;
}

bool WorldWalk::Passes(const std::vector<std::string>& requirements) const {
  for (const std::string& requirement : requirements) {
    if (requirement.find("NOT") != std::string::npos) continue;
    if (const auto coins = PlayerData::CoinsAsked(requirement)) {
      if (coins_ < *coins) return false;
      continue;
    }
    if (!codes_.contains(requirement)) return false;
  }
  return true;
}

bool WorldWalk::TakeContent(const std::string& code) {
  if (code == "coin") {
    ++coins_;
    return true;
  }
  if (code.find("projectile") != std::string::npos) {
    arrows_ += kArrowsPerFind;
    return true;
  }
  if (code == "potion" || code == "life") return false;  // counts the walk does not need
  if (const auto sale = PlayerData::PaidCode(code)) return TakeContent(sale->code);
  return Take(code);
}

std::int32_t WorldWalk::ShotsFor(float life) const {
  std::int32_t force = 0;
  const auto& table = Characters::List();
  for (const std::size_t row : characters_) {
    if (row < table.size() && table[row].HasAbility(CharacterPowers::AttackFromDistance)) {
      force = std::max(force, table[row].attackForce);
    }
  }
  if (force <= 0) return 0;
  const auto hits = std::max<std::int32_t>(
      1, static_cast<std::int32_t>(std::ceil(life / static_cast<float>(force))));
  return hits * kArrowsPerHit;
}

// Codes as the player record takes them: an "unlock_character" code ending in the row's number
// counted from 1 makes that row playable; a collectible is counted, not held.
bool WorldWalk::Take(const std::string& code) {
  bool changed = false;
  if (code.find("unlock_character") != std::string::npos && !code.empty() && code.back() >= '1' &&
      code.back() <= '9') {
    const auto row = static_cast<std::size_t>(code.back() - '1');
    if (row < Characters::List().size() && row < PlayerData{}.unlockedCharacters.size()) {
      changed = characters_.insert(row).second;
    }
  }
  if (code.empty() || IsCollectibleCode(code)) return changed;
  return codes_.insert(code).second || changed;
}

const WorldWalk::Layout& WorldWalk::LayoutOf(const std::string& levelID) {
  if (const auto found = layouts_.find(levelID); found != layouts_.end()) return found->second;
  Layout& layout = layouts_[levelID];
  const LevelDefinition& level = levels_.at(levelID);
  const std::set<Cell> ground = Painted(level.tiles, 0);
  const std::set<Cell> obstacles = Painted(level.obstacles, 1);
  std::set<Cell> doors, blocking;
  for (const InteractibleDefinition& item : level.items) {
    if (!item.isBreakable && !item.isInteractible) blocking.insert(CellOf(item.position));
    // Hidden things stand in no one's way while a character without special vision plays.
    if (!item.isHidden) ++layout.standing[CellOf(item.position)];
  }
  for (const DoorDefinition& door : level.doors) {
    doors.insert(CellOf(door.position));
    if (!door.nextSceneID.empty() && !door.isHidden) ++layout.standing[CellOf(door.position)];
  }
  // A villager with a route of one cell never leaves it; moving ones and monsters step aside.
  for (const NonPlayerCharacterDefinition& npc : level.npcs) {
    if (npc.pathToFollow.size() == 1 && !npc.isHidden) {
      ++layout.standing[CellOf(npc.pathToFollow[0])];
    }
  }
  for (const Cell& cell : ground) {
    if (!obstacles.contains(cell)) layout.open.insert(cell);
    if (obstacles.contains(cell) && !doors.contains(cell)) continue;
    if (!blocking.contains(cell)) layout.walkable.insert(cell);
  }
  if (!ground.empty()) {
    std::int64_t minX = ground.begin()->first, maxX = ground.rbegin()->first;
    std::int64_t minY = ground.begin()->second, maxY = minY;
    for (const Cell& cell : ground) {
      minY = std::min<std::int64_t>(minY, cell.second);
      maxY = std::max<std::int64_t>(maxY, cell.second);
    }
    // As the game places a player in a level without doors: the ground's middle, fraction
    // dropped toward zero.
    const float cx = static_cast<float>(minX) + static_cast<float>(maxX - minX + 1) / 2.0f;
    const float cy = static_cast<float>(minY) + static_cast<float>(maxY - minY + 1) / 2.0f;
    layout.centre = {static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy)};
  }
  return layout;
}

// The arrival door, as the level generator chooses it: the first door whose fromSceneID names
// the level left; else the first door that needs no power; else the last door that names any
// level to come from.
bool WorldWalk::Enter(const std::string& levelID, const std::string& comingFrom) {
  if (!levels_.contains(levelID)) return false;
  const Layout& layout = LayoutOf(levelID);
  const bool first = !walked_.contains(levelID);
  Walked& walked = walked_[levelID];
  if (first) walked.standing = layout.standing;
  if (!walked.comingFrom.insert(comingFrom).second) return false;
  const LevelDefinition& level = levels_.at(levelID);
  const DoorDefinition* arrival = nullptr;
  const DoorDefinition* fallback = nullptr;
  for (const DoorDefinition& door : level.doors) {
    if (door.fromSceneID.empty()) continue;
    if (door.fromSceneID == comingFrom) {
      arrival = &door;
      break;
    }
    fallback = &door;
  }
  for (const DoorDefinition& door : level.doors) {
    if (arrival) break;
    if (door.specialAbilityRequired == CharacterPowers::None) arrival = &door;
  }
  if (!arrival) arrival = fallback;
  const Cell start = arrival ? CellOf(arrival->position) : layout.centre;
  // Eight ways, as the path map links cells.
  std::deque<Cell> queue;
  if (walked.cells.insert(start).second) queue.push_back(start);
  while (!queue.empty()) {
    const Cell at = queue.front();
    queue.pop_front();
    for (std::int32_t dx = -1; dx <= 1; ++dx) {
      for (std::int32_t dy = -1; dy <= 1; ++dy) {
        const Cell next = Add(at, {dx, dy});
        if (layout.walkable.contains(next) && walked.cells.insert(next).second) {
          queue.push_back(next);
        }
      }
    }
  }
  return true;
}

bool WorldWalk::CanTarget(const std::string& levelID, Cell cell) const {
  const auto walked = walked_.find(levelID);
  const auto layout = layouts_.find(levelID);
  if (walked == walked_.end() || layout == layouts_.end()) return false;
  for (const Cell& side : kSides) {
    const Cell beside = Add(cell, side);
    const auto standing = walked->second.standing.find(beside);
    const bool free = layout->second.open.contains(beside) &&
                      (standing == walked->second.standing.end() || standing->second <= 0);
    if (free && walked->second.cells.contains(beside)) return true;
  }
  return false;
}

// A thing broken, or taken and gone, frees its cell.
bool WorldWalk::Remove(const std::string& levelID, std::size_t item) {
  Walked& walked = walked_.at(levelID);
  if (!walked.gone.insert(item).second) return false;
  const InteractibleDefinition& thing = levels_.at(levelID).items[item];
  if (!thing.isHidden) --walked.standing[CellOf(thing.position)];
  return true;
}

bool WorldWalk::Reachable(const std::string& levelID, Cell cell) const {
  return CanTarget(levelID, cell);
}

bool WorldWalk::CanPass(const DoorDefinition& door) const {
  if (!door.open && !Passes(door.requirements)) return false;
  if (door.specialAbilityRequired == CharacterPowers::PassThroughSmallDoors &&
      !CanUse(CharacterPowers::PassThroughSmallDoors)) {
    return false;
  }
  return door.open || door.specialAbilityRequired != CharacterPowers::CreatePassages ||
         CanUse(CharacterPowers::CreatePassages);
}

// Takes what the reached parts of a level give and goes through the doors that open; true when
// anything new came of it.
bool WorldWalk::Gather(const std::string& levelID) {
  const LevelDefinition& level = levels_.at(levelID);
  const bool vision = CanUse(CharacterPowers::SpecialVision);
  bool changed = false;
  for (std::size_t i = 0; i < level.items.size(); ++i) {
    const InteractibleDefinition& item = level.items[i];
    if ((!item.isInteractible && !item.isBreakable) || (item.isHidden && !vision)) continue;
    if (!CanTarget(levelID, CellOf(item.position))) continue;
    Walked& walked = walked_.at(levelID);
    if (item.isBreakable) {
      // A break gives what the level put in it, or a random draw that counts for nothing; the
      // thing goes.
      const bool strong = item.specialAbilityRequired != CharacterPowers::BreakObstacles ||
                          CanUse(CharacterPowers::BreakObstacles);
      if (!strong) continue;
      changed = Remove(levelID, i) || changed;
      if (Interactible::IsFixedContent(item.actionCode) && walked.counted.insert(i).second) {
        changed = TakeContent(item.actionCode) || changed;
      }
      continue;
    }
    if (item.disappearAfterInteraction) changed = Remove(levelID, i) || changed;
    // A lever gives its code again and again; anything else gives its content once.
    if (item.isMultiple) {
      changed = Take(item.actionCode) || changed;
    } else if (walked.counted.insert(i).second) {
      changed = TakeContent(item.actionCode) || changed;
    }
  }
  // An archer shoots from where he stands, however far the monster is and whatever lies
  // between (arrows fly over water and low walls): a monster out of a blade's reach falls to him.
  // He needs arrows for it: a monster his arrows alone reach takes twice the hits its life asks.
  const bool archer = CanUse(CharacterPowers::AttackFromDistance);
  if (archer || CanUse(CharacterPowers::Attack)) {
    for (std::size_t i = 0; i < level.monsters.size(); ++i) {
      const MonsterDefinition& monster = level.monsters[i];
      if (monster.actionCode.empty()) continue;
      bool reached = false;
      for (const TilePlot& cell : monster.pathToFollow) {
        reached = reached || CanTarget(levelID, CellOf(cell));
      }
      if (!reached && archer && !monster.pathToFollow.empty()) {
        Walked& walked = walked_.at(levelID);
        const std::int32_t shots = ShotsFor(monster.life);
        if (walked.shot.contains(i)) {
          reached = true;
        } else if (arrows_ >= shots) {
          arrows_ -= shots;
          walked.shot.insert(i);
          reached = true;
        }
      }
      if (reached) changed = Take(monster.actionCode) || changed;
    }
  }
  for (const NonPlayerCharacterDefinition& npc : level.npcs) {
    if (npc.isHidden && !vision) continue;
    bool met = false;
    for (const TilePlot& cell : npc.pathToFollow) met = met || CanTarget(levelID, CellOf(cell));
    if (!met) continue;
    for (std::size_t i = 0; i < npc.phrases.size() && i < npc.actionCodes.size(); ++i) {
      const bool said = i >= npc.requirements.size() ||
                        npc.requirements[i].find_first_not_of(" \t\r\n") == std::string::npos ||
                        Passes({npc.requirements[i]});
      const std::string& code = npc.actionCodes[i];
      if (said && !IsQuestCode(code) && code.find_first_not_of(" \t\r\n") != std::string::npos) {
        // A villager gives (or sells) his codes each talk; his counts are left out, or every
        // round of the walk would find more.
        const std::string given =
            PlayerData::PaidCode(code) ? PlayerData::PaidCode(code)->code : code;
        if (given != "coin" && given.find("projectile") == std::string::npos) {
          changed = Take(given) || changed;
        }
      }
    }
  }
  for (const DoorDefinition& door : level.doors) {
    const std::string next = Target(door);
    if (next.empty() || (door.isHidden && !vision) || !CanPass(door)) continue;
    if (!CanTarget(levelID, CellOf(door.position))) continue;
    if (!door.actionCode.empty()) changed = Take(door.actionCode) || changed;
    changed = Enter(next, levelID) || changed;
  }
  return changed;
}

void WorldWalk::Run(const std::string& first) {
  if (!Enter(first, "")) return;
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<std::string> reached;
    for (const auto& [id, walked] : walked_) reached.push_back(id);
    for (const std::string& id : reached) changed = Gather(id) || changed;
  }
}

}  // namespace quillmoor::tools
