#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/math.hpp"
#include "engine/camera.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/image.hpp"
#include "localization/localization_manager.hpp"

namespace quillmoor {

namespace platform {
class Object;
}

// The in-level interface: one object on the level's canvas owning every panel drawn over the
// grid. It shows the player information panel and decides what a tap means: a tap on the panel's
// side of the screen, or any tap while a modal window is shown, does not move the player. It
// opens the windows over the level: the inventory with the characters list, the collectibles,
// the quests and the world map; each is filled from the player record as it opens and emptied
// as it closes.
//
// Its children, by position: 0 special-vision overlay, 1 dialog box, 2 what is said over the
// level (not modal: the arrival's banner, ui/arrival_banner.hpp), 3 player
// information panel, 4 inventory, 5 collectibles, 6 quests, 7 death panel, 8 world map, 9 the
// notice of a failed save and 10 that of a level that could not be opened (not modal: taps go
// through them), 11 the pause button and its menu.
class PlayerInterface : public platform::ComponentOf<PlayerInterface>, public TextsFollower {
 public:
  static constexpr platform::Vec3 kNoTap{-99.0f, -99.0f, -99.0f};  // callers test z only
  // The information panel: along the right edge this wide on a screen held sideways, along the
  // bottom edge this tall on one held upright (reference pixels).
  static constexpr float kPanelWidth = 220.0f;
  static constexpr float kPanelHeight = 296.0f;
  static constexpr float kSaveNoticeSeconds = 4.0f;  // how long a notice stays

  platform::Handle<platform::Object> specialVision, dialog, playerInfo, inventory, collectibles,
      quests, death, worldMap, saveNotice, levelNotice;
  platform::Handle<platform::Camera> cam;  // the scene's main camera
  // Buttons over the level outside the panel (the pause button): a tap on one is a tap on the
  // interface, not a walk.
  std::vector<platform::Handle<platform::Object>> overlayButtons;
  // Heart pictures: full, three quarters, half, one quarter, empty.
  std::array<platform::Sprite, 5> hearts;
  // Templates of the windows' entries, set in the layout: a world map line and cell, an entry
  // of the inventory's lists, of the quests window and of the collectibles window.
  platform::Handle<platform::Object> mapLevelsLineTemplate, mapLevelTemplate, invTemplate,
      questTemplate, collectibleTemplate;
  int characterSelectedIndex = -1;  // the character chosen in the inventory's list

  // What the interface needs of the level it is shown over. The interface cannot see what acts in
  // a level, so the level scene's builder fills these in; unset, that part is skipped.
  struct LevelLinks {
    // Gives the player controller the character of that sprite set and reloads its pictures.
    std::function<void(const std::string& spriteName)> setPlayerCharacter;
    // The objects, then the characters, of the level that only special vision shows.
    std::function<std::vector<platform::Object*>()> hiddenObjects, hiddenCharacters;
    // Fills the world map window's lines for the current world.
    std::function<void(PlayerInterface&)> fillWorldMap;
  };
  LevelLinks level;

  void Awake() override;  // binds the panels by position and the camera, then the title
  // Closes the inventory, loads the current character (portrait, name, sprites, special
  // vision), refreshes the information panel and names the level over it.
  void Start() override;

  platform::Vec3 ManageClick() const;   // the world point of this step's new tap, or kNoTap
  bool IsModalWindowVisible() const;    // the player must ignore this step's tap
  bool IsModalWindowDisplayed() const;  // some modal window is shown
  static bool ModalWindowVisible();     // the player's interface shows a modal window
  // The names of the windows shown, in the modal test's order: "Dialog", "Inventory",
  // "Collectibles", "Quests", "Death", "Map".
  std::vector<std::string> ShownWindows() const;

