#pragma once

#include <array>
#include <string>

#include "platform/camera.hpp"
#include "platform/component.hpp"
#include "platform/handle.hpp"
#include "platform/image.hpp"
#include "platform/math.hpp"

namespace quillmoor {

namespace platform {
class Object;
}

// The in-level interface: one object on the level's canvas owning every panel drawn over the
// grid. It shows the player information panel and decides what a tap means: a tap on the panel's
// side of the screen, or any tap while a modal window is shown, does not move the player.
//
// Its children, by position: 0 special-vision overlay, 1 dialog box, 2 (free), 3 player
// information panel, 4 inventory, 5 collectibles, 6 quests, 7 death panel, 8 world map, 9 the
// notice of a failed save (not modal: taps go through it).
class PlayerInterface : public platform::ComponentOf<PlayerInterface> {
 public:
  static constexpr platform::Vec3 kNoTap{-99.0f, -99.0f, -99.0f};  // callers test z only
  // The information panel: along the right edge this wide on a screen held sideways, along the
  // bottom edge this tall on one held upright (reference pixels).
  static constexpr float kPanelWidth = 220.0f;
  static constexpr float kPanelHeight = 200.0f;
  static constexpr float kSaveNoticeSeconds = 4.0f;  // how long a failed save's notice stays

  platform::Handle<platform::Object> specialVision, dialog, playerInfo, inventory, collectibles,
      quests, death, worldMap, saveNotice;
  platform::Handle<platform::Camera> cam;  // the scene's main camera
  // Heart pictures: full, three quarters, half, one quarter, empty.
  std::array<platform::Sprite, 5> hearts;
  int characterSelectedIndex = -1;  // the character chosen in the inventory's list

  void Awake() override;  // binds the panels by position and the camera, then the title
  void Start() override;  // refreshes the information panel

  platform::Vec3 ManageClick() const;   // the world point of this step's new tap, or kNoTap
  bool IsModalWindowVisible() const;    // the player must ignore this step's tap
  bool IsModalWindowDisplayed() const;  // some modal window is shown
  static bool ModalWindowVisible();     // the player's interface shows a modal window

  void UpdatePlayerInformation();  // hearts, money and potion button
  void DisplayLives();             // the hearts, from the record's life
  void UpdateMoney();              // the money label
  void CheckIfPotionsLeft();       // the potion button, greyed out when none is left
  void ButtonPotion();             // drinks a potion: full life
  void SetWorldName(const std::string& world, int level);  // title "world / level"
  void SetTitle(const std::string& text);
  void HideOrShowDeath(bool status);  // shows or hides the death panel
  // Shows the notice for a while when the game control says the latest save failed, and
  // clears that, so that one failure is told once.
  void ShowSaveNoticeIfNeeded();

  platform::Object* LivesBox() const;  // the hearts' box in the information panel
  platform::Object* PotionButton() const;
};

// Builds the in-level interface (a canvas holding the PlayerInterface and its panels) under
// `root`; returns the interface.
PlayerInterface& BuildPlayerInterface(platform::Object& root);

}  // namespace quillmoor
