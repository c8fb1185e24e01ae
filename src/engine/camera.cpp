/*
 * Converts between world units and screen pixels for one camera and moves that camera after its
 * target. The zoom is built in layers: a fit to the framed rectangle or the orthographic size,
 * raised to the minimum zoom, then multiplied by the draw scale for drawing. Goals and world
 * extents use the zoom before the draw scale, so they stay the same while the world is drawn
 * enlarged. Frame records the home position that FixedUpdate needs before it moves anything.
 */
#include "engine/camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine_context.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace quillmoor::platform {

void Camera::Awake() {
  if (!context().mainCamera()) context().SetMainCamera(this);
}

void Camera::OnDestroy() {
  // Only the main camera clears the pointer, so destroying a second camera leaves the main one in
  // place.
  if (context().mainCamera() == this) context().SetMainCamera(nullptr);
}

Vec2 Camera::ScreenSize() const {
  return context().ScreenSize();
}

float Camera::RightInsetPixels() const {
  const Vec2 screen = ScreenSize();
  if (rightInsetReference <= 0.0f || Canvas::Portrait(screen)) return 0.0f;
  // The strip is capped at half the width, so the view never shrinks to nothing on a small screen.
  return std::min(rightInsetReference * Canvas::ScaleFor(screen), screen.x * 0.5f);
}

float Camera::BottomInsetPixels() const {
  const Vec2 screen = ScreenSize();
  if (bottomInsetReference <= 0.0f || !Canvas::Portrait(screen)) return 0.0f;
  return std::min(bottomInsetReference * Canvas::ScaleFor(screen), screen.y * 0.5f);
}

Vec2 Camera::ViewSize() const {
  const Vec2 screen = ScreenSize();
  return {screen.x - RightInsetPixels(), screen.y - BottomInsetPixels()};
}

Vec2 Camera::FitCentre() const {
  // A fixed home keeps the fitted zoom constant while the camera glides; measured from the moving
  // camera, the half extents below would change with every step.
  if (home_) return *home_;
  const Vec3 c = object().WorldPosition();
  return {c.x, c.y};
}

float Camera::FittedPixelsPerUnit() const {
  const Vec2 view = ViewSize();
  if (fitWorldRect && fitWorldRect->w > 0.0f && fitWorldRect->h > 0.0f) {
    // The rectangle need not be centred on the camera: fit its farther side on each axis.
    const Vec2 c = FitCentre();
    const Rect& r = *fitWorldRect;
    // With the centre at x 2 and a rectangle from 0 to 10, the farther side is 8 away, so 16 units
    // must fit: a view 800 pixels wide allows 50 pixels per unit.
    const float halfWidth = std::max(c.x - r.x, r.x + r.w - c.x);
    const float halfHeight = std::max(c.y - r.y, r.y + r.h - c.y);
    if (halfWidth > 0.0f && halfHeight > 0.0f) {
      return std::min(view.x / (2.0f * halfWidth), view.y / (2.0f * halfHeight));
    }
  }
  const float size = orthographicSize > 0.0f ? orthographicSize : 1.0f;
  return view.y / (2.0f * size);
}

float Camera::MinScreenPixelsPerUnit() const {
  const Vec2 screen = ScreenSize(), window = context().WindowSize();
  // A screen 1200 pixels wide in a window of 400 points gives 3, so a minimum of 20 becomes 60
  // pixels per unit. An empty size counts as one pixel per point.
  const float pixelsPerPoint = window.x > 0.0f && screen.x > 0.0f ? screen.x / window.x : 1.0f;
  return minPixelsPerUnit * pixelsPerPoint;
}

float Camera::BasePixelsPerUnit() const {
  return std::max(FittedPixelsPerUnit(), MinScreenPixelsPerUnit());
}

float Camera::PixelsPerUnit() const {
  return BasePixelsPerUnit() * drawScale_;
}

float Camera::Prescale() const {
  if (!(artPixelsPerUnit > 0.0f)) return 1.0f;
  const float ppu = BasePixelsPerUnit();
  if (!(ppu > 0.0f)) return 1.0f;
  // The next whole number of screen pixels per art pixel; a zoom a hair above a whole number
  // counts as that number.
  const float whole = std::max(1.0f, std::ceil(ppu / artPixelsPerUnit - 1e-3f));
  // At 40 pixels per unit and art of 16, the ratio 2.5 rises to 3, and the world is drawn 48 / 40
  // = 1.2 times larger.
  const float scale = whole * artPixelsPerUnit / ppu;
  return scale > 1.0f + 1e-3f ? scale : 1.0f;
}

