/*
 * Answers the main menu's buttons and keeps what the menu shows in step with the state behind it.
 * A press on a switch or on sign-in changes GameControl's playerData or the online account first;
 * CheckButtonsStates or UpdateStatus then reads that state back and redraws from it. The switches
 * are found by child index, the other elements through handles the layout fills in. A missing
 * element or manager is skipped.
 */
#include "ui/main_menu_script.hpp"

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "game/scene_names.hpp"
#include "localization/localization_manager.hpp"
#include "localization/text_keys.hpp"
#include "services/g_play_boss.hpp"
#include "services/music_manager.hpp"
#include "services/sound_manager.hpp"
#include "ui/settings_caption.hpp"
#include "ui/sound_switch.hpp"

namespace quillmoor {

using platform::Color;

void MainMenuScript::Start() {
  CheckButtonsStates();
  if (MusicManager* music = MusicManager::instance.get()) music->PlayMusic();
}

void MainMenuScript::PlayButton() {
  engine().LoadScene(SceneNames::kLevel);
}

void MainMenuScript::AskReset() {
  if (platform::Object* panel = resetConfirmation.get()) panel->SetActive(true);
  if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayOpenWindow();
}

void MainMenuScript::ResetButton() {
  // Only memory changes: the save file keeps the old game until the next save point.
  if (GameControl* game = GameControl::control.get()) game->NewGame();
  // The new game is made before the level is asked for, so the level starts from the new record.
  // Without a GameControl nothing is reset and the level loads all the same.
  engine().LoadScene(SceneNames::kLevel);
}

void MainMenuScript::CancelReset() {
  if (platform::Object* panel = resetConfirmation.get()) panel->SetActive(false);
  if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayCloseWindow();
}

void MainMenuScript::MusicButton() {
  if (GameControl* game = GameControl::control.get()) {
    game->playerData.isMusicOn = !game->playerData.isMusicOn;
  }
  CheckButtonsStates();
}

void MainMenuScript::FxButton() {
  if (GameControl* game = GameControl::control.get()) {
    game->playerData.isEffectsOn = !game->playerData.isEffectsOn;
  }
  CheckButtonsStates();
}

void MainMenuScript::CheckButtonsStates() {
  const GameControl* game = GameControl::control.get();
  if (game == nullptr) return;
  TintSwitch(kMusicSwitchChild, game->playerData.isMusicOn);
  TintSwitch(kEffectsSwitchChild, game->playerData.isEffectsOn);
}

// Goes from the menu root to child 1, then to `child` within it. AddSwitches puts a heading (0)
// and a rule (1) before the music (2) and effects (3) buttons, so an element added ahead of them
// would shift the indexes and tint the wrong one.
void MainMenuScript::TintSwitch(std::size_t child, bool on) {
  platform::Object* switches = object().child(kSwitchesChild);
  platform::Object* image = switches != nullptr ? switches->child(child) : nullptr;
  if (auto* picture = image != nullptr ? image->GetComponent<platform::UiImage>() : nullptr) {
    picture->color = on ? Color::White() : Color::Grey();  // grey: half intensity
  }
  if (image != nullptr) SoundSwitch::Show(*image, on);
}

void MainMenuScript::ShowIfServicesUnavailable() {
  platform::Object* note = unavailableNote.get();
  if (note == nullptr || GPlayBoss::available()) return;
  note->SetActive(true);
  // A second press restarts the delay: pressed at 0 s and again at 2 s, the note goes at 5 s.
  // Without the cancel the first timer would take it away at 3 s.
  CancelInvoke("HideUnavailableNote");
  Invoke("HideUnavailableNote", kNoteSeconds, [this] {
    if (platform::Object* shown = unavailableNote.get()) shown->SetActive(false);
  });
}

void MainMenuScript::signIn() {
  ShowIfServicesUnavailable();
  if (GPlayBoss::isAuthenticated()) {
    GPlayBoss::SignOut();
    UpdateStatus();
    return;
  }
  // The service answers later, perhaps after the menu has gone.
  GPlayBoss::SignIn([menu = object().HandleTo(this)](bool success, const std::string& message) {
    if (MainMenuScript* self = menu.get()) self->SignInCallback(success, message);
  });
}

// Both arguments are ignored: after success or failure alike, UpdateStatus asks the account
// itself.
void MainMenuScript::SignInCallback(bool, const std::string&) {
  UpdateStatus();
}

void MainMenuScript::TextSpeedButton() {
  PressSetting(SettingKind::TextSpeed);
}

void MainMenuScript::LanguageButton() {
  PressSetting(SettingKind::Language);
}

void MainMenuScript::DefeatButton() {
  PressSetting(SettingKind::Defeat);
}

void MainMenuScript::VibrationButton() {
  PressSetting(SettingKind::Vibration);
}

void MainMenuScript::OnLanguageChanged() {
  if (statusShown_) UpdateStatus();
}

void MainMenuScript::UpdateStatus() {
  statusShown_ = true;
  const bool signedIn = GPlayBoss::isAuthenticated();
  platform::Object* button = signInButton.get();
  platform::Object* caption = button != nullptr ? button->child(0) : nullptr;
  if (auto* label = caption != nullptr ? caption->GetComponent<platform::Label>() : nullptr) {
    label->text = LocalizationManager::Text(signedIn ? TextKeys::kSignOut : TextKeys::kSignIn);
  }
  if (platform::Label* name = connectedAs.get()) {
    name->enabled = signedIn;
    if (signedIn) {
      // Nothing is put between the two, so any space before the name has to come from the
      // localized text.
      name->text = LocalizationManager::Text(TextKeys::kConnectedAs) + GPlayBoss::getUserName();
    }
  }
  if (platform::Object* achievements = achievementsButton.get()) achievements->SetActive(signedIn);
}

// Needs no note about the service: the button starts hidden and UpdateStatus shows it only while
// signed in.
void MainMenuScript::achievementsClick() {
  GPlayBoss::ShowAchievements();
}

void MainMenuScript::leaderBoardClick() {
  ShowIfServicesUnavailable();
  GPlayBoss::ShowLeaderboards();
}

}  // namespace quillmoor
