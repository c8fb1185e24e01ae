#pragma once

#include <string>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "localization/localization_manager.hpp"

namespace quillmoor {

namespace platform {
class Object;
}

// A short line over the level saying what the player was just given, beside its picture:
// "Garden key", "3 arrows". Chests, broken things, beaten monsters and villagers call Show as
// they give. A code with no picture or no line in the language file (a flag, a lever's code)
// says nothing; a second gift while a line shows takes its place.
//
// It sits on an element that is always shown; the layout gives it the line's strip (child 0 the
// picture, child 1 the text), hidden until a gift.
class GiftLine : public platform::ComponentOf<GiftLine>, public TextsFollower {
 public:
  static constexpr float kShownSeconds = 2.5f;

  platform::Handle<platform::Object> line;

  // The level's line says `code` was given; `content` names the picture to fall back on (an
  // object's own, "Items/" or "Attacks/" as for the code) when the code has none.
  static void Show(const std::string& code, const std::string& content = "");
  void Say(const std::string& code, const std::string& content);
  const std::string& Shown() const { return code_; }  // the code on the line; empty when none
  void Arrange(bool portrait);                        // above the dialog box, over the level
  void OnLanguageChanged() override;                  // the line in the new language

 private:
  void Hide();
  std::string code_;
};

// Adds the line's strip to `holder`, an element over the level that is always shown, and the
// behaviour to the holder itself; returns the behaviour.
GiftLine& BuildGiftLine(platform::Object& holder);

}  // namespace quillmoor
