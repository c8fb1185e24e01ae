#include "engine/ui_layout.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/engine_context.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/text_measure.hpp"
#include "engine/ui.hpp"

namespace quillmoor::platform {
namespace {

bool Horizontal(LayoutGroup::Axis axis) {
  return axis == LayoutGroup::Axis::Horizontal;
}

// The part of a vector along the axis, or across it.
float& Along(Vec2& v, LayoutGroup::Axis axis) {
  return Horizontal(axis) ? v.x : v.y;
}
float& Across(Vec2& v, LayoutGroup::Axis axis) {
  return Horizontal(axis) ? v.y : v.x;
}

bool Placed(const Object& child) {
  return child.activeSelf() && !child.destroying() && child.GetComponent<RectTransform>();
}

// A child's size in its parent's units: its size times its own scale.
Vec2 SizeOf(const Object& child) {
  const auto* rect = child.GetComponent<RectTransform>();
  return {rect->sizeDelta.x * child.transform.scale.x, rect->sizeDelta.y * child.transform.scale.y};
}

// The element's size in the units of its own children.
Vec2 InnerSize(const RectTransform& rect) {
  const Rect screen = rect.ScreenRect();
  const Vec2 unit = rect.UnitScale(true);
  return {unit.x != 0.0f ? screen.w / unit.x : 0.0f, unit.y != 0.0f ? screen.h / unit.y : 0.0f};
}

Rect ParentScreenRect(const Object& object) {
  if (const Object* parent = object.parent()) {
    if (const auto* rect = parent->GetComponent<RectTransform>()) return rect->ScreenRect();
  }
  const Vec2 screen = object.context().ScreenSize();
  return {0, 0, screen.x, screen.y};
}

void CollectLists(const Object& object,
                  std::vector<std::pair<std::string, std::vector<std::string>>>& lists) {
  if (!object.activeSelf() || object.destroying()) return;
  if (const auto* group = object.GetComponent<LayoutGroup>(); group && group->listed) {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < object.childCount(); ++i) {
      const Object& child = *object.child(i);
      if (child.activeSelf() && !child.destroying()) entries.push_back(child.name());
    }
    lists.emplace_back(object.name(), std::move(entries));
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) CollectLists(*object.child(i), lists);
}

}  // namespace

// --- LayoutGroup ------------------------------------------------------------------------------

float LayoutGroup::ContentLength() const {
  float length = 2.0f * padding;
  int shown = 0;
  for (std::size_t i = 0; i < object().childCount(); ++i) {
    const Object& child = *object().child(i);
    if (!Placed(child)) continue;
    Vec2 size = SizeOf(child);
    length += Along(size, axis);
    ++shown;
  }
  return length + spacing * static_cast<float>(std::max(0, shown - 1));
}

float LayoutGroup::ContentBreadth() const {
  float widest = 0.0f;
  for (std::size_t i = 0; i < object().childCount(); ++i) {
    const Object& child = *object().child(i);
    if (!Placed(child)) continue;
    Vec2 size = SizeOf(child);
    widest = std::max(widest, Across(size, axis));
  }
  return widest + 2.0f * padding;
}

float LayoutGroup::ViewLength() const {
  const auto* rect = object().GetComponent<RectTransform>();
  if (!rect) return 0.0f;
  Vec2 size = InnerSize(*rect);
  return Along(size, axis);
}

float LayoutGroup::MaxScroll() const {
  return std::max(0.0f, ContentLength() - ViewLength());
}

void LayoutGroup::Arrange() {
  auto* self = object().GetComponent<RectTransform>();
  if (!self) return;
  if (fitContent) {
    Vec2 size = self->sizeDelta;
    Along(size, axis) = ContentLength();
    Across(size, axis) = ContentBreadth();
    // Only along an axis where the element has a size of its own, not one its parent gives it.
    if (self->anchorMin.x == self->anchorMax.x) self->sizeDelta.x = size.x;
    if (self->anchorMin.y == self->anchorMax.y) self->sizeDelta.y = size.y;
  }
  scroll = std::clamp(scroll, 0.0f, MaxScroll());
  float at = padding - scroll;
  for (std::size_t i = 0; i < object().childCount(); ++i) {
    Object& child = *object().child(i);
    if (!Placed(child)) continue;
    auto& rect = *child.GetComponent<RectTransform>();
    Along(rect.anchorMin, axis) = 0.0f;
    Along(rect.anchorMax, axis) = 0.0f;
    Along(rect.pivot, axis) = 0.0f;
    Along(rect.anchoredPosition, axis) = at;
    Across(rect.anchorMin, axis) = 0.0f;
    Across(rect.anchorMax, axis) = stretchAcross ? 1.0f : 0.0f;
    Across(rect.pivot, axis) = 0.0f;
    Across(rect.anchoredPosition, axis) = padding;
    if (stretchAcross) Across(rect.sizeDelta, axis) = -2.0f * padding;
    // An entry whose height follows its texts takes it now that its width is known.
    if (auto* column = child.GetComponent<TextColumn>()) column->Arrange();
    Vec2 size = SizeOf(child);
    at += Along(size, axis) + spacing;
  }
}

