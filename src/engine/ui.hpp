#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/math.hpp"
#include "engine/component.hpp"
#include "engine/image.hpp"
#include "engine/renderer.hpp"

namespace quillmoor::platform {

// Interface elements live under an object with a Canvas. They are laid out in reference pixels
// (a 1280x720 screen) with the origin at the top left and y going down; the canvas scales them to
// the real screen so that the interface keeps its proportions at any window size. An element's
// object scale (`transform.scale`) scales it about its pivot, with everything inside it: its
// children's sizes and positions, and their text, are in the scaled units.

// The root of an interface: fills the screen, draws its tree over the world in tree order.
// A screen held upright counts its reference pixels the other way round (720 across, 1280 down),
// so that a phone's narrow side gives the interface the same scale in both orientations.
class Canvas : public ComponentOf<Canvas> {
 public:
  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;
  static bool Portrait(Vec2 screen);   // taller than wide
  static float ScaleFor(Vec2 screen);  // screen pixels per reference pixel on that screen
  float ScaleFactor() const;           // screen pixels per reference pixel
  // Brings every OrientationLayout under the canvas to the screen's orientation, when it turned.
  // The engine calls it at the start of each frame and before drawing.
  void Arrange();
  Rect ScreenRect() const;        // the whole screen
  void Draw(Renderer& renderer);  // arranges and lays out the tree, then draws it
  // A pointer went down or up at a screen point; a press and release on one button clicks it.
  // True when the point fell on an interactable button.
  bool PointerDown(Vec2 screen);
  bool PointerUp(Vec2 screen);

 private:
  void Hold(bool held);  // marks the button pressed on the canvas as held or let go
  Handle<Object> pressed_;
  int arranged_ = -1;  // the orientation last arranged for: 0 landscape, 1 portrait
};

// Places its element for a screen held sideways or upright: `arrange` is called as the element
// wakes and again whenever the screen turns.
class OrientationLayout : public ComponentOf<OrientationLayout> {
 public:
  using Arrangement = std::function<void(Object& element, bool portrait)>;
  Arrangement arrange;
  // Gives `element` its arrangement and places it for the screen at once.
  static OrientationLayout& AddTo(Object& element, Arrangement arrangement);
  void Awake() override;
  void Apply(bool portrait);  // arranges the element when it was last arranged the other way
  static bool ScreenPortrait(const Object& object);  // the orientation of its engine's screen

 private:
  int applied_ = -1;
};

// The element's rectangle, anchored in its parent's rectangle.
class RectTransform : public ComponentOf<RectTransform> {
 public:
  Vec2 anchorMin{0.5f,
                 0.5f};  // lower corner of the anchor box, 0..1 of the parent (x right, y down)
  Vec2 anchorMax{0.5f, 0.5f};      // upper corner of the anchor box
  Vec2 pivot{0.5f, 0.5f};          // the point of the rectangle placed at the anchored position
  Vec2 anchoredPosition;           // reference pixels from the anchor point to the pivot
  Vec2 sizeDelta{100.0f, 100.0f};  // reference pixels added to the anchor box's size

  Rect ScreenRect() const;      // on screen, in pixels
  Vec2 ScreenPosition() const;  // the pivot on screen, in pixels
  Vec2 ReferenceSize() const;   // width and height in the units of its parent's children
  // Screen pixels per unit of this element's children (with `own`) or of the element itself:
  // the canvas's scale times the object scales on the way up.
  Vec2 UnitScale(bool own) const;

