/*
 * Registers a builder function for each scene name; a builder fills the root object it is given.
 * Each one starts with the main camera and adds what its scene needs. The two startup scenes also
 * get a manager component, whose `Start` loads the next scene by name and so keeps the chain
 * going.
 */
#include "game/scene_chain.hpp"

#include "game/game_control.hpp"
#include "game/startup_manager.hpp"
#include "localization/localization_manager.hpp"
#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "services/sound_layout.hpp"
#include "ui/main_menu_script.hpp"

namespace quillmoor {
namespace {

void BuildStartup(platform::Object& root) {
  AddMainCamera(root);
  root.AddChild("StartupManager").AddComponent<StartupManager>();
}

void BuildStartup2(platform::Object& root) {
  AddMainCamera(root);
  // The text table first: the game control asks it for the language file as it is created.
  root.AddChild("LocalizationManager").AddComponent<LocalizationManager>();
  root.AddChild("GameControl").AddComponent<GameControl>();
  AddSoundPlayers(root);
  // Added last, since its `Start` leaves for the main menu and the objects above should exist by
  // then.
  root.AddChild("Startup2Manager").AddComponent<Startup2Manager>();
}

void BuildMainMenu(platform::Object& root) {
  AddMainCamera(root);
  BuildMainMenuLayout(root);
}

void BuildLevel(platform::Object& root) {
  AddMainCamera(root);
}

}  // namespace

platform::Object& AddMainCamera(platform::Object& root) {
  platform::Object& camera = root.AddChild("Main Camera");
  camera.transform.position = {0.0f, 0.0f, -10.0f};
  camera.AddComponent<platform::Camera>();
  return camera;
}

void RegisterGameScenes(platform::Engine& engine) {
  engine.RegisterScene(SceneNames::kStartup, BuildStartup);
  engine.RegisterScene(SceneNames::kStartup2, BuildStartup2);
  engine.RegisterScene(SceneNames::kMainMenu, BuildMainMenu);
  engine.RegisterScene(SceneNames::kLevel, BuildLevel);
  // The editor shares the level's builder, which adds only the camera.
  engine.RegisterScene(SceneNames::kLevelEditor, BuildLevel);
}

}  // namespace quillmoor
