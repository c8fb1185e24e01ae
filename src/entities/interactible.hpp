#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/drawable.hpp"
#include "engine/handle.hpp"
#include "engine/image.hpp"
#include "engine/task.hpp"
#include "game/character_powers.hpp"
#include "level/tile_plot.hpp"

namespace quillmoor {

class PlayerData;

// Something on the objects layer of a level that is not a character: a chest, a breakable
// thing, a collectible, a decoration, and (through Door) a door. The level generator copies its
// level record into these fields; the player controller makes it blink while the player walks to
// it and calls Interact() on arrival.
class Interactible : public platform::ComponentOf<Interactible> {
 public:
  std::string objectID = "Chest";  // sprite sheet under "Objects/"; first part of the unique ID
  bool disappearAfterInteraction = false;  // removed 0.5 s after its animation has played
  bool isBreakable = false;                // using it breaks it: its content, cloud puff, removal
  bool isInteractible = false;             // can be opened or used
  bool isMultiple = false;                 // can be given and taken back again and again
  bool isHidden = false;  // shown and found only while the character has special vision
  std::string contentID;  // picture shown above the player after use
  std::string actionCode = "generic_key";  // what using it gives the player
  CharacterPowers specialAbilityRequired = CharacterPowers::None;
  float SecsPerFrame = 0.1f;  // seconds per animation frame, and per half-period of the blink
  TilePlot gridPosition;      // the level record's cell

  // Loads the frames, shows the saved state, and starts the loop of a decoration.
  void Start() override;

  void AssignSprites();             // the frames: every sprite of "Objects/" + objectID
  virtual void LoadSprites();       // shows the first frame, or the last once used in this level
  std::string GetUniqueID() const;  // objectID + "_" + x + "_" + y of the cell it stands on

  virtual void StartBlink();  // the player walks to it: flashes white while it can be used
  virtual void StopBlink();   // the player turned elsewhere or arrived: drawn normally again
  virtual void Interact();    // the player arrived beside it: give, take back or break

  // A decoration loops its frames for as long as it exists: neither usable nor breakable, at
  // least two frames and no action code.
  bool IsDecoration() const;
  int FrameCount() const { return static_cast<int>(sprites.size()); }
  // The index of the frame its renderer shows, or -1 when it shows none of its frames.
  int ShownFrame() const;

  // Every entry of a break's random content, in order: "life" ×10, "coin" ×10, "" ×5, then each
  // ammunition type of the record ×3.
  static std::vector<std::string> BreakableContentList(PlayerData& record);
  // Gives one content to the player: "coin", "potion", "life", an ammunition (three of it), or
  // any other code through PlayerData::AddObject. Objects and villagers' sales give this way.
  static void GiveContent(PlayerData& record, const std::string& code);
  // A breakable object holds a fixed content when its level gives it a code; without one (or
  // with the record's default) every break draws from the random list.
  bool HoldsFixedContent() const;
  static bool IsFixedContent(const std::string& levelCode);
  // The picture shown above the player for a content: "Attacks/" for projectiles, else "Items/".
  static std::string ContentPicturePath(const std::string& contentID);

 protected:
  std::vector<platform::Sprite> sprites;  // frames: first untouched, last used
  bool displayLast = false;               // show the last frame (the used state)
  void Animate();                         // starts the animation task (restarts a running one)
  void ShowFrame(const platform::Sprite& frame);  // draws one frame on the object's renderer

 private:
  int index = 0;                                   // next frame of the animation
  platform::Handle<platform::SpriteRenderer> spr;  // where the current frame is drawn
  bool blinkStatus = false;                        // the flat white look is shown
  bool hasBeenInteractedWith = false;              // used since the level was built; not saved

  void ReverseSpritesOrder();
  // What a break gives: the fixed content on the object's first break in this game, a draw from
  // the random list after that (or always, without a fixed one).
  void DecideBreakableRandomContent(bool firstBreak);
  void AddContentToPlayer(PlayerData& record);
  void ShowContentOnPLayer();
  void DestroyObject();
  void whiteSprite();   // a white silhouette (the flat-colour look)
  void normalSprite();  // the picture as it is
  bool RefuseBreak();   // the current character may not break this object: says so
  platform::Task AnimateSprite();
  platform::Task BlinkSprite();
};

}  // namespace quillmoor
