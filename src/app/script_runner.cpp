#include "app/script_runner.hpp"

#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "entities/door.hpp"
#include "entities/grid_manager.hpp"
#include "entities/interactible.hpp"
#include "entities/monster.hpp"
#include "entities/non_player_character.hpp"
#include "entities/projectile.hpp"
#include "game/game_control.hpp"
#include "game/record_json.hpp"
#include "platform/backend.hpp"
#include "platform/camera.hpp"
#include "platform/drawable.hpp"
#include "platform/engine.hpp"
#include "platform/grid.hpp"
#include "platform/log.hpp"
#include "platform/ui.hpp"

namespace quillmoor {

using json = nlohmann::ordered_json;
using platform::Engine;
using platform::GameClock;
using platform::Log;

namespace {

// A command that cannot run; the message goes to standard error with the line number.
struct ScriptFault {
  std::string message;
};

std::pair<float, float> Point(const json& value, const char* command) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    throw ScriptFault{std::string(command) + " needs [X, Y]"};
  }
  return {value[0].get<float>(), value[1].get<float>()};
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, platform::Backend& backend, std::ostream& out,
                           std::ostream& err)
    : engine_(engine), backend_(backend), out_(out), err_(err) {}

int ScriptRunner::Run(std::istream& script) {
  std::string line;
  std::size_t number = 0;
  while (std::getline(script, line)) {
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;  // blank line
    if (!RunLine(line, number)) return kScriptError;
  }
  return 0;
}

bool ScriptRunner::RunLine(const std::string& line, std::size_t number) {
  try {
    const json command = json::parse(line);
    if (!command.is_object() || command.size() != 1) {
      throw ScriptFault{"a command is one JSON object with one key"};
    }
    const std::string name = command.begin().key();
    const json& value = command.begin().value();
    if (name == "wait") {
      if (!value.is_number() || value.get<double>() < 0) throw ScriptFault{"wait needs seconds"};
      Advance(value.get<double>());
    } else if (name == "tap") {
      const auto [x, y] = Point(value, "tap");
      TapCell(x, y);
    } else if (name == "tap_screen") {
      const auto [x, y] = Point(value, "tap_screen");
      Tap(x, y);
    } else if (name == "press") {
      if (!value.is_string()) throw ScriptFault{"press needs a button name"};
      const std::string button = value.get<std::string>();
      auto* found = platform::Ui::FindButton(engine_.SceneRoot(), button);
      if (!found) found = platform::Ui::FindButton(engine_.PersistentRoot(), button);
      if (!found) throw ScriptFault{"no button named " + button + " is shown"};
      found->Press();
    } else if (name == "record") {
      if (!GameControl::control) throw ScriptFault{"no player record yet: wait for start-up"};
      std::string error;
      auto record = RecordFromJson(value, error);
      if (!record) throw ScriptFault{"record: " + error};
      GameControl::control->playerData = std::move(*record);
    } else if (name == "scene") {
      if (!value.is_string() || !engine_.HasScene(value.get<std::string>())) {
        throw ScriptFault{"scene needs the name of a scene of the game"};
      }
      engine_.LoadSceneNow(value.get<std::string>());
    } else if (name == "dump") {
      Dump();
    } else if (name == "screenshot") {
      if (!value.is_string()) throw ScriptFault{"screenshot needs a file name"};
      engine_.Draw();
      if (!backend_.renderer().SaveScreenshot(value.get<std::string>())) {
        throw ScriptFault{"cannot write " + value.get<std::string>()};
      }
    } else {
      throw ScriptFault{"unknown command " + name};
    }
    return true;
  } catch (const ScriptFault& fault) {
    err_ << "script line " << number << ": " << fault.message << "\n";
  } catch (const json::exception& e) {
    err_ << "script line " << number << ": not a JSON command (" << e.what() << ")\n";
  }
  return false;
}

void ScriptRunner::Advance(double seconds) {
  const std::int64_t target = engine_.clock().now() + GameClock::ToMicros(seconds);
  while (engine_.clock().now() < target) {
    backend_.PumpEvents(engine_.input());
    engine_.Frame(backend_.NextFrameMicros());
  }
}

void ScriptRunner::Tap(float screenX, float screenY) {
  auto& input = engine_.input();
  input.PushTouchDown(0, {screenX, screenY});
  engine_.Frame(backend_.NextFrameMicros());
  input.PushTouchUp(0, {screenX, screenY});
}

void ScriptRunner::TapCell(float x, float y) {
  const auto* grid = engine_.FindFirst<platform::Grid>();
  const platform::Camera* camera = engine_.mainCamera();
  if (!grid || !camera) throw ScriptFault{"tap needs a level grid, and this scene has none"};
  if (x != std::floor(x) || y != std::floor(y) || std::fabs(x) > 1e9f || std::fabs(y) > 1e9f) {
    throw ScriptFault{"tap needs the whole numbers of a cell, [X, Y]"};
  }
  const platform::Cell cell{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), 0};
  const platform::Vec3 screen = camera->WorldToScreen(grid->GetCellCenterWorld(cell));
  Tap(screen.x, screen.y);
}

