#pragma once

namespace quillmoor {

// The names of the game's scenes, in the order the game goes through them. The scenes
// themselves are built in scenes/; everything below only loads them by name.
struct SceneNames {
  static constexpr const char* kStartup = "Startup";  // opened at launch
  static constexpr const char* kStartup2 = "Startup2";
  static constexpr const char* kMainMenu = "MainMenu";
  static constexpr const char* kLevel = "Level";
  // After the talk that ends a world's journey: the journey's figures, then the main menu.
  static constexpr const char* kEnding = "Ending";
  // The level scene without a level file: the grid, the player and the templates only.
  static constexpr const char* kLevelEditor = "LevelEditor";
};

}  // namespace quillmoor
