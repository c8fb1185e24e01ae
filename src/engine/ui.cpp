/*
 * Lays out, draws and hit-tests a tree of interface elements in screen pixels, with y growing
 * downward. Canvas::Draw first arranges the tree for the screen's orientation, then runs the
 * layout components, then walks the tree parent before child, so later siblings land on top.
 * Rectangles are not stored: ScreenRect works its answer out from the parent's rectangle at each
 * call, so a changed anchor or scale shows at once. Pointer input walks the same tree from front
 * to back, and pressed_ carries the button hit by PointerDown over to PointerUp, which clicks it
 * if the release lands on it too.
 */
#include "engine/ui.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "engine/engine_context.hpp"
#include "engine/object.hpp"

namespace quillmoor::platform {
namespace {

// The canvas's scale times the object scales from `first` up to the canvas's object.
Vec2 ScaleFrom(const Object* first) {
  Vec2 scale{1.0f, 1.0f};
  for (const Object* o = first; o; o = o->parent()) {
    // The canvas ends the walk before its own object's scale is multiplied in. Scales of 0.5 and 2
    // under a canvas factor of 1.5 give 0.5 * 2 * 1.5 = 1.5.
    if (const auto* canvas = o->GetComponent<Canvas>()) {
      const float factor = canvas->ScaleFactor();
      return {scale.x * factor, scale.y * factor};
    }
    scale.x *= o->transform.scale.x;
    scale.y *= o->transform.scale.y;
  }
  // Without a canvas above, the product of the object scales stands alone; a null `first` gives 1.
  return scale;
}

// What an element's anchors refer to. Asking the parent's ScreenRect comes back here for the
// grandparent, and so on up. A parent without a RectTransform ends the climb with the whole
// screen, even if an object further up has a rectangle.
Rect ParentRect(const Object& object) {
  const Object* parent = object.parent();
  if (parent) {
    if (const auto* rect = parent->GetComponent<RectTransform>()) return rect->ScreenRect();
  }
  const Vec2 screen = object.context().ScreenSize();
  return {0, 0, screen.x, screen.y};
}

Rect Intersect(Rect a, Rect b) {
  const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const float right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not meet give a size of zero, never a negative one: spans 0..10 and 20..30
  // have left 20 and right 10, so the width is 0.
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// Draws the tree in order; `clip` is the mask of the elements above, if any, and `sink` how far
// down (screen pixels) a held button above has sunk what is inside it.
void DrawTree(const Object& object, Renderer& renderer, const std::optional<Rect>& clip,
              float sink) {
  if (!object.activeSelf() || object.destroying()) return;
  const auto* rect = object.GetComponent<RectTransform>();
  std::optional<Rect> inner = clip;
  if (rect) {
    Rect screen = rect->ScreenRect();
    // ScreenRect knows nothing of held buttons, so the shift from those above is added here, for
    // drawing alone; ButtonAt tests the unshifted rectangle.
    screen.y += sink;
    const float unit = rect->UnitScale(true).y;
    const auto* button = object.GetComponent<Button>();
    const bool sunk = button && button->held() && button->pressedSprite.valid();
    if (const auto* image = object.GetComponent<UiImage>()) {
      image->Draw(renderer, screen, unit, clip ? &*clip : nullptr,
                  sunk ? &button->pressedSprite : nullptr);
    }
    // Raised after the button's own image is drawn, so the picture stays put while its label and
    // children move down. A depth of 2 at a unit of 3 sinks them 6 pixels. `sink` is this call's
    // copy, so siblings are not moved.
    if (sunk) sink += button->pressedDepth * unit;
    if (const auto* label = object.GetComponent<Label>()) label->Draw(renderer, screen, unit);
    // The mask takes effect below, after this element's own image and label are drawn: it limits
    // the children. Nested masks narrow each other.
    if (object.GetComponent<RectMask>()) inner = clip ? Intersect(*clip, screen) : screen;
  }
  if (inner != clip) renderer.SetClip(&*inner);
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    DrawTree(*object.child(i), renderer, inner, sink);
  }
  // Puts back the clip of the level above, or the next sibling would be cut by this element's
  // mask.
  if (inner != clip) renderer.SetClip(clip ? &*clip : nullptr);
}

// The button drawn last (so on top) under the point, if it can be clicked.
Object* ButtonAt(Object& object, Vec2 point) {
  if (!object.activeSelf() || object.destroying()) return nullptr;
  const auto* rect = object.GetComponent<RectTransform>();
  // A point outside a mask cannot reach the children, since whatever they have there is not drawn.
  const bool masked =
      rect && object.GetComponent<RectMask>() && !rect->ScreenRect().Contains(point);
  // Children before the parent and the last child first, the reverse of DrawTree's order, so the
  // first hit is the topmost. A button that is not interactable does not stop the search: one
  // beneath it can still be hit.
  for (std::size_t i = object.childCount(); !masked && i-- > 0;) {
    if (Object* hit = ButtonAt(*object.child(i), point)) return hit;
  }
  const auto* button = object.GetComponent<Button>();
  if (button && rect && button->interactable && rect->ScreenRect().Contains(point)) return &object;
  return nullptr;
}

// Gathers label texts in drawing order, parent before children. Masks are not considered, so a
// label scrolled out of its mask is listed too.
void CollectTexts(const Object& object, std::vector<std::string>& texts) {
  if (!object.activeSelf() || object.destroying()) return;
  if (const auto* label = object.GetComponent<Label>(); label && label->enabled) {
    texts.push_back(label->text);
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) CollectTexts(*object.child(i), texts);
}

// Every layout component of the object for that pass, in the order they were added.
void LayOut(const Object& object, ElementLayout::Pass pass) {
  for (const auto& c : object.components()) {
    if (auto* layout = dynamic_cast<ElementLayout*>(c.get()); layout && layout->pass() == pass) {
      layout->LayOut();
    }
  }
}

void LayoutTree(Object& object) {
  if (!object.activeSelf() || object.destroying()) return;
  // A fitted element first: what is inside it is laid out in the units it gives them.
  LayOut(object, ElementLayout::Pass::BeforeChildren);
  for (std::size_t i = 0; i < object.childCount(); ++i) LayoutTree(*object.child(i));
  // A group last: its children have their own sizes by then.
  LayOut(object, ElementLayout::Pass::AfterChildren);
}

}  // namespace

bool Canvas::Portrait(Vec2 screen) {
  // A square screen counts as landscape.
  return screen.y > screen.x;
}

// The smaller ratio wins, so the whole reference area fits on the screen; in portrait its sides
// swap. If the reference were 400 by 200, a screen of 800 by 300 would give min(2, 1.5) = 1.5, and
// so would one of 300 by 800.
float Canvas::ScaleFor(Vec2 screen) {
  if (Portrait(screen)) return std::min(screen.x / kReferenceHeight, screen.y / kReferenceWidth);
  return std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight);
}

