#include "app/game_state.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "engine/camera.hpp"
#include "engine/drawable.hpp"
#include "engine/engine.hpp"
#include "engine/grid.hpp"
#include "engine/ui.hpp"
#include "engine/ui_layout.hpp"
#include "entities/door.hpp"
#include "entities/grid_manager.hpp"
#include "entities/interactible.hpp"
#include "entities/monster.hpp"
#include "entities/monster_life_bar.hpp"
#include "entities/non_player_character.hpp"
#include "entities/player_movement.hpp"
#include "entities/projectile.hpp"
#include "game/game_control.hpp"
#include "game/journey.hpp"
#include "game/record_json.hpp"
#include "platform/device.hpp"
#include "services/music_manager.hpp"
#include "ui/player_interface.hpp"

namespace quillmoor {

using json = nlohmann::ordered_json;

namespace {

json CellAndPosition(const platform::Grid& grid, const platform::Object& o, json entry) {
  const platform::Vec3 p = o.WorldPosition();
  const platform::Cell c = grid.WorldToCell(p);
  entry["cell"] = {c.x, c.y};
  entry["position"] = {p.x, p.y, p.z};
  entry["shown"] = o.activeInHierarchy();
  // Left undrawn while more things than a cell draws stand on its cell.
  const auto* picture = o.GetComponent<platform::Drawable>();
  entry["drawn"] = picture == nullptr || !picture->leftOut;
  return entry;
}

// One entry for a thing on a layer of the level grid, or null for anything else (the player).
json EntityOf(const platform::Grid& grid, const platform::Object& o) {
  if (const auto* monster = o.GetComponent<Monster>()) {
    json entry = CellAndPosition(grid, o, {{"kind", "monster"}, {"id", monster->RecordID()}});
    entry["life"] = monster->life;
    // The share of its life its bar shows, or null while it shows none (never hit, or dead).
    const auto* bar = o.GetComponent<MonsterLifeBar>();
    entry["lifeBar"] = bar && bar->Shown() >= 0.0f ? json(bar->Shown()) : json(nullptr);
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

// Every monster, character, object, door and projectile of the level shown.
json Entities(platform::Engine& engine) {
  json entities = json::array();
  const auto* grid = engine.FindFirst<platform::Grid>();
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

// The world map window's cells line by line, named after the level they show ("Cell" and the
// position when they show none), and the one that carries the current level's marker.
json WorldMap(const PlayerInterface& ui) {
  json map = {{"lines", json::array()}, {"current", nullptr}};
  const platform::Object* lines = ui.MapLines();
  for (std::size_t i = 0; lines && i < lines->childCount(); ++i) {
    const platform::Object& line = *lines->child(i);
    if (line.destroying()) continue;
    json cells = json::array();
    for (std::size_t j = 0; j < line.childCount(); ++j) {
      const platform::Object& cell = *line.child(j);
      cells.push_back(cell.name());
      if (const auto* marker = cell.child(0); marker && marker->activeSelf()) {
        map["current"] = cell.name();
      }
    }
    map["lines"].push_back(std::move(cells));
  }
  return map;
}

json Box(platform::Rect r) {
  return {r.x, r.y, r.w, r.h};
}

platform::Rect Intersect(platform::Rect a, platform::Rect b) {
  const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const float right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// The size a label's lines take as the screen draws them: at its font size in screen pixels,
// wrapped at its box's width.
platform::Vec2 Needs(const platform::Label& label, const platform::RectTransform& rect) {
  return platform::MeasuredText(label.text, label.fontSize * rect.UnitScale(true).y,
                                rect.ScreenRect().w);
}

// A label that draws something: a text in a colour that shows.
const platform::Label* DrawnLabel(const platform::Object& o) {
  const auto* label = o.GetComponent<platform::Label>();
  if (!label || !label->enabled || label->text.empty() || label->color.a <= 0.0f) return nullptr;
  return o.GetComponent<platform::RectTransform>() ? label : nullptr;
}

// The first drawn label inside a button: its caption.
const platform::Object* CaptionOf(const platform::Object& o) {
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    const platform::Object& child = *o.child(i);
    if (!child.activeSelf() || child.destroying()) continue;
    if (DrawnLabel(child)) return &child;
    if (const auto* inner = CaptionOf(child)) return inner;
  }
  return nullptr;
}

json LayoutEntry(const char* kind, const platform::Object& o, const platform::Object* text,
                 platform::Rect box, const std::optional<platform::Rect>& clip) {
  json entry = {{"kind", kind}, {"name", o.name()}, {"text", ""}, {"box", Box(box)}};
  platform::Vec2 needs{};
  const char* align = "";
  if (text) {
    const auto& label = *DrawnLabel(*text);
    entry["text"] = label.text;
    needs = Needs(label, *text->GetComponent<platform::RectTransform>());
    align = label.align == platform::TextAlign::Left    ? "left"
            : label.align == platform::TextAlign::Right ? "right"
                                                        : "center";
  }
  entry["needs"] = {needs.x, needs.y};
  // Where the lines stand across the box; down it they are always centred.
  if (&o == text) entry["align"] = align;
  if (clip) entry["clip"] = Box(*clip);
  return entry;
}

// Every drawn text and shown button under `o`, in the order they are drawn. `mask` is the part
// of the screen the masks above leave visible; what lies wholly outside it is not shown.
void CollectLayout(const platform::Object& o, std::optional<platform::Rect> mask, json& out) {
  if (!o.activeSelf() || o.destroying()) return;
  if (const auto* rect = o.GetComponent<platform::RectTransform>()) {
    const platform::Rect box = rect->ScreenRect();
    const platform::Rect seen = mask ? Intersect(*mask, box) : box;
    const bool shown = seen.w > 0.0f && seen.h > 0.0f;
    std::optional<platform::Rect> clip;
    if (seen != box) clip = seen;
    if (shown && DrawnLabel(o)) out.push_back(LayoutEntry("text", o, &o, box, clip));
    if (shown && o.GetComponent<platform::Button>()) {
      out.push_back(LayoutEntry("button", o, CaptionOf(o), box, clip));
    }
    if (o.GetComponent<platform::RectMask>()) mask = seen;
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) CollectLayout(*o.child(i), mask, out);
}

// The interface as the next frame draws it: each canvas is arranged and laid out first, as
// drawing does, so that a run that does not draw is measured as one that does.
json Layout(platform::Engine& engine) {
  json layout = json::array();
  for (platform::Object* root : {&engine.SceneRoot(), &engine.PersistentRoot()}) {
    std::vector<platform::Canvas*> canvases;
    std::function<void(platform::Object&)> find = [&](platform::Object& o) {
      if (!o.activeSelf() || o.destroying()) return;
      if (auto* canvas = o.GetComponent<platform::Canvas>()) canvases.push_back(canvas);
      for (std::size_t i = 0; i < o.childCount(); ++i) find(*o.child(i));
    };
    find(*root);
    for (platform::Canvas* canvas : canvases) {
      canvas->Arrange();
      platform::Ui::Layout(canvas->object());
    }
    CollectLayout(*root, std::nullopt, layout);
  }
  return layout;
}

}  // namespace

json GameState(platform::Engine& engine, std::size_t& logMark) {
  json state = json::object();
  state["time"] = engine.clock().seconds();
  state["scene"] = engine.ActiveSceneName();
  state["paused"] = engine.paused();
  // The piece of music playing, by its file's name, or null while none plays.
  state["music"] = nullptr;
  if (const MusicManager* music = MusicManager::instance.get()) {
    if (const std::string piece = music->Playing(); !piece.empty()) state["music"] = piece;
  }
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
      if (const auto* controller = player->GetComponent<PlayerMovement>()) {
        state["player"]["state"] = controller->StateName();  // what it is doing
      }
      if (const auto* r = player->GetComponent<platform::SpriteRenderer>()) {
        // How the player is drawn: red while hit, a grey silhouette once dead.
        state["player"]["tint"] = {r->color.r, r->color.g, r->color.b};
        state["player"]["flat"] = r->flatColor;
        state["player"]["sprite"] = r->sprite.name;  // which character's picture it shows
      }
    }
    state["record"] = json::parse(RecordToJson(GameControl::control->playerData));
    // The player's settings, and the language the texts are shown in ("en", "fr").
    const PlayerSettings& settings = GameControl::control->settings;
    state["settings"] = {{"textSpeed", settings.textSpeed},
                         {"language", settings.language},
                         {"defeat", settings.defeat},
                         {"vibration", settings.vibration}};
    state["settings"]["shown"] = settings.LanguageCode(platform::Device::SystemLanguage());
    // What the journey counts beside the record: the time played in levels and the defeats.
    const Journey& journey = GameControl::control->journey;
    state["journey"] = {{"secondsPlayed", journey.secondsPlayed}, {"defeats", journey.defeats}};
  } else {
    state["record"] = nullptr;
    state["settings"] = nullptr;
    state["journey"] = nullptr;
  }
  auto texts = platform::Ui::VisibleTexts(engine.SceneRoot());
  for (auto& t : platform::Ui::VisibleTexts(engine.PersistentRoot())) texts.push_back(t);
  state["texts"] = texts;
  // The windows shown over the level, and the entries of the lists shown in them.
  state["windows"] = json::array();
  if (const auto* ui = engine.FindFirst<PlayerInterface>()) {
    state["windows"] = ui->ShownWindows();
    state["portrait"] = ui->GetCharacterSprite().name;
    if (ui->worldMap && ui->worldMap->activeInHierarchy()) state["map"] = WorldMap(*ui);
  }
  state["lists"] = json::object();
  for (auto& [list, entries] : platform::VisibleLists(engine.SceneRoot())) {
    state["lists"][list] = entries;
  }
  state["layout"] = Layout(engine);
  state["entities"] = Entities(engine);
  state["log"] = platform::Log::Since(logMark);
  // The log keeps only its latest lines: say how many of the new ones are already gone.
  if (platform::Log::Dropped() > logMark) state["log_lost"] = platform::Log::Dropped() - logMark;
  logMark = platform::Log::Count();
  return state;
}

json ReachedState(platform::Engine& engine) {
  json state = json::object();
  state["time"] = engine.clock().seconds();
  state["scene"] = engine.ActiveSceneName();
  state["player"] = nullptr;
  state["record"] = nullptr;
  const GameControl* game = GameControl::control.get();
  if (game == nullptr) return state;
  if (const auto* player = game->playerReference.get()) {
    const auto p = player->WorldPosition();
    json cell = nullptr;
    if (const auto* grid = engine.FindFirst<platform::Grid>()) {
      const platform::Cell c = grid->WorldToCell(p);
      cell = {c.x, c.y};
    }
    state["player"] = {{"cell", cell}, {"position", {p.x, p.y, p.z}}};
  }
  state["record"] = json::parse(RecordToJson(game->playerData));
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
