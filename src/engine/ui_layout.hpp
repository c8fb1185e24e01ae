#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/math.hpp"
#include "engine/component.hpp"
#include "engine/ui.hpp"

namespace quillmoor::platform {

class Object;

// Components that place interface elements for the code that fills them: a row or column of
// entries, a window scaled to the screen, a list or a surface dragged by the finger. They act
// when the canvas lays out its tree (before each drawing) or when `Ui::Layout` is called.

// Places its element's shown children one after the other, from the start of the element:
// left to right, or top to bottom. Each child keeps its own size (its sizeDelta, times its
// object scale); on the other axis it stands `padding` in from the element's start edge, or is
// stretched across the element with `stretchAcross`.
class LayoutGroup : public ComponentOf<LayoutGroup, ElementLayout> {
 public:
  enum class Axis { Horizontal, Vertical };
  Pass pass() const override { return Pass::AfterChildren; }
  void LayOut() override { Arrange(); }

  Axis axis = Axis::Vertical;
  float spacing = 0.0f;        // units between two children
  float padding = 0.0f;        // units around the children
  bool stretchAcross = false;  // children span the element across the axis, less the padding
  bool fitContent = false;     // the element's size follows its children's, on both axes
  float scroll = 0.0f;         // units the children are moved back along the axis, by dragging
  bool listed = false;         // the scripted run's dump lists its entries by name

  void Arrange();                // places the children; keeps `scroll` within the content
  float ContentLength() const;   // units the children take along the axis, padding included
  float ContentBreadth() const;  // units the widest child takes across the axis, padding included
  float ViewLength() const;      // units the element itself spans along the axis
  float MaxScroll() const;       // how far the content can be scrolled: 0 when it fits
};

// Stacks the labels among its element's children, from child `firstChild` on, down a column:
// each as tall as its text's lines at the column's width, `spacing` apart, the first `top`
// units below the element's top, all `left` and `right` units in from its sides. The element
// grows to hold them and `bottom` units below the last, to no less than `minimumHeight`, so
// that a long text pushes what follows it down a list instead of running over it; in a taller
// element the column stands in the middle of the room. Its other children keep their places.
// A list (LayoutGroup) arranges such an entry once it has given it its width, before it places
// the next.
class TextColumn : public ComponentOf<TextColumn, ElementLayout> {
 public:
  Pass pass() const override { return Pass::AfterChildren; }
  void LayOut() override { Arrange(); }

  std::size_t firstChild = 0;
  float top = 0.0f, left = 0.0f, right = 0.0f, bottom = 0.0f, spacing = 0.0f;
  float minimumHeight = 0.0f;

  void Arrange();
};

// Scales its element so that a window laid out for at least `minimumSize` units fits inside its
// parent less `margin` on every side, and grows the element along the roomier axis to fill the
// space, up to `maximumSize`. The element is centred in its parent. This is the one layout rule of
// the game's windows: they are designed once, in units, and the same design serves a phone held
// upright (bound by its width) and any screen held sideways (bound by its height). A window that
// would cover `clearCorner` (reference pixels at the parent's top left, where a button stands
// over every window) is fitted with that much margin above and below it, or left and right of
// it, whichever lets it be larger; either way it stays centred.
class ScaleToFit : public ComponentOf<ScaleToFit, ElementLayout> {
 public:
  Pass pass() const override { return Pass::BeforeChildren; }
  void LayOut() override { Fit(); }
  Vec2 minimumSize{680.0f, 680.0f};    // units the design needs
  Vec2 maximumSize{1000.0f, 1600.0f};  // units beyond which it does not grow
  float margin = 8.0f;                 // reference pixels kept free around it
  float maximumScale = 4.0f;           // a very large screen does not blow it up further
  Vec2 clearCorner;                    // reference pixels it keeps out of; none when zero

  void Fit();  // sets the element's object scale, size and place
};

// Lets a finger or the mouse drag what lies inside its element: the scroll of its own
// LayoutGroup along that group's axis when it has one, otherwise the anchored position of its
// first child, a surface placed by its top left corner. A drag begins with a press inside the
// element and follows it until it is released; the dragged content stays over the element.
// Along an axis where the surface is no larger than the element it stands in the element's
// middle, wherever its anchored position puts it, and a drag does not move it that way: the
// view pins it there through the surface's pivot as it lays out.
class ScrollView : public ComponentOf<ScrollView, ElementLayout> {
 public:
  Pass pass() const override { return Pass::AfterChildren; }
  void LayOut() override { Pin(); }

  bool horizontal = true;  // the surface may move sideways (a group follows its own axis)
  bool vertical = true;    // the surface may move up and down

  void FixedUpdate() override;
  // It moves only with a finger or the mouse, whose events wake frames by themselves.
  bool AtRest() const override { return true; }
  // Moves the content by `delta` screen pixels, as a drag would, and keeps it over the element.
  void DragBy(Vec2 delta);
  bool dragging() const { return pointer_ != kNone; }

 private:
  void Pin();  // a surface no larger than the element to its middle, a larger one to its corner
  static constexpr int kNone = -2;
  static constexpr int kMouse = -1;
  int pointer_ = kNone;  // the finger being followed, kMouse, or kNone
  Vec2 last_;            // where it was at the previous step, screen pixels
};

// The size in pixels a text takes as the screen draws it (MeasureText), remembered: the
// interface lays out the same few texts at every frame, and laying one out is slow.
Vec2 MeasuredText(std::string_view utf8, float pixelSize, float wrapWidth);

// The entries of the shown lists under `root` (groups with `listed` set): each list's object
// name with the names of its shown children, in tree order.
std::vector<std::pair<std::string, std::vector<std::string>>> VisibleLists(const Object& root);

}  // namespace quillmoor::platform