float Canvas::ScaleFactor() const {
  return ScaleFor(context().ScreenSize());
}

void Canvas::Arrange() {
  const bool portrait = Portrait(context().ScreenSize());
  // The orientation last applied is kept as 0 or 1, so the tree is walked when it flips and not at
  // each frame. An element added in between is not visited here; it arranges itself through
  // OrientationLayout::AddTo or Awake.
  if (arranged_ == static_cast<int>(portrait)) return;
  arranged_ = static_cast<int>(portrait);
  // Hidden windows too: they must be in place when they are shown.
  std::function<void(Object&)> visit = [&](Object& o) {
    if (o.destroying()) return;
    if (auto* layout = o.GetComponent<OrientationLayout>()) layout->Apply(portrait);
    for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
  };
  visit(object());
}

OrientationLayout& OrientationLayout::AddTo(Object& element, Arrangement arrangement) {
  auto& layout = element.AddComponent<OrientationLayout>();
  layout.arrange = std::move(arrangement);
  // Needed even if the component has already woken: Apply returns without noting an orientation
  // while `arrange` is empty, so this call still does the work.
  layout.Apply(ScreenPortrait(element));
  return layout;
}

void OrientationLayout::Awake() {
  Apply(ScreenPortrait(object()));
}

void OrientationLayout::Apply(bool portrait) {
  if (applied_ == static_cast<int>(portrait) || !arrange) return;
  // Noted before the callback runs, so a callback that leads back here with the same orientation
  // returns at once.
  applied_ = static_cast<int>(portrait);
  arrange(object(), portrait);
}

