/*
 * Works out screen rectangles for a tree of objects, draws them and finds the button under a
 * pointer. No rectangle is stored: each is computed from its parent's on request, so a change to a
 * parent shows at once in its children. Canvas drives the rest, first rearranging layouts if the
 * screen has turned, then walking the tree forwards to draw and backwards to hit-test. A click
 * needs PointerDown and then PointerUp to find the same button.
 */
#include "platform/ui.hpp"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/engine.hpp"
#include "platform/object.hpp"

namespace quillmoor::platform {
namespace {

const Canvas* CanvasOf(const Object& object) {
  for (const Object* o = &object; o; o = o->parent()) {
    if (const auto* canvas = o->GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

// Without a canvas above it, an object's sizes count as plain screen pixels.
float ScaleOf(const Object& object) {
  const Canvas* canvas = CanvasOf(object);
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

// Asks the direct parent only: if that has no RectTransform, the whole screen is used, even when
// an object further up has one.
Rect ParentRect(const Object& object) {
  const Object* parent = object.parent();
  if (parent) {
    if (const auto* rect = parent->GetComponent<RectTransform>()) return rect->ScreenRect();
  }
  const Vec2 screen = object.engine().ScreenSize();
  return {0, 0, screen.x, screen.y};
}

// Parents are drawn before children and images before labels, so later siblings end on top. An
// inactive object hides its whole branch, but one without a RectTransform still has its children
// drawn.
void DrawTree(const Object& object, Renderer& renderer, float scale) {
  if (!object.activeSelf() || object.destroying()) return;
  if (const auto* rect = object.GetComponent<RectTransform>()) {
    const Rect screen = rect->ScreenRect();
    if (const auto* image = object.GetComponent<UiImage>()) image->Draw(renderer, screen);
    if (const auto* label = object.GetComponent<Label>()) label->Draw(renderer, screen, scale);
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) DrawTree(*object.child(i), renderer, scale);
}

// The button drawn last (so on top) under the point, if it can be clicked.
Object* ButtonAt(Object& object, Vec2 point) {
  if (!object.activeSelf() || object.destroying()) return nullptr;
  // Last child first and children before their parent, the reverse of DrawTree, so the topmost
  // button wins. The index is unsigned, hence the test before the decrement.
  for (std::size_t i = object.childCount(); i-- > 0;) {
    if (Object* hit = ButtonAt(*object.child(i), point)) return hit;
  }
  const auto* button = object.GetComponent<Button>();
  const auto* rect = object.GetComponent<RectTransform>();
  // A button that is not interactable does not block the point; the search goes on to those
  // beneath it.
  if (button && rect && button->interactable && rect->ScreenRect().Contains(point)) return &object;
  return nullptr;
}

void CollectTexts(const Object& object, std::vector<std::string>& texts) {
  if (!object.activeSelf() || object.destroying()) return;
  if (const auto* label = object.GetComponent<Label>(); label && label->enabled) {
    texts.push_back(label->text);
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) CollectTexts(*object.child(i), texts);
}

}  // namespace

bool Canvas::Portrait(Vec2 screen) {
  return screen.y > screen.x;
}

// The reference sides swap in portrait, and the smaller ratio wins so that the whole reference
// area fits: a landscape screen 2 times as wide and 1.5 times as high gives 1.5.
float Canvas::ScaleFor(Vec2 screen) {
  if (Portrait(screen)) return std::min(screen.x / kReferenceHeight, screen.y / kReferenceWidth);
  return std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight);
}

float Canvas::ScaleFactor() const {
  return ScaleFor(engine().ScreenSize());
}

void Canvas::Arrange() {
  const bool portrait = Portrait(engine().ScreenSize());
  // The tree is walked only when the orientation changes, so a layout added in between must apply
  // itself, as AddTo and Awake do.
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
  layout.Apply(ScreenPortrait(element));
  return layout;
}

void OrientationLayout::Awake() {
  Apply(ScreenPortrait(object()));
}

void OrientationLayout::Apply(bool portrait) {
  // Without an arrangement nothing is recorded, so an Apply made before arrange is set does not
  // block the one in AddTo.
  if (applied_ == static_cast<int>(portrait) || !arrange) return;
  applied_ = static_cast<int>(portrait);
  arrange(object(), portrait);
}

bool OrientationLayout::ScreenPortrait(const Object& object) {
  return Canvas::Portrait(object.engine().ScreenSize());
}

Rect Canvas::ScreenRect() const {
  const Vec2 screen = engine().ScreenSize();
  return {0, 0, screen.x, screen.y};
}

void Canvas::Draw(Renderer& renderer) {
  if (!object().activeInHierarchy()) return;
  Arrange();
  const float scale = ScaleFactor();
  for (std::size_t i = 0; i < object().childCount(); ++i) {
    DrawTree(*object().child(i), renderer, scale);
  }
}

bool Canvas::PointerDown(Vec2 screen) {
  if (!object().activeInHierarchy()) return false;
  // A press may come after the screen turned but before the next Draw, so the buttons must be in
  // place first.
  Arrange();
  Object* hit = ButtonAt(object(), screen);
  // A miss also clears the button of an earlier press.
  pressed_ = hit ? hit->handle() : Handle<Object>();
  return hit != nullptr;
}

bool Canvas::PointerUp(Vec2 screen) {
  Object* pressed = pressed_.get();
  // Cleared before the checks, so one press gives at most one click, wherever it is released.
  pressed_.reset();
  if (!pressed || !object().activeInHierarchy()) return false;
  if (ButtonAt(object(), screen) != pressed) return false;  // released elsewhere: no click
  if (auto* button = pressed->GetComponent<Button>()) button->Press();
  return true;
}

// Anchors are fractions of the parent; sizeDelta and anchoredPosition are reference units,
// multiplied by the scale. For a parent 800 wide at x 0, anchors and pivot 0.5, sizeDelta 200,
// position 10 and scale 2, the width is 400, the pivot lies at 400 + 20 = 420 and the left edge at
// 220.
Rect RectTransform::ScreenRect() const {
  const Rect parent = ParentRect(object());
  const float scale = ScaleOf(object());
  const float boxX = parent.x + anchorMin.x * parent.w;
  const float boxY = parent.y + anchorMin.y * parent.h;
  const float boxW = (anchorMax.x - anchorMin.x) * parent.w;
  const float boxH = (anchorMax.y - anchorMin.y) * parent.h;
  const float w = boxW + sizeDelta.x * scale;
  const float h = boxH + sizeDelta.y * scale;
  const float pivotX = boxX + pivot.x * boxW + anchoredPosition.x * scale;
  const float pivotY = boxY + pivot.y * boxH + anchoredPosition.y * scale;
  return {pivotX - pivot.x * w, pivotY - pivot.y * h, w, h};
}

Vec2 RectTransform::ScreenPosition() const {
  const Rect r = ScreenRect();
  return {r.x + pivot.x * r.w, r.y + pivot.y * r.h};
}

Vec2 RectTransform::ReferenceSize() const {
  const Rect r = ScreenRect();
  const float scale = ScaleOf(object());
  return {r.w / scale, r.h / scale};
}

void RectTransform::Place(Vec2 anchor, Vec2 pivotPoint, Vec2 position, Vec2 size) {
  // Equal anchors make an empty box, so sizeDelta becomes the full size, whatever the parent's.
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
  // Negative because it is added to the parent's size: at scale 1, left 10 and right 30 in a
  // parent 500 wide give a width of 460, from 10 to 470.
  sizeDelta = {-(left + right), -(top + bottom)};
}

void UiImage::Draw(Renderer& renderer, Rect screen) const {
  if (!enabled) return;
  if (sprite.valid()) {
    renderer.DrawSprite(sprite, screen, 0.0f, color, false);
  } else if (color.a > 0.0f) {
    renderer.FillRect(screen, color);
  }
}

void Label::Draw(Renderer& renderer, Rect screen, float scale) const {
  if (!enabled || text.empty()) return;
  renderer.DrawText(text, screen, fontSize * scale, color, align);
}

void Button::Press() {
  // FindButton also returns buttons that are not interactable, so the test is needed here too.
  if (interactable && onClick) onClick();
}

// Takes the first match, parents before children, among active objects. An object with the right
// name but no Button does not end the search.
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

}  // namespace quillmoor::platform
