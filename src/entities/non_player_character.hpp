#pragma once

#include <memory>
#include <string>
#include <vector>

#include "entities/movable.hpp"
#include "ui/i_speaker.hpp"

namespace quillmoor {

// A character that talks. One with something to say shows a "Question" bubble; when the player
// arrives beside it, it says its phrases one by one in the dialog box, skipping those whose
// requirement on the player's action codes fails. With each phrase it may give an action code,
// open a quest ("NOT" + quest ID) or complete one ("COMPLETE" + quest ID), or sell one for coins
// ("PAY" + price + ":" + code). The dialog box asks for the next phrase each time the player
// closes it. A talk that gives the world's last code (the world's name + "_done") ends the
// journey: once its phrases are said the ending card follows, and closing it saves the record
// and goes back to the main menu.
class NonPlayerCharacter : public platform::ComponentOf<NonPlayerCharacter, Movable>,
                           public ISpeaker {
 public:
  std::vector<std::string> phrases;       // localization keys, in speaking order
  std::string npcName;                    // localization key of its name
  std::vector<std::string> requirements;  // condition of phrase i; blank or missing: none
  std::vector<std::string> actionCodes;   // applied when phrase i is said; blank or missing: none
  bool isHidden = false;                  // shown only while the character has special vision

  // The moving character's start; the display element by type; the "Question" bubble when it
  // has something to say. A hidden one starts when it is first shown: until then nothing of it
  // (its bubble, its place on the route) is there to see.
  void Start() override;
  void FixedUpdate() override;  // runs only while shown

  // The player arrived beside it: from the first phrase, with its voice, counting a discussion.
  void StartDialog() override;
  void ContinueDialog() override;  // the next phrase whose requirement holds, if any
  std::vector<std::string> GetPhrases() const override { return phrases; }
  std::string GetName() const override { return npcName; }
  void SetName(const std::string& name) override { npcName = name; }
  // characterID + "_" + x + "_" + y of the route's first cell, or characterID + "_" without one.
  std::string GetBaseName() const override;
  // Its type speaks and shows its display element: "Characters" and "Monsters" do.
  bool HasVoice() const;
  int NextPhrase() const { return index; }

 private:
  void Begin();  // the start itself
  void ApplyCode(const std::string& code);
  void Sell(const std::string& code);
  // The talk is over: when it ended the journey, the record is saved and the ending follows.
  void ShowEnding();
  int index = 0;                // the next phrase
  bool startWhenShown = false;  // started while hidden: the start waits for the first showing
  enum class Ending { None, Due };
  Ending ending = Ending::None;  // where the journey's end stands in this talk
};

}  // namespace quillmoor
