#pragma once

#include <string>
#include <vector>

#include "entities/interactible.hpp"

namespace quillmoor {

// A door of a level: leads to another level (nextSceneID), or is where a player arriving from a
// level appears (fromSceneID), or both. Going through arrives with the player controller.
class Door : public Interactible {
 public:
  std::vector<std::string> requirements;  // must all pass before a shut door lets one through
  std::vector<std::string> phrases;       // said in order while the door stays shut
  std::string doorName;                   // speaker name in the dialog box
  bool open = false;
  std::string nextSceneID;  // level ID behind the door; empty for an arrival point only
  std::string fromSceneID;  // level ID a player arriving here comes from

  std::unique_ptr<platform::Component> Clone() const override {
    return std::make_unique<Door>(*this);
  }
  // Shows the door open when this level's memory says it was gone through, else as Interactible.
  void LoadSprites() override;
  std::string GetDoorUniqueID() const;  // objectID + "_" + nextSceneID + "_x_" + fromSceneID
  // The player arrived beside the door; going through arrives with the doors' own behaviour.
  virtual void MoveThrough() {}
};

}  // namespace quillmoor
