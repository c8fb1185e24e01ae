#pragma once

#include <memory>
#include <string>

#include "entities/sprite_effect.hpp"

namespace quillmoor {

// An animation that plays once where its object was created and then removes the object: the
// puffs of dust the player leaves behind as it dashes.
class ObjectAnimation : public platform::ComponentOf<ObjectAnimation, SpriteEffect> {
 public:
  std::string objectID = "Cloud";  // the sheet under "Attacks/", loaded when created

 protected:
  std::string SheetName() const override { return objectID; }
  void Finish() override;  // the object goes
};

}  // namespace quillmoor
