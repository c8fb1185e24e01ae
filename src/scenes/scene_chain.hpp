#pragma once

#include "game/scene_names.hpp"

namespace quillmoor {

namespace platform {
class Engine;
class Object;
}  // namespace platform

// Registers every scene of the game with the engine, and wires the game together (WireGame).
void RegisterGameScenes(platform::Engine& engine);
// Connects what the lower folders call back without knowing the upper ones: the sound and music
// managers follow the record's switches and volume (SoundSettings::current), and the record's own
// dialogs open the dialog box (PlayerData::showDialog). Everything that builds the game's scenes
// has it through RegisterGameScenes; a program or test that runs parts of the game without them
// calls it itself. Calling it again changes nothing.
void WireGame();
// Adds the scene's main camera under `root`.
platform::Object& AddMainCamera(platform::Object& root);

}  // namespace quillmoor
