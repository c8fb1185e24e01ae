#pragma once

namespace quillmoor {

namespace platform {
class Engine;
class Object;
}  // namespace platform

// The names of the game's scenes, in the order the game goes through them.
struct SceneNames {
  static constexpr const char* kStartup = "Startup";  // opened at launch
  static constexpr const char* kStartup2 = "Startup2";
  static constexpr const char* kMainMenu = "MainMenu";
  static constexpr const char* kLevel = "Level";
  static constexpr const char* kLevelEditor = "LevelEditor";  // nothing is generated in it
};

// Registers every scene of the game with the engine.
void RegisterGameScenes(platform::Engine& engine);
// Adds the scene's main camera under `root`.
platform::Object& AddMainCamera(platform::Object& root);

}  // namespace quillmoor
