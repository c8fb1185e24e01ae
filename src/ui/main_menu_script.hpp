#pragma once

#include "platform/component.hpp"

namespace quillmoor {

namespace platform {
class Object;
}

// Drives the "MainMenu" scene. For now it offers the play button alone; the settings and the
// online-services buttons come with the full menu.
class MainMenuScript : public platform::ComponentOf<MainMenuScript> {
 public:
  void PlayButton();  // bound to the "Play" button: continues the saved game in "Level"
};

// Builds the menu's interface under the scene root: title and the "Play" button.
void BuildMainMenuLayout(platform::Object& root);

}  // namespace quillmoor
