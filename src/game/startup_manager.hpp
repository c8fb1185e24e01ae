#pragma once

#include <string>

#include "engine/component.hpp"

namespace quillmoor {

// Controller of the first scene: sets up the online services, starts a silent sign-in and moves
// on to "Startup2" without waiting for it.
class StartupManager : public platform::ComponentOf<StartupManager> {
 public:
  void Start() override;
  // Logs the outcome of the silent sign-in; class-wide, since it may come after the scene is gone.
  static void SilentSignInCallback(bool success, const std::string& error);
};

// Controller of "Startup2": the singletons exist by now; logs and moves on to the main menu.
class Startup2Manager : public platform::ComponentOf<Startup2Manager> {
 public:
  void Start() override;
};

}  // namespace quillmoor
