#pragma once

#include "game/scene_names.hpp"

namespace quillmoor {

namespace platform {
class Engine;
class Object;
}  // namespace platform

// Registers every scene of the game with the engine.
void RegisterGameScenes(platform::Engine& engine);
// Adds the scene's main camera under `root`.
platform::Object& AddMainCamera(platform::Object& root);

}  // namespace quillmoor
