#pragma once

#include <optional>

#include "base/math.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"

namespace quillmoor::platform {

class Object;

// An orthographic camera: its object's position is the world point at the centre of the view
// (the screen less the strip the interface covers). Screen points are in pixels with the origin at
// the top left, y going down.
class Camera : public ComponentOf<Camera> {
 public:
  float orthographicSize = 5.0f;  // half the visible height, in world units
  // When set, the zoom follows the screen so that this world rectangle is wholly in view around
  // its framing centre at any window size and aspect, and orthographicSize is not used.
  std::optional<Rect> fitWorldRect;
  Color background = Color::Black();
  // Reference pixels (as the interface counts them) that the interface covers: along the right
  // edge on a screen held sideways, along the bottom edge on one held upright. The view centres
  // on, and fits into, the rest of the screen.
  float rightInsetReference = 0.0f;
  float bottomInsetReference = 0.0f;
  // The closest the fitted zoom may stand back, in the window's points per world unit (a page's
  // CSS pixels: on a screen of three pixels a point, three times as many screen pixels): on a
  // screen too small for the whole rectangle the camera zooms in to this and keeps `follow` in
  // view, inside the rectangle. A finger is as wide on any screen. 0 lets the fit decide alone.
  float minPixelsPerUnit = 0.0f;
  Handle<Object> follow;  // what a zoomed-in view keeps in sight
  // Picture pixels per world unit of the art on show; when set, the world is drawn enlarged to
  // a whole multiple of it and then shrunk smoothly to the zoom (Prescale). 0: drawn as it is.
  float artPixelsPerUnit = 0.0f;
  float followSeconds = 0.2f;  // how quickly it catches up: the time to close 63 % of the gap

  void Awake() override;  // the first camera of the scene becomes the main camera
  void OnDestroy() override;
  void FixedUpdate() override;   // glides toward where `follow` should be seen
  bool AtRest() const override;  // standing where it should be seen from

  // Frames `rect` around the camera's present position, which stays the home of the view.
  void Frame(Rect rect);
  // Where the camera should stand now: home on every axis the fitted rectangle fits, else
  // over `follow`, held so that the view stays inside the rectangle.
  Vec2 FollowGoal() const;
  void SnapToGoal();  // stands there at once

  Vec3 ScreenToWorld(Vec3 screen) const;  // z of the result is the camera's z
  Vec3 WorldToScreen(Vec3 world) const;   // z of the result is the depth from the camera
  float PixelsPerUnit() const;            // screen pixels per world unit
  Rect VisibleWorldRect() const;          // the world rectangle on screen (x, y lower left)
  float RightInsetPixels() const;         // the covered strip on the right, in screen pixels
  float BottomInsetPixels() const;        // the covered strip at the bottom, in screen pixels
  Vec2 ViewSize() const;                  // pixels of the screen the level is framed in
  bool zoomedIn() const;                  // the fitted rectangle does not wholly show
  // How much larger than the screen the world is drawn, so that each art pixel takes a whole
  // number of pixels: 1 when the zoom already gives whole pixels (or no art size is set).
  float Prescale() const;
  // While the engine draws the world enlarged: screen points, sizes and the pixels per unit
  // that the drawables read are those of the enlarged surface.
  void SetDrawScale(float scale) { drawScale_ = scale; }
  Vec2 DrawSurfaceSize() const;  // pixels of what the world is drawn on

 private:
  Vec2 ScreenSize() const;
  float FittedPixelsPerUnit() const;
  Vec2 FitCentre() const;

  float BasePixelsPerUnit() const;       // on the screen itself
  float MinScreenPixelsPerUnit() const;  // minPixelsPerUnit in the screen's pixels
  std::optional<Vec2> home_;             // where Frame found the camera
  float drawScale_ = 1.0f;
};

}  // namespace quillmoor::platform
