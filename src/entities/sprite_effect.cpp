#include "entities/sprite_effect.hpp"

#include "engine/object.hpp"
#include "engine/resources.hpp"

namespace quillmoor {

namespace {
constexpr const char* kAnimate = "Animate";
constexpr int kFramesWithoutSheet = 5;  // the length assumed when no picture was found
}  // namespace

void SpriteEffect::Awake() {
  LoadSheet(SheetName());
  initialRotation = object().transform.rotation;
}

void SpriteEffect::LoadSheet(const std::string& sheet) {
  sprites = platform::Resources::LoadAllSprites("Attacks/" + sheet);
  if (auto* renderer = object().GetComponent<platform::SpriteRenderer>()) {
    spr = object().HandleTo(renderer);
    if (!sprites.empty()) renderer->sprite = sprites.front();
  }
}

float SpriteEffect::TurnFor(Directions dir) {
  switch (dir) {
    case Directions::Right:
      return 180.0f;
    case Directions::Down:
      return 90.0f;
    case Directions::Up:
      return -90.0f;
    case Directions::Left:
    case Directions::Idle:
      break;
  }
  return 0.0f;
}

void SpriteEffect::Launch(Directions dir) {
  object().transform.rotation = initialRotation + TurnFor(dir);
  object().SetActive(true);
  // A launch while the previous one still plays starts it over, rather than running two
  // animations that would share one frame counter and end at twice the pace.
  StopTask(kAnimate);
  index = 0;
  StartTask(kAnimate, Animate());
}

float SpriteEffect::GetDuration() const {
  const int frames = sprites.empty() ? kFramesWithoutSheet : FrameCount();
  return secsPerFrame * static_cast<float>(frames);
}

platform::Task SpriteEffect::Animate() {
  for (;;) {
    // Until the first wait is over, the renderer keeps the picture it last had.
    co_await platform::WaitSeconds(secsPerFrame);
    if (index < FrameCount()) {
      if (platform::SpriteRenderer* renderer = spr.get()) {
        renderer->sprite = sprites[static_cast<std::size_t>(index)];
      }
    }
    ++index;
    if (index < FrameCount()) continue;
    index = 0;
    Finish();
    co_return;
  }
}

}  // namespace quillmoor