// --- TextColumn -------------------------------------------------------------------------------

void TextColumn::Arrange() {
  auto* self = object().GetComponent<RectTransform>();
  if (!self) return;
  const Vec2 unit = self->UnitScale(true);
  if (!(unit.y > 0.0f)) return;
  float at = top;
  bool first = true;
  for (std::size_t i = firstChild; i < object().childCount(); ++i) {
    Object& child = *object().child(i);
    const auto* label = child.GetComponent<Label>();
    if (!Placed(child) || !label) continue;
    if (!first) at += spacing;
    first = false;
    auto& rect = *child.GetComponent<RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.0f};
    rect.pivot = {0.0f, 0.0f};
    rect.anchoredPosition = {left, at};
    rect.sizeDelta.x = -(left + right);
    // The label's lines as its Draw lays them out: at its own scale, wrapped at its width.
    const float pixels = label->fontSize * rect.UnitScale(true).y;
    const float height =
        label->text.empty() ? 0.0f : MeasuredText(label->text, pixels, rect.ScreenRect().w).y;
    const float childScale = child.transform.scale.y != 0.0f ? child.transform.scale.y : 1.0f;
    rect.sizeDelta.y = height / unit.y / childScale;
    at += rect.sizeDelta.y * childScale;
  }
  // Only along an axis where the element has a size of its own, not one its parent gives it.
  const float needed = at + bottom;
  if (self->anchorMin.y == self->anchorMax.y) self->sizeDelta.y = std::max(minimumHeight, needed);
  // Short texts stand in the middle of what is left, as a single line would.
  Vec2 inner = InnerSize(*self);
  const float extra = (inner.y - needed) / 2.0f;
  if (!(extra > 0.0f)) return;
  for (std::size_t i = firstChild; i < object().childCount(); ++i) {
    Object& child = *object().child(i);
    if (Placed(child) && child.GetComponent<Label>()) {
      child.GetComponent<RectTransform>()->anchoredPosition.y += extra;
    }
  }
}

// --- ScaleToFit -------------------------------------------------------------------------------

void ScaleToFit::Fit() {
  auto* rect = object().GetComponent<RectTransform>();
  if (!rect) return;
  const Rect parent = ParentScreenRect(object());
  const Vec2 unit = rect->UnitScale(false);
  if (!(unit.x > 0.0f) || !(unit.y > 0.0f)) return;
  struct Fitted {
    float scale;
    Vec2 size;
  };
  // Inside the parent less these margins (reference pixels) on each side.
  const auto fit = [&](float marginX, float marginY) {
    const float roomW = std::max(1.0f, parent.w / unit.x - 2.0f * marginX);
    const float roomH = std::max(1.0f, parent.h / unit.y - 2.0f * marginY);
    const float scale = std::min({roomW / minimumSize.x, roomH / minimumSize.y, maximumScale});
    return Fitted{
        scale,
        {std::clamp(roomW / scale, minimumSize.x, std::max(minimumSize.x, maximumSize.x)),
         std::clamp(roomH / scale, minimumSize.y, std::max(minimumSize.y, maximumSize.y))}};
  };
  // Centred, it reaches the corner when its left and top edges both stand inside it.
  const auto covers = [&](const Fitted& f) {
    const float left = (parent.w / unit.x - f.size.x * f.scale) / 2.0f;
    const float top = (parent.h / unit.y - f.size.y * f.scale) / 2.0f;
    return left < clearCorner.x && top < clearCorner.y;
  };
  Fitted best = fit(margin, margin);
  if (clearCorner.x > 0.0f && clearCorner.y > 0.0f && covers(best)) {
    const Fitted below = fit(margin, std::max(margin, clearCorner.y));
    const Fitted beside = fit(std::max(margin, clearCorner.x), margin);
    const auto area = [](const Fitted& f) { return f.size.x * f.size.y * f.scale * f.scale; };
    const bool belowWins =
        below.scale > beside.scale || (below.scale == beside.scale && area(below) >= area(beside));
    best = belowWins ? below : beside;
  }
  rect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, best.size);
  object().transform.scale = {best.scale, best.scale};
}

// --- ScrollView -------------------------------------------------------------------------------

