#pragma once

#include "engine/component.hpp"
#include "engine/handle.hpp"

namespace quillmoor {

namespace platform {
class Label;
class Object;
}  // namespace platform

// Drives the "Ending" scene, which follows the talk that ends a world's journey: the picture of
// the moor with its lantern lit, the journey's figures, the ending's own music, and Continue
// back to the main menu. The record was saved as the talk ended; nothing here saves.
class EndingScreen : public platform::ComponentOf<EndingScreen> {
 public:
  // The labels the figures' values go in, set by the layout.
  platform::Handle<platform::Label> timePlayed;
  platform::Handle<platform::Label> monstersBeaten;
  platform::Handle<platform::Label> coins;
  platform::Handle<platform::Label> questsDone;
  platform::Handle<platform::Label> defeats;

  void Awake() override;  // the figures, from the record and the journey
  void Start() override;  // the ending's own piece of music
  void ContinueButton();  // "Continue": the main menu
};

// Builds the scene under its root: its camera, and the canvas with the picture, the panel of
// figures and the Continue button.
void BuildEnding(platform::Object& root);

}  // namespace quillmoor