bool OrientationLayout::ScreenPortrait(const Object& object) {
  return Canvas::Portrait(object.context().ScreenSize());
}

Rect Canvas::ScreenRect() const {
  const Vec2 screen = context().ScreenSize();
  return {0, 0, screen.x, screen.y};
}

void Canvas::Draw(Renderer& renderer) {
  if (!object().activeInHierarchy()) return;
  // The order matters: arranging may move anchors and sizes that the layout components then read,
  // and drawing needs the result of both.
  Arrange();
  Ui::Layout(object());
  for (std::size_t i = 0; i < object().childCount(); ++i) {
    DrawTree(*object().child(i), renderer, std::nullopt, 0.0f);
  }
}

bool Canvas::PointerDown(Vec2 screen) {
  if (!object().activeInHierarchy()) return false;
  Arrange();
  // Lets go of a button still held from a press that had no release. It must come before pressed_
  // is replaced, because Hold reaches the button through it.
  Hold(false);
  Object* hit = ButtonAt(object(), screen);
  // A miss empties the handle, so the matching PointerUp makes no click.
  pressed_ = hit ? hit->handle() : Handle<Object>();
  Hold(true);
  return hit != nullptr;
}

bool Canvas::PointerUp(Vec2 screen) {
  // Before the reset below, or the button would stay drawn as held.
  Hold(false);
  Object* pressed = pressed_.get();
  // Emptied before Press, so that onClick runs with no press in progress.
  pressed_.reset();
  if (!pressed || !object().activeInHierarchy()) return false;
  if (ButtonAt(object(), screen) != pressed) return false;  // released elsewhere: no click
  if (auto* button = pressed->GetComponent<Button>()) button->Press();
  return true;
}

void Canvas::Hold(bool held) {
  if (Object* pressed = pressed_.get()) {
    if (auto* button = pressed->GetComponent<Button>()) button->held_ = held;
  }
}

// The anchors mark out a box in the parent, sizeDelta widens it, and the object's own scale grows
// the result about the pivot. With a parent 200 wide at x 0, both anchors and the pivot at 0.5,
// sizeDelta 40 and a unit scale of 2, the box is 0 wide at 100 and w is 80, from 60 to 140. An own
// scale of 1.5 makes it 120 wide, from 40 to 160, around the same pivot.
Rect RectTransform::ScreenRect() const {
  const Rect parent = ParentRect(object());
  // Without the object's own scale, which multiplies the size below and would otherwise count
  // twice. The offset from the anchors is not affected by it.
  const Vec2 scale = UnitScale(false);
  const float boxX = parent.x + anchorMin.x * parent.w;
  const float boxY = parent.y + anchorMin.y * parent.h;
  const float boxW = (anchorMax.x - anchorMin.x) * parent.w;
  const float boxH = (anchorMax.y - anchorMin.y) * parent.h;
  const Vec2 own = object().transform.scale;
  const float w = (boxW + sizeDelta.x * scale.x) * own.x;
  const float h = (boxH + sizeDelta.y * scale.y) * own.y;
  const float pivotX = boxX + pivot.x * boxW + anchoredPosition.x * scale.x;
  const float pivotY = boxY + pivot.y * boxH + anchoredPosition.y * scale.y;
  return {pivotX - pivot.x * w, pivotY - pivot.y * h, w, h};
}

