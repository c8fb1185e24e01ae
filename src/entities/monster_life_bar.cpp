/*
 * Turns a monster's current life into a small framed bar above it. Start keeps a handle to the
 * Monster on the same object, and nothing else is stored: Shown works the share out from the
 * monster's life at each call. Place and Draw both rely on Shown for whether there is a bar and on
 * OnSurface for its rectangle, so the view test and the picture agree.
 */
#include "entities/monster_life_bar.hpp"

#include <algorithm>

#include "engine/camera.hpp"
#include "engine/object.hpp"
#include "engine/renderer.hpp"
#include "entities/monster.hpp"

namespace quillmoor {

using platform::Color;
using platform::Rect;

namespace {

constexpr Color kFrameColor{0.10f, 0.06f, 0.10f, 0.90f};
constexpr Color kEmptyColor{0.30f, 0.12f, 0.14f, 0.90f};

// Green while most of its life is left, then amber, then red.
Color FillColor(float share) {
  // Both limits are exclusive: a monster of life 3 hit for 1 keeps 0.67 and stays green, and at
  // 0.33 it is amber.
  if (share > 0.6f) return {0.40f, 0.85f, 0.30f, 1.0f};
  if (share > 0.3f) return {0.95f, 0.72f, 0.20f, 1.0f};
  return {0.92f, 0.22f, 0.18f, 1.0f};
}

}  // namespace

void MonsterLifeBar::Start() {
  if (auto* owner = object().GetComponent<Monster>()) monster_ = object().HandleTo(owner);
}

float MonsterLifeBar::Shown() const {
  const Monster* monster = monster_.get();
  if (!monster || monster->State() == MonsterState::Dead) return -1.0f;
  const float full = monster->InitialLife();
  // InitialLife is -1 until Monster::Start has run and can be 0 from a level file, so this test
  // also guards the division below.
  if (full <= 0.0f || monster->life >= full || monster->life <= 0.0f) return -1.0f;
  return std::clamp(monster->life / full, 0.0f, 1.0f);
}

Rect MonsterLifeBar::OnSurface(const platform::Camera& camera) const {
  const platform::Vec2 scale = object().WorldScale();
  const platform::Vec3 at = object().WorldPosition();
  const float w = (kWidth + 2 * kFrame) * scale.x, h = (kHeight + 2 * kFrame) * scale.y;
  // The rectangle hangs from its top edge, hence half the height is added to the bar's middle. At
  // scale 2 the bar is 1.625 by 0.375 world units.
  const platform::Vec3 topLeft{at.x - w / 2, at.y + kAboveMiddle * scale.y + h / 2, at.z};
  const platform::Vec3 screen = camera.WorldToScreen(topLeft);
  const float ppu = camera.PixelsPerUnit();
  return {screen.x, screen.y, w * ppu, h * ppu};
}

platform::DrawPlace MonsterLifeBar::Place(const platform::Camera& camera) const {
  // In front of the monster and of its speech bubble, which would hide the bar's end; left out
  // with the monster on a crowded cell.
  const auto* picture = object().GetComponent<platform::SpriteRenderer>();
  if (Shown() < 0.0f || (picture && picture->leftOut)) return {layer(), depth(), false};
  const Rect bar = OnSurface(camera);
  const platform::Vec2 surface = camera.DrawSurfaceSize();
  const bool inView =
      bar.x < surface.x && bar.y < surface.y && bar.x + bar.w > 0 && bar.y + bar.h > 0;
  return {layer(), depth() - 0.08f, inView};
}

void MonsterLifeBar::Draw(platform::Renderer& renderer, const platform::Camera& camera) const {
  const float share = Shown();
  if (share < 0.0f) return;
  const Rect bar = OnSurface(camera);
  renderer.FillRect(bar, kFrameColor);
  // The frame is taken as a share of the pixel size, 1/26 of the width and 1/6 of the height, so
  // it follows scale and zoom.
  const float frameX = bar.w * kFrame / (kWidth + 2 * kFrame);
  const float frameY = bar.h * kFrame / (kHeight + 2 * kFrame);
  const Rect inside{bar.x + frameX, bar.y + frameY, bar.w - 2 * frameX, bar.h - 2 * frameY};
  renderer.FillRect(inside, kEmptyColor);
  renderer.FillRect({inside.x, inside.y, inside.w * share, inside.h}, FillColor(share));
}

}  // namespace quillmoor
