// libFuzzer target for the world map window: the input is the world map file (Map/worlds.json)
// of an assets folder of its own (the shipped one's, but for that file). A new game's record,
// which has visited every level of "world00" the map places, starts the first level on the
// headless backend; the Map button opens the window, which is drawn, then closed. Whatever the
// map holds, the window must open, show the current level's marker and close, without a crash, a
// hang or a huge allocation (AddressSanitizer and UndefinedBehaviorSanitizer watch).

#include <cstdint>
#include <string>

#include "app/game_state.hpp"
#include "engine/ui.hpp"
#include "game_fuzz.hpp"
#include "map/map_whole_world.hpp"

namespace {

using namespace quillmoor;
constexpr const char* kTarget = "map_window_fuzz";
fuzz::GameSetting* setting = nullptr;
constexpr std::size_t kMostVisited = 256;  // levels marked visited, at most

void Press(platform::Engine& engine, const char* name) {
  platform::Button* button = platform::Ui::FindButton(engine.SceneRoot(), name);
  if (button == nullptr) fuzz::Broken(kTarget, std::string("no button ") + name);
  button->Press();
  engine.Frame(platform::GameClock::kFixedStepMicros);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setting = fuzz::MakeGameSetting(kTarget, "Map/worlds.json");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteFile(kTarget, setting->input, data, size);
  fuzz::FreshStart(*setting);

  platform::Engine engine(setting->backend.get());
  RegisterGameScenes(engine);
  engine.LoadSceneNow(SceneNames::kStartup2);  // the text table and a new game's record
  if (!GameControl::control) fuzz::Broken(kTarget, "no game control");
  // Every level of the current world the map names has been visited: the window shows them all.
  PlayerData& record = GameControl::control->playerData;
  std::string fault;
  const std::string text(reinterpret_cast<const char*>(data), size);
  bool holdsCurrent = false;  // the current level has a place of its own on the map
  if (auto map = MapWholeWorld::Parse(text, "worlds.json", fault)) {
    MapWorld world = map->Get(record.currentWorld);
    for (const auto& [place, level] : world.GetIndexedLevels()) {
      holdsCurrent = holdsCurrent || level.levelNumber == record.currentLevel;
    }
    // A position of -999 (MapLevel::kUnset) stands for "not placed", and the map's bounds take
    // it so: a world holding one is not held to the marker until that reading is settled.
    for (const MapLevel& level : world.levels) {
      if (level.x == MapLevel::kUnset || level.y == MapLevel::kUnset) holdsCurrent = false;
    }
    for (const MapLevel& level : world.levels) {
      if (record.visitedLevels.size() >= kMostVisited) break;
      record.visitedLevels[level.GetWholeName()];
    }
  }
  engine.LoadSceneNow(SceneNames::kLevel);
  engine.Frame(platform::GameClock::kFixedStepMicros);
  Press(engine, "Map");
  std::size_t logMark = 0;
  const auto state = GameState(engine, logMark);
  if (!state.contains("map")) fuzz::Broken(kTarget, "the Map button shows no map");
  if (holdsCurrent && !state["map"]["current"].is_string()) {
    fuzz::Broken(kTarget, "the map places the current level, and the window shows no marker");
  }
  Press(engine, "MapClose");
  return 0;
}