Vec2 Camera::DrawSurfaceSize() const {
  const Vec2 screen = ScreenSize();
  return {screen.x * drawScale_, screen.y * drawScale_};
}

bool Camera::zoomedIn() const {
  return MinScreenPixelsPerUnit() > FittedPixelsPerUnit();
}

void Camera::Frame(Rect rect) {
  fitWorldRect = rect;
  const Vec3 c = object().WorldPosition();
  home_ = Vec2{c.x, c.y};
}

Vec2 Camera::FollowGoal() const {
  const Vec2 home = FitCentre();
  const Object* target = follow.get();
  if (!fitWorldRect || !target || !zoomedIn()) return home;
  const float ppu = BasePixelsPerUnit();
  const Vec2 view{ViewSize().x / ppu, ViewSize().y / ppu};
  const Vec3 seen = target->WorldPosition();
  const Rect& r = *fitWorldRect;
  // On an axis where the whole rectangle shows the framing stays; on the other the view runs
  // over the target but never past the rectangle's edge.
  auto axis = [](float homeAt, float at, float low, float extent, float viewExtent) {
    // This test also keeps the clamp's lower bound from passing its upper one. For a rectangle
    // from 0 to 20 and a view of 8, the centre may run from 4 to 16, so a target at 18 gives 16.
    if (viewExtent >= extent) return homeAt;
    return std::clamp(at, low + viewExtent * 0.5f, low + extent - viewExtent * 0.5f);
  };
  return {axis(home.x, seen.x, r.x, r.w, view.x), axis(home.y, seen.y, r.y, r.h, view.y)};
}

void Camera::SnapToGoal() {
  const Vec2 goal = FollowGoal();
  const Vec3 c = object().WorldPosition();
  object().SetWorldPosition({goal.x, goal.y, c.z});
}

void Camera::FixedUpdate() {
  if (!home_ || !follow) return;
  const Vec2 goal = FollowGoal();
  const Vec3 c = object().WorldPosition();
  const float gap = std::hypot(goal.x - c.x, goal.y - c.y);
  if (gap == 0.0f) return;
  // The share depends on the step length, not on the gap: 0.02 s against 0.2 s closes about 9.5 %
  // of what is left in each step.
  const float share = followSeconds > 0.0f
                          ? 1.0f - std::exp(-EngineContext::kFixedDeltaTime / followSeconds)
                          : 1.0f;
  // The last hundredth of a unit is closed at once: the view comes to rest, and the still
  // tiles behind it can be drawn from the cache again.
  if (gap * (1.0f - share) < 0.01f) {
    object().SetWorldPosition({goal.x, goal.y, c.z});
    return;
  }
  object().SetWorldPosition({c.x + (goal.x - c.x) * share, c.y + (goal.y - c.y) * share, c.z});
}

bool Camera::AtRest() const {
  if (!home_ || !follow) return true;
  const Vec2 goal = FollowGoal();
  const Vec3 c = object().WorldPosition();
  // Exact equality can be asked for because FixedUpdate ends its glide by setting the goal itself.
  return goal.x == c.x && goal.y == c.y;
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
  const Vec2 s = ViewSize();
  const Vec3 centre = object().WorldPosition();
  const float ppu = BasePixelsPerUnit();
  // The draw scale is undone first, then the point is measured from the view's centre with y
  // flipped. In a view of 800 x 600 at 50 pixels per unit, (500, 200) lies 2 units right of the
  // camera and 2 above.
  const Vec2 at{screen.x / drawScale_, screen.y / drawScale_};
  return {centre.x + (at.x - s.x * 0.5f) / ppu, centre.y - (at.y - s.y * 0.5f) / ppu, centre.z};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  const Vec2 s = ViewSize();
  const Vec3 centre = object().WorldPosition();
  const float ppu = BasePixelsPerUnit();
  return {(s.x * 0.5f + (world.x - centre.x) * ppu) * drawScale_,
          (s.y * 0.5f - (world.y - centre.y) * ppu) * drawScale_, world.z - centre.z};
}

Rect Camera::VisibleWorldRect() const {
  // The whole screen, the strips under the interface included: they are drawn too.
  const Vec2 screen = ScreenSize();
  const Vec2 view = ViewSize();
  const float ppu = BasePixelsPerUnit();
  const Vec3 centre = object().WorldPosition();
  // The covered strips lie on the right and at the bottom, so view and screen share their top left
  // corner.
  const float left = centre.x - view.x * 0.5f / ppu;
  const float top = centre.y + view.y * 0.5f / ppu;
  const float h = screen.y / ppu;
  return {left, top - h, screen.x / ppu, h};
}

}  // namespace quillmoor::platform
