#pragma once

#include <string>

#include "base/math.hpp"
#include "engine/renderer.hpp"

namespace quillmoor {

namespace platform {
class Label;
class Object;
}  // namespace platform

class PlayerInterface;

// The pieces the in-level interface is laid out with, and the windows it opens over the level.
// Sizes are in the units of the element's parent; a window is designed once, 680 units wide,
// and scaled to the screen (platform::ScaleToFit).
namespace window_layout {

inline constexpr platform::Color kPanelColor{0.10f, 0.09f, 0.12f, 0.92f};
inline constexpr platform::Color kBoxColor{0.22f, 0.19f, 0.24f, 0.90f};
inline constexpr platform::Color kTextColor{0.97f, 0.93f, 0.82f, 1.0f};
inline constexpr platform::Color kButtonColor{0.42f, 0.30f, 0.46f, 1.0f};

// An element with a rectangle, added as the last child of `parent`.
platform::Object& Element(platform::Object& parent, const std::string& name);
// A label stretched over its parent less the margins, showing the localized text of `key` (none
// for a label the code fills).
platform::Label& Text(platform::Object& parent, const std::string& name, float size,
                      const char* key = nullptr);
// A button named as the scripts press it, calling `action` of the interface, with its caption
// (the localized text of `key`) as child 0.
platform::Object& WindowButton(platform::Object& parent, const std::string& name, const char* key,
                               platform::Vec2 anchor, platform::Vec2 size, PlayerInterface& owner,
                               void (PlayerInterface::*action)());

// The inventory, collectibles and quests windows, added as the interface's next three children
// (4, 5 and 6), hidden, with the templates of their entries kept under `templates` (an inactive
// holder). Their buttons call `owner`.
void BuildListWindows(platform::Object& interface, platform::Object& templates,
                      PlayerInterface& owner);
// The world map window (child 8, after the death panel) and the templates of its lines and cells.
void BuildMapWindow(platform::Object& interface, platform::Object& templates,
                    PlayerInterface& owner);

}  // namespace window_layout
}  // namespace quillmoor
