#pragma once

#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/task.hpp"
#include "movement/player_animation.hpp"

namespace quillmoor {

// The base of every animated character on the grid: the player, moving characters, monsters and
// non-player characters. It loads the character's sheet and advances its picture in a timed task
// that pauses while a modal window is shown or once the player is dead.
class Animated : public platform::ComponentOf<Animated> {
 public:
  std::string characterID = "RedRidingHood";  // the sheet's name
  std::string characterType = "Characters";   // the sheet's resource folder
  PlayerAnimation anim;                       // replaced at every load
  platform::SpriteRenderer* sp = nullptr;     // the renderer on this same object

  void Awake() override;  // starts the animation task
  // Loads the sprites unless the scene already did: the scene sets characterID and
  // characterType after creating the object, so loading in Awake would read the wrong sheet.
  void Start() override;
  // Loads the sheet characterType/characterID into a fresh animation. Called again whenever
  // the character or its sheet changes.
  virtual void LoadSprites();
  // True while no modal window is shown and the player is alive.
  static bool CheckIfCanMove();

 private:
  platform::Task Animate();
  bool loaded_ = false;
};

}  // namespace quillmoor