  // Sets a fixed-size rectangle anchored at one point of the parent.
  void Place(Vec2 anchor, Vec2 pivotPoint, Vec2 position, Vec2 size);
  // Stretches over the parent with margins (left, top, right, bottom) in reference pixels.
  void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
};

// How a picture without a border fills its rectangle.
enum class ImageFit {
  Stretch,  // to the rectangle's width and height
  // Keeping its shape and scaled by a whole number of screen pixels per picture pixel, so pixel
  // art stays even, centred: `Cover` fills the whole rectangle (the smallest whole scale that
  // does; what overflows is cut off), `Contain` shows the whole picture (the largest whole
  // scale that fits, or the exact fit when even one screen pixel per picture pixel is too large).
  Cover,
  Contain,
};

// A picture or a plain coloured rectangle. A picture with a border is drawn in nine parts: its
// corners keep their size, its edges and middle stretch, so one small frame fits any rectangle.
class UiImage : public ComponentOf<UiImage> {
 public:
  Sprite sprite;  // when invalid, the rectangle is filled with `color`
  Color color = Color::White();
  bool enabled = true;
  PixelRect border;          // picture pixels kept at the left (x), top (y), right (w), bottom (h)
  float borderScale = 1.0f;  // units of the element per picture pixel of the border
  ImageFit fit = ImageFit::Stretch;
  // `clip` is the limit already set on the renderer (null for none), which a covering picture
  // narrows to its rectangle and gives back. `shown`, when valid, is drawn in place of `sprite`.
  void Draw(Renderer& renderer, Rect screen, float unitScale = 1.0f, const Rect* clip = nullptr,
            const Sprite* shown = nullptr) const;
  // Where a fitted picture lands on a screen rectangle: whole screen pixels, centred.
  static Rect Fitted(ImageFit fit, PixelRect picture, Rect screen);
};

// Clips what its element's children draw to the element's rectangle; taps outside it do not
// reach them either.
class RectMask : public ComponentOf<RectMask> {};

// A text label. A label whose colour is wholly transparent keeps its text (the scripts' dump
// lists it) but draws nothing: a picture shows it instead.
class Label : public ComponentOf<Label> {
 public:
  std::string text;
  float fontSize = 32.0f;  // reference pixels
  Color color = Color::White();
  TextAlign align = TextAlign::Center;
  bool enabled = true;
  // When not wholly transparent, the text is drawn first in this colour a little down and to
  // the right, so that it reads over a picture as light as itself.
  Color shadow{0.0f, 0.0f, 0.0f, 0.0f};
  void Draw(Renderer& renderer, Rect screen, float scale) const;
};

// A button: its object's name is the name a script presses it by.
class Button : public ComponentOf<Button> {
 public:
  std::function<void()> onClick;  // what a click calls; a copy of a template calls the same
  bool interactable = true;
  // When valid, drawn in place of its picture while a finger holds it; what is inside the button
  // (its caption) then sinks `pressedDepth` units with the picture's face.
  Sprite pressedSprite;
  float pressedDepth = 0.0f;
  void Press();                        // what a click does: calls onClick when interactable
  bool held() const { return held_; }  // pressed on its canvas and not yet released

 private:
  friend class Canvas;
  bool held_ = false;
};

// A layout component (ui_layout.hpp): it places its element, or the element's children, when
// the canvas lays out its tree. On each object those of the pass before the children act first
// (a window scaled to the screen gives its children the units they are laid out in), then the
// children are laid out, then those of the pass after them (a row or column needs their sizes),
// each pass in the order the components were added.
class ElementLayout : public Component {
 public:
  enum class Pass { BeforeChildren, AfterChildren };
  virtual Pass pass() const = 0;
  virtual void LayOut() = 0;
};

// Finds the interface elements of the active scene.
class Ui {
 public:
  // The first button of that object name that is active in the hierarchy; null if none.
  static Button* FindButton(Object& root, const std::string& name);
  // The texts of every shown label under root, in tree order.
  static std::vector<std::string> VisibleTexts(const Object& root);
  // Applies the layout components (ScaleToFit, then LayoutGroup from the innermost out) under
  // root at once. The canvas does it before drawing; code that reads places it just set calls it.
  static void Layout(Object& root);
};

}  // namespace quillmoor::platform
