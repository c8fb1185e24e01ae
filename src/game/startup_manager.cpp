/*
 * Carries the game from launch to the main menu, each Start loading the next scene by name.
 */
#include "game/startup_manager.hpp"

#include "base/log.hpp"
#include "engine/engine.hpp"
#include "game/scene_names.hpp"
#include "services/g_play_boss.hpp"

namespace quillmoor {

void StartupManager::Start() {
  GPlayBoss::Setup();
  GPlayBoss::SilentSignIn(&StartupManager::SilentSignInCallback);
  // Does not depend on the sign-in, whose result only reaches the log.
  engine().LoadScene(SceneNames::kStartup2);
}

void StartupManager::SilentSignInCallback(bool success, const std::string& error) {
  // Starts from a std::string because + cannot join two C strings.
  platform::Log::Info(std::string("Silent Sign In :") + (success ? "True" : "False") +
                      " / error : " + error);
}

void Startup2Manager::Start() {
  platform::Log::Info("localisation is loaded");
  engine().LoadScene(SceneNames::kMainMenu);
}

}  // namespace quillmoor