// Pixels per unit: with `own`, for what is inside the element; without, for the element's own
// offset and size.
Vec2 RectTransform::UnitScale(bool own) const {
  return ScaleFrom(own ? &object() : object().parent());
}

Vec2 RectTransform::ScreenPosition() const {
  const Rect r = ScreenRect();
  return {r.x + pivot.x * r.w, r.y + pivot.y * r.h};
}

Vec2 RectTransform::ReferenceSize() const {
  const Rect r = ScreenRect();
  const Vec2 scale = UnitScale(false);
  // The object's own scale stays in the result: 120 pixels at a unit scale of 2 is 60, though
  // sizeDelta may be 40 with an own scale of 1.5. A zero scale gives 0 instead of a division by
  // zero.
  return {scale.x != 0.0f ? r.w / scale.x : 0.0f, scale.y != 0.0f ? r.h / scale.y : 0.0f};
}

void RectTransform::Place(Vec2 anchor, Vec2 pivotPoint, Vec2 position, Vec2 size) {
  // Both anchors on one point leave an empty box, so sizeDelta is the full size.
  anchorMin = anchorMax = anchor;
  pivot = pivotPoint;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0, 0};
  anchoredPosition = {left, top};
  // The box is already the whole parent, so the margins are taken off it. In a parent 200 wide at
  // scale 1, margins of 10 and 20 give a width of 170, from 10 to 180.
  sizeDelta = {-(left + right), -(top + bottom)};
}

Rect UiImage::Fitted(ImageFit fit, PixelRect picture, Rect screen) {
  // An empty picture leaves here too, ahead of the divisions by its size.
  if (fit == ImageFit::Stretch || picture.w <= 0 || picture.h <= 0) return screen;
  const float across = screen.w / static_cast<float>(picture.w);
  const float down = screen.h / static_cast<float>(picture.h);
  // A hair of slack, so that a picture that fits exactly keeps its whole scale.
  constexpr float kSlack = 1e-4f;
  float scale = 0.0f;
  // Whole multiples keep the picture's pixels even. A 32 by 32 picture in 100 by 70 has ratios
  // 3.125 and 2.1875: Cover rounds the larger up to 4, giving 128 by 128, and the other way rounds
  // the smaller down to 2, giving 64 by 64. Cover never goes below 1; the other shrinks by the
  // exact fraction when the picture is too big.
  if (fit == ImageFit::Cover) {
    scale = std::max(1.0f, std::ceil(std::max(across, down) - kSlack));
  } else {
    const float most = std::min(across, down);
    scale = most >= 1.0f ? std::floor(most + kSlack) : most;
  }
  const float w = static_cast<float>(picture.w) * scale, h = static_cast<float>(picture.h) * scale;
  return {std::round(screen.x + (screen.w - w) / 2), std::round(screen.y + (screen.h - h) / 2), w,
          h};
}

