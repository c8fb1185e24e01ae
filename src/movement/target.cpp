/*
 * Restarts the marker from its first picture on every Show, then leaves a timed task to change the
 * pictures until Hide stops it. The index member carries the current step from Show into that
 * task.
 */
#include "movement/target.hpp"

#include "engine/object.hpp"

namespace quillmoor {

void Target::Awake() {
  sp = object().GetComponent<platform::SpriteRenderer>();
}

void Target::ShowPicture(const platform::Sprite& picture) {
  // Without a renderer the picture stays as it is, though index still advances.
  if (sp) sp->sprite = picture;
}

void Target::Show(platform::Vec3 pos) {
  object().SetActive(true);
  ShowPicture(img01);
  index = 1;
  const platform::Vec3 own = object().WorldPosition();
  object().SetWorldPosition({pos.x, pos.y, own.z});
  // Ends the loop of an earlier Show, so that only one advances index.
  StopTask("Pictures");
  StartTask("Pictures", Pictures());
}

void Target::Hide() {
  StopTask("Pictures");
  object().SetActive(false);
}

platform::Task Target::Pictures() {
  for (;;) {
    co_await platform::WaitSeconds(SecsPerFrame);
    // 1 -> 2 -> 3 -> 4, then 3 and 4 in turn.
    switch (index) {
      case 1:
        ShowPicture(img02);
        index = 2;
        break;
      case 2:
        ShowPicture(img03);
        index = 3;
        break;
      case 3:
        ShowPicture(img04);
        index = 4;
        break;
      default:
        ShowPicture(img03);
        index = 3;
        break;
    }
  }
}

}  // namespace quillmoor
