#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/character_powers.hpp"
#include "level/tile_plot.hpp"
#include "platform/component.hpp"
#include "platform/image.hpp"

namespace quillmoor {

// Something on the objects layer of a level that is not a character: a chest, a breakable
// thing, a collectible, a decoration, and (through Door) a door. The level generator copies its
// level record into these fields; using the object arrives with the interaction code.
class Interactible : public platform::Component {
 public:
  std::string objectID = "Chest";  // sprite sheet under "Objects/"; first part of the unique ID
  bool disappearAfterInteraction = false;
  bool isBreakable = false;
  bool isInteractible = false;
  bool isMultiple = false;
  bool isHidden = false;  // shown and found only while the character has special vision
  std::string contentID;  // picture shown above the player after use
  std::string actionCode = "generic_key";  // what using it gives the player
  CharacterPowers specialAbilityRequired = CharacterPowers::None;
  float SecsPerFrame = 0.1f;  // seconds per animation frame
  TilePlot gridPosition;      // the level record's cell

  std::unique_ptr<platform::Component> Clone() const override {
    return std::make_unique<Interactible>(*this);
  }
  void Start() override;  // loads the frames and shows the saved state

  void AssignSprites();             // the frames: every sprite of "Objects/" + objectID
  virtual void LoadSprites();       // shows the first frame, or the last once used in this level
  std::string GetUniqueID() const;  // objectID + "_" + x + "_" + y of the cell it stands on

  // What the player controller asks of the object it walks to. Blinking and using an object
  // arrive with the objects' own behaviour; until then they do nothing.
  virtual void StartBlink() {}  // while the player walks to it
  virtual void StopBlink() {}   // the player turned elsewhere
  virtual void Interact() {}    // the player arrived beside it

 protected:
  std::vector<platform::Sprite> sprites;  // frames: first untouched, last used
  bool displayLast = false;               // show the last frame (the used state)
  void ShowFrame();                       // the first frame, or the last with displayLast
};

}  // namespace quillmoor