void UiImage::Draw(Renderer& renderer, Rect screen, float unitScale, const Rect* clip,
                   const Sprite* shown) const {
  if (!enabled) return;
  const Sprite& picture = shown && shown->valid() ? *shown : sprite;
  if (!picture.valid()) {
    // Without a picture the element is a plain rectangle of its colour.
    if (color.a > 0.0f) renderer.FillRect(screen, color);
    return;
  }
  if (border == PixelRect{}) {
    const Rect to = Fitted(fit, picture.rect, screen);
    // Cover can reach past the element, and rounding in Fitted can move an edge out by a fraction
    // of a pixel. The clip is changed just for those cases.
    const bool overflows = to.x < screen.x || to.y < screen.y ||
                           to.x + to.w > screen.x + screen.w || to.y + to.h > screen.y + screen.h;
    if (!overflows) {
      renderer.DrawSprite(picture, to, 0.0f, color, false);
      return;
    }
    const Rect limit = clip ? Intersect(*clip, screen) : screen;
    renderer.SetClip(&limit);
    renderer.DrawSprite(picture, to, 0.0f, color, false);
    renderer.SetClip(clip);
    return;
  }
  // Nine parts: columns and rows of the picture (kept border, stretched middle, kept border)
  // onto columns and rows of the rectangle. Borders wider than half the rectangle shrink.
  const float perPixel = borderScale * unitScale;
  // Offsets of the cuts within the picture: a width of 16 with borders 4 and 5 gives 0, 4, 11, 16.
  const auto cut = [](int whole, int first, int last) {
    return std::array<int, 4>{0, first, whole - last, whole};
  };
  // The edges between the parts fall on whole screen pixels, so that no part leaves a gap
  // beside the next or overlaps it.
  const auto place = [](float start, float whole, float first, float last) {
    // Both borders shrink by one factor when together they exceed the length: 8 and 12 in a length
    // of 10 shrink by 0.5 and give edges 0, 4, 4, 10, leaving no middle.
    const float shrink =
        first + last > whole && first + last > 0.0f ? whole / (first + last) : 1.0f;
    return std::array<float, 4>{std::round(start), std::round(start + first * shrink),
                                std::round(start + whole - last * shrink),
                                std::round(start + whole)};
  };
  const PixelRect& r = picture.rect;
  // In `border`, w and h are the right and bottom border widths, not a size.
  const auto sx = cut(r.w, border.x, border.w), sy = cut(r.h, border.y, border.h);
  const auto dx = place(screen.x, screen.w, static_cast<float>(border.x) * perPixel,
                        static_cast<float>(border.w) * perPixel);
  const auto dy = place(screen.y, screen.h, static_cast<float>(border.y) * perPixel,
                        static_cast<float>(border.h) * perPixel);
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t col = 0; col < 3; ++col) {
      Sprite part = picture;
      part.rect = {r.x + sx[col], r.y + sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      const Rect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      // A middle squeezed to nothing by the borders is skipped here.
      if (part.valid() && to.w > 0.0f && to.h > 0.0f) {
        renderer.DrawSprite(part, to, 0.0f, color, false);
      }
    }
  }
}

void Label::Draw(Renderer& renderer, Rect screen, float scale) const {
  if (!enabled || text.empty() || color.a <= 0.0f) return;
  if (shadow.a > 0.0f) {
    // The shadow's offset grows with the text and is at least one pixel: size 20 at scale 2 gives
    // 40 / 14, rounded to 3. It is drawn first so that the text covers it.
    const float offset = std::max(1.0f, std::round(fontSize * scale / 14.0f));
    renderer.DrawText(text, {screen.x + offset, screen.y + offset, screen.w, screen.h},
                      fontSize * scale, shadow, align);
  }
  renderer.DrawText(text, screen, fontSize * scale, color, align);
}

void Button::Press() {
  // Checked here as well as in ButtonAt, since a button got from FindButton may not be
  // interactable.
  if (interactable && onClick) onClick();
}

// Depth first in child order, so the first match wins among equal names. An object of that name
// without a Button does not end the search; its children are still looked at.
Button* Ui::FindButton(Object& root, const std::string& name) {
  if (!root.activeSelf() || root.destroying()) return nullptr;
  if (root.name() == name) {
    if (auto* button = root.GetComponent<Button>()) return button;
  }
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    if (auto* found = FindButton(*root.child(i), name)) return found;
  }
  return nullptr;
}

std::vector<std::string> Ui::VisibleTexts(const Object& root) {
  std::vector<std::string> texts;
  CollectTexts(root, texts);
  return texts;
}

void Ui::Layout(Object& root) {
  LayoutTree(root);
}

}  // namespace quillmoor::platform
