// What the page shows its scripts (the browser test, a curious player's console): the game's
// state and where things are on the screen, as JSON text. Built into the browser version only.

#include <emscripten.h>

#include <string>

#include "app/game_state.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "platform/host.hpp"

namespace {

using namespace quillmoor;
using json = nlohmann::ordered_json;

std::string answer;  // the text of the last answer, valid until the next call
bool away = false;   // the player left the page (quillmoor_leave)
bool pausedBeforeLeaving = false;

const char* Answer(const json& value) {
  // The state's log may quote bytes that are not UTF-8: they become U+FFFD.
  answer = value.dump(-1, ' ', false, json::error_handler_t::replace);
  return answer.c_str();
}

json Point(platform::Vec2 point) {
  return json::array({point.x, point.y});
}

}  // namespace

extern "C" {

// The state a scripted run dumps; its log holds the lines since the previous call.
EMSCRIPTEN_KEEPALIVE const char* quillmoor_state() {
  static std::size_t logMark = 0;
  if (!platform::Engine::HasCurrent()) return Answer(nullptr);
  return Answer(GameState(platform::Engine::Current(), logMark));
}

// [X, Y] in canvas pixels over the middle of the level's cell (x, y); null outside a level.
EMSCRIPTEN_KEEPALIVE const char* quillmoor_cell_point(int x, int y) {
  if (!platform::Engine::HasCurrent()) return Answer(nullptr);
  const auto point = CellScreenPoint(platform::Engine::Current(), x, y);
  return Answer(point ? Point(*point) : json(nullptr));
}

// [X, Y] in canvas pixels over the middle of the shown button of that name; null if none.
EMSCRIPTEN_KEEPALIVE const char* quillmoor_button_point(const char* name) {
  if (!platform::Engine::HasCurrent()) return Answer(nullptr);
  auto& engine = platform::Engine::Current();
  auto* button = platform::Ui::FindButton(engine.SceneRoot(), name);
  if (!button) button = platform::Ui::FindButton(engine.PersistentRoot(), name);
  const auto* rect = button ? button->object().GetComponent<platform::RectTransform>() : nullptr;
  if (!rect) return Answer(nullptr);
  const platform::Rect r = rect->ScreenRect();
  return Answer(Point({r.x + r.w / 2, r.y + r.h / 2}));
}

// The player left the page (another app, the phone locked, the tab closing): the game pauses,
// its sound holds, and the settings and the data folder are written at once, for a page that is
// hidden may be closed without another word.
EMSCRIPTEN_KEEPALIVE void quillmoor_leave() {
  if (!platform::Engine::HasCurrent()) return;
  auto& engine = platform::Engine::Current();
  if (!away) {
    away = true;
    pausedBeforeLeaving = engine.paused();
    engine.SetPaused(true);
  }
  if (GameControl* game = GameControl::control.get()) game->settings.Save();
  platform::host::DataFolderWritten();
}

// Back on the page: the game goes on as it was left (still paused if the pause menu was open).
EMSCRIPTEN_KEEPALIVE void quillmoor_come_back() {
  if (!away || !platform::Engine::HasCurrent()) return;
  away = false;
  platform::Engine::Current().SetPaused(pausedBeforeLeaving);
}

}  // extern "C"
