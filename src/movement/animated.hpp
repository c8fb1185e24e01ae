#pragma once

#include <memory>
#include <string>

#include "platform/component.hpp"

namespace quillmoor {

// The base of every character drawn on the grid: the player, monsters and non-player
// characters. It names the character's sprite sheet; walking and its animation arrive with the
// player controller and the moving characters.
class Animated : public platform::Component {
 public:
  std::string characterID = "RedRidingHood";  // sprite sheet name
  std::string characterType = "Characters";   // resource folder of the sheet

  std::unique_ptr<platform::Component> Clone() const override {
    return std::make_unique<Animated>(*this);
  }
  // Loads the sheet at characterType + "/" + characterID and shows the character standing,
  // facing down, on the object's sprite renderer. Called by the level generator once it has set
  // the two names.
  virtual void LoadSprites();
  // Which image of a sheet of `count` images shows the character standing, facing down.
  static std::size_t IdleDownImage(std::size_t count);
};

}  // namespace quillmoor
