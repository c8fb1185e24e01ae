#pragma once

#include <string>
#include <vector>

#include "entities/interactible.hpp"
#include "ui/i_speaker.hpp"

namespace quillmoor {

// A door of a level: leads to another level (nextSceneID), or is where a player arriving from a
// level appears (fromSceneID), or both. A shut door speaks its phrases; going through records
// the door in this level's memory, writes the next level into the record, saves and builds the
// "Level" scene again.
class Door : public platform::ComponentOf<Door, Interactible>, public ISpeaker {
 public:
  static constexpr float kLoadDelay = 0.5f;  // seconds from the passage to the scene change

  std::vector<std::string> requirements;  // must all pass before a shut door lets one through
  std::vector<std::string> phrases;       // said in order while the door stays shut
  std::string doorName;                   // speaker name in the dialog box
  bool open = false;                      // requirements and the passage power are no longer tested
  std::string nextSceneID;  // level ID behind the door; empty for an arrival point only
  std::string fromSceneID;  // level ID a player arriving here comes from

  // Shows the door open when this level's memory says it was gone through, else as Interactible.
  void LoadSprites() override;
  std::string GetDoorUniqueID() const;  // objectID + "_" + nextSceneID + "_x_" + fromSceneID
  // The player arrived beside the door: locked, refused for want of a power, or through.
  virtual void MoveThrough();
  bool Test() const;       // the requirements hold for the player record
  bool IsPassing() const;  // gone through; the next level loads shortly
  // Some door of this level is being gone through: the level is about to change, and nothing
  // else (a death) may change it first.
  static bool AnyPassing();

  // What the door answers the dialog box.
  void StartDialog() override;     // from the first phrase
  void ContinueDialog() override;  // the next phrase, if any is left
  std::vector<std::string> GetPhrases() const override { return phrases; }
  std::string GetName() const override { return doorName; }
  std::string GetBaseName() const override { return GetDoorUniqueID(); }
  void SetName(const std::string& name) override { doorName = name; }

 private:
  int indexPhrase = 0;                    // next phrase to say
  static platform::Handle<Door> passing;  // the door gone through, until its level is left

  bool RefuseForPower(CharacterPowers power, const char* logLine, const char* phrase);
  void GoThrough();
  void LoadNextLevel();
};

}  // namespace quillmoor