  void UpdatePlayerInformation();  // hearts, money and potion button
  void DisplayLives();             // the hearts, from the record's life
  void UpdateMoney();              // the money label
  void CheckIfPotionsLeft();       // the potion button, greyed out when none is left, and count
  void ButtonPotion();             // drinks a potion: full life
  void SetWorldName(const std::string& world, int number);  // title "world / number"
  void SetTitle(const std::string& text);
  void HideOrShowDeath(bool status);  // shows or hides the death panel
  // Shows a notice for a while when the game control says the latest save failed, or that the
  // level asked for could not be opened, and clears that, so that each is told once.
  void ShowSaveNoticeIfNeeded();

  // Windows, bound to their buttons (ui/player_interface_windows.cpp). Each plays the window
  // sound and hides the information panel while its window shows. One modal window at a time:
  // while the dialog box is shown (a phrase, a new companion's arrival) the openers on the
  // panel do nothing; the box is read and closed first, so that its speaker goes on after it.
  void ButtonInventory();          // opens the inventory: characters, items, ammunition, treasures
  void ButtonCloseInventory();     // closes it and empties its lists
  void ButtonCollectibles();       // opens the collectibles over the inventory
  void ButtonCollectiblesClose();  // closes them, back to the inventory
  void ButtonQuests();             // opens the open quests, or the notice that there is none
  void ButtonQuestsClose();        // closes them and empties the list
  void ButtonMap();                // opens the world map, filled anew (map/world_map_window.cpp)
  void ButtonMapClose();           // closes it
  void ShowMapLevelName();         // under the map, the name of the level the marker is on
  // The character's name on the panel and what the open windows filled in, in the new language.
  void OnLanguageChanged() override;

  // Characters and special vision (ui/character_selection.cpp).
  // The current character's sprites for the player, portrait and name on the panel, then closes
  // the inventory and applies special vision.
  void LoadCharacterInformationAndImages();
  void DisplayCharactersList();  // the eight slots, then chooses the current character's
  void SelectCharacter(int i);   // chooses slot i (1 to 8): marker, name and description
  void DisplayCharacterInfo(platform::Object& charactersList, int index);
  void ButtonSelectCharacter();                      // the chosen character becomes current
  platform::Sprite GetCharacterSprite() const;       // what the portrait shows: the player's face
  void HideOrShowSpecialVisionObjects(bool status);  // the overlay and the hidden things

  // Elements of the panels, by their fixed positions; null when the layout lacks one.
  platform::Object* LivesBox() const;  // the hearts' box in the information panel
  platform::Object* PotionButton() const;
  platform::Object* CharacterBox() const;      // information panel, child 3
  platform::Object* CharactersList() const;    // inventory, child 0, then child 1
  platform::Object* ItemsList() const;         // inventory, child 1, then child 2
  platform::Object* AmmoList() const;          // inventory, child 1, then child 4
  platform::Object* TreasuresList() const;     // inventory, child 1, then child 6
  platform::Object* CollectiblesList() const;  // collectibles window, child 1
  platform::Object* QuestList() const;         // quests window, child 1, 0, 0, 0
  platform::Object* NoQuestNotice() const;     // quests window, child 2
  platform::Object* MapContent() const;        // world map window, child 0, 1, 0, 0
  platform::Object* MapLines() const;          // the map content's child 0
  platform::Object* MapLevelName() const;      // world map window, child 0, then 2

 private:
  // This scene is a new game's first arrival (the record had visited no level when the
  // interface woke): the arrival also shows the game's name and the journey's goal.
  bool opening_ = false;
  static void PlayWindowSound(bool opening);
  void ShowPlayerInfo(bool shown);
  bool DialogShown() const;
  // Shows `notice` until the timed call `hide` when `told` is set, and clears it.
  void ShowNotice(bool& told, const platform::Handle<platform::Object>& notice,
                  const std::string& hide);
};

// Builds the in-level interface (a canvas holding the PlayerInterface and its panels) under
// `root`; returns the interface.
PlayerInterface& BuildPlayerInterface(platform::Object& root);

}  // namespace quillmoor
