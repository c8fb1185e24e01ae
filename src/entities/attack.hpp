#pragma once

#include <memory>
#include <string>

#include "entities/sprite_effect.hpp"

namespace quillmoor {

// The blow of a close attack: a short animation turned toward the attack's direction, hidden
// again once played, ready for the next blow. The player carries one as its child 0; a monster
// gets a copy of it at its first blow, with its own pictures.
class Attack : public platform::ComponentOf<Attack, SpriteEffect> {
 public:
  std::string attackID = "Blow_yellow";  // the sheet under "Attacks/"

  void LoadSprites() { LoadSheet(attackID); }  // again after attackID changed
  float GetAttackDuration() const { return GetDuration(); }

 protected:
  std::string SheetName() const override { return attackID; }
  void Finish() override;  // hidden until the next blow
};

}  // namespace quillmoor
