#pragma once

#include <optional>

namespace quillmoor {

// The player's sound settings, as the sound and music managers read them before each sound.
struct SoundSettings {
  bool isMusicOn = true;
  bool isEffectsOn = true;
  float musicVolume = 100.0f;  // percent, for music and effects

  // Where the managers find the settings without knowing the player record: the game's wiring
  // (WireGame, scenes/) points it at the game control's. None (unset, or no record yet): the
  // managers' own defaults.
  using Source = std::optional<SoundSettings> (*)();
  static inline Source current = nullptr;
  static std::optional<SoundSettings> Current() { return current ? current() : std::nullopt; }
};

}  // namespace quillmoor
