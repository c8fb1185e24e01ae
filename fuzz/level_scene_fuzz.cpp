// libFuzzer target for the whole level scene: the input is a level file. It stands in for the
// first level of "world00" in an assets folder of its own (the shipped art, sounds, texts and the
// other levels beside it), a new game's record starts the "Level" scene on the headless backend,
// and four fixed steps run in two drawn frames. Whatever the file holds, the scene must be built or
// refused without a crash, a hang or a huge allocation (AddressSanitizer and
// UndefinedBehaviorSanitizer watch), and the game must still run after it.
//
// Every input gets a new engine and an empty data folder, so no input depends on the ones before
// it: what the level saves is thrown away.

#include <cstdint>

#include "game_fuzz.hpp"

namespace {

using namespace quillmoor;
constexpr const char* kTarget = "level_scene_fuzz";
constexpr int kSteps = 4;
fuzz::GameSetting* setting = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setting = fuzz::MakeGameSetting(kTarget, "Levels/world00_0001.json");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteFile(kTarget, setting->input, data, size);
  fuzz::FreshStart(*setting);

  platform::Engine engine(setting->backend.get());
  RegisterGameScenes(engine);
  engine.LoadSceneNow(SceneNames::kStartup2);  // the text table and a new game's record
  if (!GameControl::control) fuzz::Broken(kTarget, "no game control");
  engine.LoadSceneNow(SceneNames::kLevel);
  // The first step alone, in which the level is built, then the other three in one frame: two
  // drawings, the second from what the first left in the renderer's caches.
  engine.Frame(platform::GameClock::kFixedStepMicros);
  engine.Frame((kSteps - 1) * platform::GameClock::kFixedStepMicros);
  // The player is always there, whatever the level did: on a refused level it stands alone.
  if (!GameControl::control || !GameControl::control->playerReference) {
    fuzz::Broken(kTarget, "the level scene has no player");
  }
  return 0;
}
