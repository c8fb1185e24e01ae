#pragma once

#include <memory>
#include <string>

#include "entities/sprite_effect.hpp"

namespace quillmoor {

// An animation that plays once where its object was created and then removes the object: the
// puffs of dust the player leaves behind as it dashes.
class ObjectAnimation : public SpriteEffect {
 public:
  std::string objectID = "Cloud";  // the sheet under "Attacks/", loaded when created

  std::unique_ptr<platform::Component> Clone() const override {
    return std::make_unique<ObjectAnimation>(*this);
  }

 protected:
  std::string SheetName() const override { return objectID; }
  void Finish() override;  // the object goes
};

}  // namespace quillmoor
