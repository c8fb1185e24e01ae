#pragma once

namespace quillmoor {

namespace platform {
class Object;
}

// The on/off picture of a sound switch: a small track at the right end of the switch's button
// with a knob that stands right and lit when the sound is on, left and dark when it is off, so
// the state reads at a glance and not only from the switch's tint.
struct SoundSwitch {
  static constexpr const char* kMarkName = "OnOff";
  static void AddMark(platform::Object& button);        // the track and its knob
  static void Show(platform::Object& button, bool on);  // places the knob; no mark: nothing
  static bool Shown(const platform::Object& button);    // the knob stands at "on"
};

}  // namespace quillmoor
