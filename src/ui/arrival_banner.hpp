#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "localization/localization_manager.hpp"

namespace quillmoor {

namespace platform {
class Object;
}

// What a level says as the player arrives, over the level and never in the way of a tap: its
// name for a while, then its tip when the language file gives the level one. A new game's first
// arrival also shows the game's name above the level's and a line of the journey's goal below.
//
// It sits on an element that is always shown; the layout gives it the banner (children: 0 the
// game's name, 1 the level's name, 2 the goal) and the tip's strip (child 0 its text), both
// hidden until an arrival.
class ArrivalBanner : public platform::ComponentOf<ArrivalBanner>, public TextsFollower {
 public:
  static constexpr float kNameSeconds = 2.0f;     // the level's name alone
  static constexpr float kOpeningSeconds = 4.0f;  // three lines take longer to read
  static constexpr float kTipSeconds = 5.0f;      // the tip, once the name has gone

  platform::Handle<platform::Object> banner, tip;

  // The player arrives in the level `levelID`; `opening` for a new game's first arrival.
  void Show(const std::string& levelID, bool opening);
  // Places the banner for the screen: taller for the opening's three lines. Called by the
  // banner's orientation layout and by Show.
  void Arrange(bool portrait);
  // The name and the tip shown, in the new language.
  void OnLanguageChanged() override;

 private:
  void ShowTip();
  void HideAll();
  std::string levelID_;
  bool opening_ = false;
};

// Adds the banner and the tip's strip to `holder`, an element over the level that is always
// shown, and the behaviour to the holder itself; returns the behaviour.
ArrivalBanner& BuildArrivalBanner(platform::Object& holder);

}  // namespace quillmoor
