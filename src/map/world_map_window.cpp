#include "map/world_map_window.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "map/map_whole_world.hpp"
#include "ui/element_path.hpp"
#include "ui/player_interface.hpp"

namespace quillmoor {

using platform::Object;

namespace {

constexpr float kOffsetPerCell = 16.0f;  // interface units the surface moves per map position
constexpr std::size_t kMarkerChild = 0;
constexpr std::size_t kNumberChild = 1;

Object* Add(const platform::Handle<Object>& from, Object& under) {
  if (!from) return nullptr;
  return &under.engine().Instantiate(*from, &under, {});
}

// The positions drawn along one axis, both ends included. Counted in 64 bits: the border cell
// beyond a level at the last 32-bit position is one more.
struct Span {
  std::int64_t first = 0;
  std::int64_t last = 0;
};

// The world's positions from `low` to `high` with the empty border, or, when that is more than
// the window draws, the kMapSpan positions around `focus` (kept inside them).
Span SpanAround(std::int64_t low, std::int64_t high, std::int64_t focus) {
  const Span whole{low - 1, high + 1};
  if (whole.last - whole.first < kMapSpan) return whole;
  const std::int64_t first =
      std::clamp(focus - kMapSpan / 2, whole.first, whole.last - (kMapSpan - 1));
  return {first, first + (kMapSpan - 1)};
}

std::string Key(std::int64_t x, std::int64_t y) {
  return std::to_string(x) + "_" + std::to_string(y);
}

bool Shown(const MapLevel& level, const PlayerData& record) {
  return record.currentLevel == level.levelNumber ||
         record.visitedLevels.contains(level.GetWholeName());
}

// Where the window centres a world too large to draw whole: the current level, else the first
// level shown, else the world's first corner.
std::pair<std::int64_t, std::int64_t> Focus(MapWorld& world, const PlayerData& record) {
  const auto& index = world.GetIndexedLevels();
  std::optional<std::pair<std::int64_t, std::int64_t>> visited;
  for (const MapLevel& level : world.levels) {
    // A level left off the index (its place was taken) is not drawn.
    const auto found = index.find(MapWorld::PositionKey(level.x, level.y));
    if (found == index.end() || found->second.levelNumber != level.levelNumber) continue;
    if (record.currentLevel == level.levelNumber) return {level.x, level.y};
    if (!visited && Shown(level, record)) visited = {{level.x, level.y}};
  }
  return visited.value_or(std::pair<std::int64_t, std::int64_t>{world.GetXMin(), world.GetYMin()});
}

// Moves the surface, where it would hide the current level, so that the level stands in the
// middle of the view on that axis; a surface that lies wholly outside the view (no current
// level to place it by) comes back to the view's corner.
void KeepInView(platform::RectTransform& surface, const Object* currentCell) {
  const Object* view = surface.object().parent();
  const auto* viewRect = view ? view->GetComponent<platform::RectTransform>() : nullptr;
  if (!viewRect) return;
  const platform::Rect area = viewRect->ScreenRect();
  const platform::Vec2 unit = viewRect->UnitScale(true);
  if (!(unit.x > 0.0f) || !(unit.y > 0.0f)) return;
  const auto* cellRect =
      currentCell ? currentCell->GetComponent<platform::RectTransform>() : nullptr;
  if (!cellRect) {
    const platform::Rect content = surface.ScreenRect();
    const bool apart = content.x >= area.x + area.w || content.x + content.w <= area.x ||
                       content.y >= area.y + area.h || content.y + content.h <= area.y;
    if (apart) surface.anchoredPosition = {0.0f, 0.0f};
    return;
  }
  const platform::Rect cell = cellRect->ScreenRect();
  if (cell.x < area.x || cell.x + cell.w > area.x + area.w) {
    surface.anchoredPosition.x += (area.x + area.w / 2 - (cell.x + cell.w / 2)) / unit.x;
  }
  if (cell.y < area.y || cell.y + cell.h > area.y + area.h) {
    surface.anchoredPosition.y += (area.y + area.h / 2 - (cell.y + cell.h / 2)) / unit.y;
  }
}

}  // namespace

void FillWorldMap(PlayerInterface& ui, const TilePalette& grounds) {
  Object* lines = ui.MapLines();
  Object* content = ui.MapContent();
  if (!lines || !content || !GameControl::control) return;
  const PlayerData& record = GameControl::control->playerData;

  MapWorld world = MapWholeWorld::Load().Get(record.currentWorld);
  const auto& index = world.GetIndexedLevels();
  // Our ground tiles each have one picture: it stands for the level.
  std::map<std::string, const platform::Tile*> tiles;
  for (const auto& tile : grounds) {
    if (tile) tiles.emplace(tile->name, tile.get());
  }

  // The old lines leave at once, so that the new ones are laid out alone.
  for (std::size_t i = lines->childCount(); i-- > 0;) lines->child(i)->Destroy();

  const auto [focusX, focusY] = Focus(world, record);
  const Span xs = SpanAround(world.GetXMin(), world.GetXMax(), focusX);
  const Span ys = SpanAround(world.GetYMin(), world.GetYMax(), focusY);
  std::int64_t currentX = -1, currentY = -1;
  Object* currentCell = nullptr;
  for (std::int64_t x = xs.first; x <= xs.last; ++x) {
    Object* line = Add(ui.mapLevelsLineTemplate, *lines);
    if (!line) return;
    line->SetName("Line" + std::to_string(x));
    for (std::int64_t y = ys.first; y <= ys.last; ++y) {
      Object* cell = Add(ui.mapLevelTemplate, *line);
      if (!cell) return;
      const std::string key = Key(x, y);
      cell->SetName("Cell" + key);
      if (Object* marker = cell->child(kMarkerChild)) marker->SetActive(false);
      const auto found = index.find(key);
      if (found == index.end()) continue;
      const MapLevel& level = found->second;
      if (!Shown(level, record)) continue;
      cell->SetName(level.GetWholeName());
      if (const auto tile = tiles.find(level.groundType); tile != tiles.end()) {
        if (auto* image = cell->GetComponent<platform::UiImage>()) {
          image->sprite = tile->second->sprite;
          image->border = {};
        }
      }
      // A ground the palette lacks leaves the empty cell's picture, with the number over it.
      if (record.currentLevel == level.levelNumber) {
        if (Object* marker = cell->child(kMarkerChild)) marker->SetActive(true);
        currentX = x;
        currentY = y;
        currentCell = cell;
      }
      if (Object* number = cell->child(kNumberChild)) {
        if (auto* label = number->GetComponent<platform::Label>()) {
          label->text = std::to_string(level.levelNumber);
        }
        number->SetActive(true);
      }
    }
  }

  // The surface is placed by the current level's position from the first level drawn (the
  // world's first, when the world is drawn whole), then moved where that would hide it.
  Object& canvasRoot = ui.object();
  platform::Ui::Layout(canvasRoot);
  auto* rect = content->GetComponent<platform::RectTransform>();
  if (!rect) return;
  rect->anchoredPosition = {kOffsetPerCell * static_cast<float>(currentY - (ys.first + 1)),
                            kOffsetPerCell * static_cast<float>(currentX - (xs.first + 1))};
  platform::Ui::Layout(canvasRoot);
  KeepInView(*rect, currentCell);
  platform::Ui::Layout(canvasRoot);
}

}  // namespace quillmoor
