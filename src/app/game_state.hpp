#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/math.hpp"

namespace quillmoor {

namespace platform {
class Engine;
}

// The game's state as scripted runs dump it (and the page shows it to its tests): time, scene,
// player (cell, world position, how it is drawn), record, shown texts, where the interface
// draws its texts and buttons and the room each text needs, the things of the level,
// and the log lines after `logMark`, which moves past them.
nlohmann::ordered_json GameState(platform::Engine& engine, std::size_t& logMark);

// What a replay of the play must reach, as a dump shows it: the game time, the scene, the
// player's cell and position (null outside a level) and the record (null before start-up).
nlohmann::ordered_json ReachedState(platform::Engine& engine);

// The screen point in pixels over the middle of cell (x, y) of the level; none without a grid.
std::optional<platform::Vec2> CellScreenPoint(platform::Engine& engine, std::int32_t x,
                                              std::int32_t y);

}  // namespace quillmoor
