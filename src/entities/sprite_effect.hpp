#pragma once

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/drawable.hpp"
#include "engine/handle.hpp"
#include "engine/image.hpp"
#include "engine/task.hpp"
#include "movement/directions.hpp"

namespace quillmoor {

// A short animation of the pictures of one sheet under "Attacks/", played where its object
// stands and turned toward a direction: the shape the blow effect and the one-shot puff share.
// The pictures are drawn for a move to the left; Launch turns them by the direction, always from
// the rotation the object had when it was created, so turns never add up.
class SpriteEffect : public platform::Component {
 public:
  float secsPerFrame = 0.1f;  // seconds per picture

  // Creation: the pictures, the first one shown, and the rotation to start every turn from.
  void Awake() override;
  // Shows the effect turned toward dir (Right 180 degrees, Down 90, Up -90, Left and Idle not
  // at all) and plays its pictures once.
  void Launch(Directions dir);
  // secsPerFrame times the number of pictures, or times 5 when there are none.
  float GetDuration() const;
  int FrameCount() const { return static_cast<int>(sprites.size()); }
  // The turn a launch toward dir gives, in degrees counter-clockwise.
  static float TurnFor(Directions dir);

 protected:
  std::vector<platform::Sprite> sprites;  // the frames, in order
  int index = 0;                          // the next frame to show
  platform::Handle<platform::SpriteRenderer> spr;

  // Loads every picture of "Attacks/" + sheet and shows the first.
  void LoadSheet(const std::string& sheet);
  virtual std::string SheetName() const = 0;
  virtual void Finish() = 0;  // the last picture has been shown

 private:
  platform::Task Animate();
  float initialRotation = 0.0f;
};

}  // namespace quillmoor
