/*
 * Builds a track and knob under a button, then moves and recolours them to show on or off. The
 * knob's horizontal anchor doubles as the state: Show() writes it and Shown() reads it back.
 * AddMark() must come first, and leaves the mark at on.
 */
#include "ui/sound_switch.hpp"

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace quillmoor {

using platform::Color;
using platform::Object;

namespace {

constexpr Color kTrackOn{0.30f, 0.62f, 0.32f, 1.0f};
constexpr Color kTrackOff{0.35f, 0.33f, 0.33f, 1.0f};
constexpr Color kKnobOn{1.0f, 0.97f, 0.86f, 1.0f};
constexpr Color kKnobOff{0.62f, 0.60f, 0.58f, 1.0f};

}  // namespace

void SoundSwitch::AddMark(Object& button) {
  Object& track = button.AddChild(kMarkName);
  track.AddComponent<platform::RectTransform>().Place({1, 0.5f}, {1, 0.5f}, {-10, 0}, {56, 30});
  track.AddComponent<platform::UiImage>().color = kTrackOn;
  Object& knob = track.AddChild("Knob");
  knob.AddComponent<platform::RectTransform>().Place({1, 0.5f}, {1, 0.5f}, {-3, 0}, {24, 24});
  knob.AddComponent<platform::UiImage>().color = kKnobOn;
}

void SoundSwitch::Show(Object& button, bool on) {
  Object* track = button.FindChild(kMarkName);
  Object* knob = track ? track->FindChild("Knob") : nullptr;
  if (!knob) return;
  track->GetComponent<platform::UiImage>()->color = on ? kTrackOn : kTrackOff;
  auto& rect = *knob->GetComponent<platform::RectTransform>();
  // Anchor and pivot change sides together, so the knob keeps 3 units from the end it stands at:
  // 24 wide in a track of 56, it covers 29 to 53 when on and 3 to 27 when off.
  rect.Place({on ? 1.0f : 0.0f, 0.5f}, {on ? 1.0f : 0.0f, 0.5f}, {on ? -3.0f : 3.0f, 0},
             rect.sizeDelta);
  knob->GetComponent<platform::UiImage>()->color = on ? kKnobOn : kKnobOff;
}

bool SoundSwitch::Shown(const Object& button) {
  const Object* track = button.FindChild(kMarkName);
  const Object* knob = track ? track->FindChild("Knob") : nullptr;
  return knob && knob->GetComponent<platform::RectTransform>()->anchorMin.x == 1.0f;
}

}  // namespace quillmoor
