#include "map/world_map_window.hpp"

#include <map>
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

  std::int32_t currentX = -1, currentY = -1;
  const std::int32_t xMin = world.GetXMin(), xMax = world.GetXMax();
  const std::int32_t yMin = world.GetYMin(), yMax = world.GetYMax();
  for (std::int32_t x = xMin - 1; x <= xMax + 1; ++x) {
    Object* line = Add(ui.mapLevelsLineTemplate, *lines);
    if (!line) return;
    line->SetName("Line" + std::to_string(x));
    for (std::int32_t y = yMin - 1; y <= yMax + 1; ++y) {
      Object* cell = Add(ui.mapLevelTemplate, *line);
      if (!cell) return;
      cell->SetName("Cell" + MapWorld::PositionKey(x, y));
      if (Object* marker = cell->child(kMarkerChild)) marker->SetActive(false);
      const auto found = index.find(MapWorld::PositionKey(x, y));
      if (found == index.end()) continue;
      const MapLevel& level = found->second;
      const bool current = record.currentLevel == level.levelNumber;
      if (!record.visitedLevels.contains(level.GetWholeName()) && !current) continue;
      cell->SetName(level.GetWholeName());
      if (const auto tile = tiles.find(level.groundType); tile != tiles.end()) {
        if (auto* image = cell->GetComponent<platform::UiImage>()) {
          image->sprite = tile->second->sprite;
          image->border = {};
        }
      }
      // A ground the palette lacks leaves the empty cell's picture, with the number over it.
      if (current) {
        if (Object* marker = cell->child(kMarkerChild)) marker->SetActive(true);
        currentX = x;
        currentY = y;
      }
      if (Object* number = cell->child(kNumberChild)) {
        if (auto* label = number->GetComponent<platform::Label>()) {
          label->text = std::to_string(level.levelNumber);
        }
        number->SetActive(true);
      }
    }
  }

  Object& canvasRoot = ui.object();
  platform::Ui::Layout(canvasRoot);
  if (auto* rect = content->GetComponent<platform::RectTransform>()) {
    rect->anchoredPosition = {kOffsetPerCell * static_cast<float>(currentY - yMin),
                              kOffsetPerCell * static_cast<float>(currentX - xMin)};
  }
  platform::Ui::Layout(canvasRoot);
}

}  // namespace quillmoor
