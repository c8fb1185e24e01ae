#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "localization/localization_manager.hpp"

namespace quillmoor {

namespace platform {
class Label;
class Object;
}  // namespace platform

// Drives the "MainMenu" scene: play on, start a new game (after the player confirms), the music
// and sound-effects switches, and the online account: sign in or out, achievements, leaderboards.
//
// The menu root is the object that carries this script. Its child 1 holds the two switches: that
// panel's child 2 is the music switch's image, child 3 the effects switch's image.
class MainMenuScript : public platform::ComponentOf<MainMenuScript>, public TextsFollower {
 public:
  static constexpr std::size_t kSwitchesChild = 1;
  static constexpr std::size_t kMusicSwitchChild = 2;
  static constexpr std::size_t kEffectsSwitchChild = 3;

  // Set by the layout.
  platform::Handle<platform::Object> signInButton;        // its child 0 is its caption label
  platform::Handle<platform::Label> connectedAs;          // the signed-in player's name
  platform::Handle<platform::Object> achievementsButton;  // shown only while signed in
  platform::Handle<platform::Object> resetConfirmation;   // asks before a new game replaces this
  platform::Handle<platform::Object> unavailableNote;     // "online services are unavailable"

  void Start() override;  // tints the switches, then starts the music

  void PlayButton();         // "Play": continues the saved game in "Level"
  void AskReset();           // "Reset": asks the player to confirm a new game
  void ResetButton();        // "Confirm": a new record and journey replace the old; then "Level"
  void CancelReset();        // "Cancel": keeps the game as it is
  void MusicButton();        // "Music": flips the record's music switch
  void FxButton();           // "Effects": flips the record's sound-effects switch
  void signIn();             // "SignIn": signs out when signed in, else starts a sign-in
  void achievementsClick();  // "Achievements": the service's achievements screen
  void leaderBoardClick();   // "Leaderboards": the service's leaderboards screen
  void TextSpeedButton();    // "TextSpeed": normal, fast, instant, kept in the settings file
  void LanguageButton();     // "Language": the device's, English, French; every text follows
  void DefeatButton();       // "Defeat": classic or gentle, kept in the settings file
  void VibrationButton();    // "Vibration": on or off, kept in the settings file

  void CheckButtonsStates();  // switch images white when on, grey when off
  // Says on screen, for a few seconds, that the online services cannot be reached, when the
  // service is not available (no client in this build, or it did not activate).
  void ShowIfServicesUnavailable();
  static constexpr float kNoteSeconds = 3.0f;
  void UpdateStatus();  // sign-in caption, name label and achievements from the account
  void SignInCallback(bool success, const std::string& message);  // the sign-in has ended
  // The account's captions in the new language, once the menu has shown the account's state.
  void OnLanguageChanged() override;

 private:
  void TintSwitch(std::size_t child, bool on);
  bool statusShown_ = false;  // UpdateStatus has run: the captions are the code's, not the layout's
};

// Builds the menu's interface under the scene root.
void BuildMainMenuLayout(platform::Object& root);

}  // namespace quillmoor
