// The moments the hand should feel: a blow taken and a chest opening ask the device for a short
// vibration, unless the player turned vibration off; a broken barrel and a blow on the fallen
// ask for none.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "creature_scene.hpp"
#include "entities/interactible.hpp"
#include "entities/player_movement.hpp"

namespace quillmoor {
namespace {

using platform::Log;
using testing::CreatureScene;

class VibrationTest : public CreatureScene {
 protected:
  Interactible& Thing(bool breakable) {
    Interactible& thing = Add<Interactible>("Chest", {4, 4, 0});
    (breakable ? thing.isBreakable : thing.isInteractible) = true;
    thing.actionCode = breakable ? "" : "K";
    return thing;
  }
  // The lengths of the vibrations asked for since the log was cleared, as the log says them.
  static std::vector<std::string> Asked() {
    std::vector<std::string> asked;
    for (const std::string& line : Log::Lines()) {
      if (line.find("vibration of") != std::string::npos) asked.push_back(line);
    }
    return asked;
  }
};

TEST_F(VibrationTest, ABlowTakenAndAChestOpeningVibrateUnlessTurnedOff) {
  const std::string hit =
      "A vibration of " + std::to_string(PlayerSettings::kHitVibrationMillis) + " ms asked for";
  const std::string open =
      "A vibration of " + std::to_string(PlayerSettings::kOpenVibrationMillis) + " ms asked for";
  const struct {
    const char* what;
    std::function<void()> act;
    const char* asked;  // the line, or null for none
  } cases[] = {
      {"a blow", [this] { controller->Hit(0.25f); }, hit.c_str()},
      {"a chest", [this] { Thing(false).Interact(); }, open.c_str()},
      {"a barrel broken", [this] { Thing(true).Interact(); }, nullptr},
      {"a blow on the fallen",
       [this] {
         Record().currentLife = 0.0f;
         controller->Hit(0.25f);
       },
       nullptr},
  };
  for (const bool on : {true, false}) {
    for (const auto& c : cases) {
      RebuildLevel();
      GameControl::control->settings.vibration = on;
      Record().currentLife = 3.0f;
      Log::Clear();
      c.act();
      const std::vector<std::string> expected =
          on && c.asked ? std::vector<std::string>{c.asked} : std::vector<std::string>{};
      EXPECT_EQ(Asked(), expected) << c.what << (on ? ", vibration on" : ", vibration off");
    }
  }
}

}  // namespace
}  // namespace quillmoor
