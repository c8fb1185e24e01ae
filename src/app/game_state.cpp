#include "app/game_state.hpp"

#include "game/game_control.hpp"
#include "game/record_json.hpp"
#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/grid.hpp"
#include "platform/log.hpp"
#include "platform/ui.hpp"

namespace quillmoor {

using json = nlohmann::ordered_json;

json GameState(platform::Engine& engine, std::size_t& logMark) {
  json state = json::object();
  state["time"] = engine.clock().seconds();
  state["scene"] = engine.ActiveSceneName();
  state["player"] = nullptr;
  if (GameControl::control) {
    if (auto* player = GameControl::control->playerReference.get()) {
      const auto p = player->WorldPosition();
      json cell = nullptr;
      if (const auto* grid = engine.FindFirst<platform::Grid>()) {
        const platform::Cell c = grid->WorldToCell(p);
        cell = {c.x, c.y};
      }
      state["player"] = {{"cell", cell}, {"position", {p.x, p.y, p.z}}};
    }
    state["record"] = json::parse(RecordToJson(GameControl::control->playerData));
  } else {
    state["record"] = nullptr;
  }
  auto texts = platform::Ui::VisibleTexts(engine.SceneRoot());
  for (auto& t : platform::Ui::VisibleTexts(engine.PersistentRoot())) texts.push_back(t);
  state["texts"] = texts;
  state["log"] = platform::Log::Since(logMark);
  // The log keeps only its latest lines: say how many of the new ones are already gone.
  if (platform::Log::Dropped() > logMark) state["log_lost"] = platform::Log::Dropped() - logMark;
  logMark = platform::Log::Count();
  return state;
}

std::optional<platform::Vec2> CellScreenPoint(platform::Engine& engine, std::int32_t x,
                                              std::int32_t y) {
  const auto* grid = engine.FindFirst<platform::Grid>();
  const platform::Camera* camera = engine.mainCamera();
  if (!grid || !camera) return std::nullopt;
  const platform::Vec3 screen = camera->WorldToScreen(grid->GetCellCenterWorld({x, y, 0}));
  return platform::Vec2{screen.x, screen.y};
}

}  // namespace quillmoor
