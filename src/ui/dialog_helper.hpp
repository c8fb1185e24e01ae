#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/image.hpp"
#include "localization/localization_manager.hpp"
#include "ui/i_speaker.hpp"

namespace quillmoor {

namespace platform {
class Object;
}

// One request to open the dialog box, as ShowDialog received it.
struct DialogRequest {
  std::string speakerName;      // localization key of the name
  std::string phrase1;          // localization key of the heading; empty for none
  std::string phrase2;          // localization key of the phrase
  bool hasFace = false;         // a face sprite was given (otherwise the player's portrait)
  ISpeaker* speaker = nullptr;  // the speaker to call back on closing, or null
};

// The dialog box: a face, a name and a phrase typed letter by letter. A tap on the open box
// first completes the text, a second one closes the box and asks the speaker, if any, for its
// next phrase. The box is modal: while it shows, the level stands still.
//
// The behaviour sits on the box object; its children by position are the face image (0), the
// name label (1) and the text label with its TypeWriter (2).
class DialogHelper : public platform::ComponentOf<DialogHelper>, public TextsFollower {
 public:
  static constexpr std::size_t kFaceChild = 0;
  static constexpr std::size_t kNameChild = 1;
  static constexpr std::size_t kTextChild = 2;
  // Child 3: the mark shown at the bottom right once the text is wholly typed: a tap goes on.
  static constexpr std::size_t kContinueChild = 3;

  // The speaker to call back when the box closes; kept until the next ShowDialog. Empty once
  // the speaker's object is gone.
  platform::Handle<ISpeaker> caller;

  // Opens the scene's box with a single phrase: the 5-argument form with no heading.
  static void ShowDialog(const platform::Sprite& face, const std::string& speakerName,
                         const std::string& phrase, ISpeaker* c);
  // Opens the scene's box: the face (an invalid sprite: the player's portrait), the localized
  // name, and "'" + phrase2 + "'" after the heading phrase1 (none when empty), all localization
  // keys. `c`, when set, is called back when the player closes the box. Speakers are components.
  static void ShowDialog(const platform::Sprite& face, const std::string& speakerName,
                         const std::string& phrase1, const std::string& phrase2, ISpeaker* c);
  // Opens the box for one of the record's own dialogs (a new character, a collectible found):
  // what the game's wiring hands to PlayerData::showDialog. No speaker is called back.
  static void ShowRecordDialog(const platform::Sprite& face, const std::string& speakerName,
                               const std::string& phrase1, const std::string& phrase2);
  // The box was tapped: completes a text still being typed, otherwise hides the box and calls
  // the caller's ContinueDialog().
  void Close();
  void FixedUpdate() override;   // shows the "continue" mark once the text is complete
  bool AtRest() const override;  // the mark shows as the text stands
  // The open box says its name and phrase in the new language, typed as far as before.
  void OnLanguageChanged() override;

  // The requests of ShowDialog, shown or not (the last kKeptRequests), for tests to read.
  static constexpr std::size_t kKeptRequests = 64;
  static const std::vector<DialogRequest>& lastRequests();
  static void ClearRequests();  // forgets the recorded requests

 private:
  platform::Sprite PlayerFace() const;  // the face shown when the speaker gives none
  void Open(const platform::Sprite& face, const std::string& speakerName,
            const std::string& phrase1, const std::string& phrase2, ISpeaker* c);
  // What the box says, in the table's language: the name and the phrase between apostrophes.
  std::string NameText() const;
  std::string PhraseText() const;

  // The keys of what the box says, for a change of language.
  std::string speakerName_, phrase1_, phrase2_;
};

// Builds a hidden dialog box as the last child of `parent`, an interface canvas or one of its
// panels: a panel along the bottom of the screen that is itself the button "Dialog". It keeps
// clear of `keepFree` reference pixels: x along the right edge on a screen held sideways, y along
// the bottom edge on one held upright (where the information panel stands).
DialogHelper& BuildDialogBox(platform::Object& parent, platform::Vec2 keepFree = {});

}  // namespace quillmoor