namespace {

json CellAndPosition(const platform::Grid& grid, const platform::Object& o, json entry) {
  const platform::Vec3 p = o.WorldPosition();
  const platform::Cell c = grid.WorldToCell(p);
  entry["cell"] = {c.x, c.y};
  entry["position"] = {p.x, p.y, p.z};
  entry["shown"] = o.activeInHierarchy();
  return entry;
}

// One entry for a thing on a layer of the level grid, or null for anything else (the player).
json EntityOf(const platform::Grid& grid, const platform::Object& o) {
  if (const auto* monster = o.GetComponent<Monster>()) {
    json entry = CellAndPosition(grid, o, {{"kind", "monster"}, {"id", monster->RecordID()}});
    entry["life"] = monster->life;
    entry["state"] = monster->StateName();
    entry["speech"] = monster->SpeechShown();
    return entry;
  }
  if (const auto* npc = o.GetComponent<NonPlayerCharacter>()) {
    json entry = CellAndPosition(grid, o, {{"kind", "character"}, {"id", npc->GetBaseName()}});
    entry["speech"] = npc->SpeechShown();
    return entry;
  }
  if (const auto* door = o.GetComponent<Door>()) {
    return CellAndPosition(grid, o, {{"kind", "door"}, {"id", door->GetDoorUniqueID()}});
  }
  if (const auto* thing = o.GetComponent<Interactible>()) {
    json entry = CellAndPosition(grid, o, {{"kind", "object"}, {"id", thing->GetUniqueID()}});
    entry["frame"] = thing->ShownFrame();
    return entry;
  }
  if (const auto* shot = o.GetComponent<Projectile>()) {
    return CellAndPosition(grid, o, {{"kind", "projectile"}, {"id", shot->SpriteName()}});
  }
  return nullptr;
}

}  // namespace

json ScriptRunner::Entities() {
  json entities = json::array();
  const auto* grid = engine_.FindFirst<platform::Grid>();
  if (!grid) return entities;
  // Objects and doors, monsters, characters, and the player's slot, where its shots fly.
  for (const int layer : {GridManager::INDEX_OBJECTS, GridManager::INDEX_MONSTERS,
                          GridManager::INDEX_NPC, GridManager::INDEX_PLAYER}) {
    const platform::Object* holder = grid->object().child(static_cast<std::size_t>(layer));
    for (std::size_t i = 0; holder && i < holder->childCount(); ++i) {
      const platform::Object& o = *holder->child(i);
      if (o.destroying()) continue;
      json entry = EntityOf(*grid, o);
      if (!entry.is_null()) entities.push_back(std::move(entry));
    }
  }
  return entities;
}

void ScriptRunner::Dump() {
  json state = json::object();
  state["time"] = engine_.clock().seconds();
  state["scene"] = engine_.ActiveSceneName();
  state["player"] = nullptr;
  if (GameControl::control) {
    if (auto* player = GameControl::control->playerReference.get()) {
      const auto p = player->WorldPosition();
      json cell = nullptr;
      if (const auto* grid = engine_.FindFirst<platform::Grid>()) {
        const platform::Cell c = grid->WorldToCell(p);
        cell = {c.x, c.y};
      }
      state["player"] = {{"cell", cell}, {"position", {p.x, p.y, p.z}}};
      if (const auto* r = player->GetComponent<platform::SpriteRenderer>()) {
        // How the player is drawn: red while hit, a grey silhouette once dead.
        state["player"]["tint"] = {r->color.r, r->color.g, r->color.b};
        state["player"]["flat"] = r->flatColor;
      }
    }
    state["record"] = json::parse(RecordToJson(GameControl::control->playerData));
  } else {
    state["record"] = nullptr;
  }
  auto texts = platform::Ui::VisibleTexts(engine_.SceneRoot());
  for (auto& t : platform::Ui::VisibleTexts(engine_.PersistentRoot())) texts.push_back(t);
  state["texts"] = texts;
  state["entities"] = Entities();
  state["log"] = Log::Since(logMark_);
  // The log keeps only its latest lines: say how many of the new ones are already gone.
  if (Log::Dropped() > logMark_) state["log_lost"] = Log::Dropped() - logMark_;
  logMark_ = Log::Count();
  // Log lines may quote a broken file byte for byte: bytes that are not UTF-8 are written as
  // U+FFFD rather than stop the run.
  out_ << state.dump(-1, ' ', false, json::error_handler_t::replace) << std::endl;
}

}  // namespace quillmoor
