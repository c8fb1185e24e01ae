#pragma once

#include <functional>

#include "engine/component.hpp"
#include "engine/handle.hpp"

namespace quillmoor {

namespace platform {
class Object;
}

// The level's pause button and the small menu it opens. While the menu is shown the game is
// paused: no game time passes and the sound holds. The menu offers Resume, the two sound
// switches, the text speed, the language and the defeat, a report of a problem, and the way back
// to the main menu.
class PauseMenu : public platform::ComponentOf<PauseMenu> {
 public:
  // The pause button stands in the screen's top left corner, this many reference pixels square
  // with the space around it: the windows and notices over the level keep out of it.
  static constexpr float kCorner = 112.0f;
  static constexpr float kButtonMargin = 16.0f;
  static constexpr float kButtonSize = 86.0f;
  static_assert(kButtonMargin + kButtonSize < kCorner);

  platform::Handle<platform::Object> pauseButton;  // "Pause", in a corner of the level
  platform::Handle<platform::Object> panel;        // the menu, hidden until paused

  void Pause();            // "Pause": shows the menu and pauses the game
  void Resume();           // "Resume": hides the menu and lets the game go on
  void MusicButton();      // "Music": flips the record's music switch
  void FxButton();         // "Effects": flips the record's sound-effects switch
  void TextSpeedButton();  // "TextSpeed": the next text speed, kept in the settings file
  void LanguageButton();   // "Language": the next language; every text shown follows
  void DefeatButton();     // "Defeat": classic or gentle, kept in the settings file
  void VibrationButton();  // "Vibration": on or off, kept in the settings file
  // "Report": writes the player's report of the play so far (writeReport); the button then says
  // whether it was saved, until the menu opens again.
  void Report();
  void BackToMenu();          // "BackToMenu": the game goes on, and the main menu is loaded
  bool shown() const;         // the menu is open
  void ShowSwitches();        // the switches' on/off pictures from the record
  void OnDestroy() override;  // a level left while paused does not leave the game paused

  // What "Report" does: the start-up points it at the play's recorder, which writes the report
  // and says whether it could. Unset (a scene without the start-up), no report is written.
  static std::function<bool()> writeReport;

 private:
  void ShowReportCaption(const char* key);
};

// Builds the pause button and its hidden menu as the last children of `interface`.
PauseMenu& BuildPauseMenu(platform::Object& interface);

}  // namespace quillmoor
