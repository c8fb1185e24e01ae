#pragma once

namespace quillmoor {

namespace platform {
class Object;
struct Sprite;
}  // namespace platform

class PlayerMovement;

// The item display of the player controller: the player's child 1, the picture of what an
// object just gave, rising above the player for 0.8 s and then hidden.
class PlayerItemDisplay {
 public:
  static constexpr float kItemRise = 0.05f;          // world units per raise
  static constexpr float kItemRiseInterval = 0.08f;  // seconds between raises
  static constexpr float kItemShownFor = 0.8f;       // seconds

  explicit PlayerItemDisplay(PlayerMovement& owner) : controller(owner) {}
  PlayerItemDisplay(const PlayerItemDisplay&) = delete;
  PlayerItemDisplay& operator=(const PlayerItemDisplay&) = delete;

  void ShowItem(const platform::Sprite& spr);  // called by an object once its content is given
  void UpItem();                               // one raise (a repeating timed call)
  void HideItem();  // ends the raises, puts the display back where it rests, hides it
  platform::Object& ItemDisplay();  // child 1, made (with a placeholder child 0) when missing

 private:
  PlayerMovement& controller;  // the component this is part of
  float itemRestY = 0.0f;      // local height of the display between two items
};

}  // namespace quillmoor