void ScrollView::FixedUpdate() {
  const auto* rect = object().GetComponent<RectTransform>();
  if (!rect) return;
  const Input& input = context().input();
  if (pointer_ == kNone) {
    const Rect area = rect->ScreenRect();
    for (const Touch& touch : input.touches()) {
      if (touch.phase == TouchPhase::Began && area.Contains(touch.position)) {
        pointer_ = touch.fingerId;
        last_ = touch.position;
        return;
      }
    }
    if (input.mouseButtonDown() && area.Contains(input.mousePosition())) {
      pointer_ = kMouse;
      last_ = input.mousePosition();
    }
    return;
  }
  if (pointer_ == kMouse) {
    const Vec2 at = input.mousePosition();
    DragBy(at - last_);
    last_ = at;
    if (!input.mouseButton()) pointer_ = kNone;
    return;
  }
  const auto& touches = input.touches();
  const auto touch = std::find_if(touches.begin(), touches.end(),
                                  [this](const Touch& t) { return t.fingerId == pointer_; });
  if (touch == touches.end()) {
    pointer_ = kNone;
    return;
  }
  DragBy(touch->position - last_);
  last_ = touch->position;
  if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) pointer_ = kNone;
}

void ScrollView::DragBy(Vec2 delta) {
  auto* rect = object().GetComponent<RectTransform>();
  if (!rect) return;
  const Vec2 unit = rect->UnitScale(true);
  if (!(unit.x > 0.0f) || !(unit.y > 0.0f)) return;
  if (auto* group = object().GetComponent<LayoutGroup>()) {
    // Dragging the entries toward the start shows those further on.
    const float moved = Horizontal(group->axis) ? delta.x / unit.x : delta.y / unit.y;
    group->scroll = std::clamp(group->scroll - moved, 0.0f, group->MaxScroll());
    group->Arrange();
    return;
  }
  Object* surface = object().child(0);
  auto* content = surface ? surface->GetComponent<RectTransform>() : nullptr;
  if (!content) return;
  const Vec2 view = InnerSize(*rect), size = content->ReferenceSize();
  if (horizontal && size.x > view.x) content->anchoredPosition.x += delta.x / unit.x;
  if (vertical && size.y > view.y) content->anchoredPosition.y += delta.y / unit.y;
  Pin();
  // The surface always covers the middle of the element, so it can never be lost off an edge.
  const Rect area = rect->ScreenRect();
  const Rect moved = content->ScreenRect();
  const float cx = area.x + area.w / 2.0f, cy = area.y + area.h / 2.0f;
  if (moved.x > cx) content->anchoredPosition.x -= (moved.x - cx) / unit.x;
  if (moved.x + moved.w < cx) content->anchoredPosition.x += (cx - moved.x - moved.w) / unit.x;
  if (moved.y > cy) content->anchoredPosition.y -= (moved.y - cy) / unit.y;
  if (moved.y + moved.h < cy) content->anchoredPosition.y += (cy - moved.y - moved.h) / unit.y;
}

void ScrollView::Pin() {
  if (object().GetComponent<LayoutGroup>()) return;  // a list scrolls its own entries
  auto* rect = object().GetComponent<RectTransform>();
  Object* surface = object().child(0);
  auto* content = surface ? surface->GetComponent<RectTransform>() : nullptr;
  if (!rect || !content) return;
  const Vec2 view = InnerSize(*rect), size = content->ReferenceSize();
  // Where the surface's left (or top) edge stands, in the element's units from its own, is
  // anchor x view + anchored position - pivot x size: the pivot that puts it in the middle.
  const auto pin = [](float anchor, float at, float viewLength, float length) {
    if (!(length > 0.0f) || length > viewLength) return 0.0f;
    return (anchor * viewLength + at - (viewLength - length) / 2.0f) / length;
  };
  content->pivot = {pin(content->anchorMin.x, content->anchoredPosition.x, view.x, size.x),
                    pin(content->anchorMin.y, content->anchoredPosition.y, view.y, size.y)};
}

Vec2 MeasuredText(std::string_view utf8, float pixelSize, float wrapWidth) {
  // By the sizes the screen tells apart: whole pixels of font, whole pixels of width.
  using Key = std::tuple<std::string, long, long>;
  static std::map<Key, Vec2> measured;
  Key key{std::string(utf8), std::lround(pixelSize), static_cast<long>(wrapWidth)};
  if (const auto found = measured.find(key); found != measured.end()) return found->second;
  if (measured.size() >= 4096) measured.clear();  // a bound, not a working set
  const Vec2 size = MeasureText(utf8, pixelSize, wrapWidth);
  measured.emplace(std::move(key), size);
  return size;
}

std::vector<std::pair<std::string, std::vector<std::string>>> VisibleLists(const Object& root) {
  std::vector<std::pair<std::string, std::vector<std::string>>> lists;
  CollectLists(root, lists);
  return lists;
}

}  // namespace quillmoor::platform
