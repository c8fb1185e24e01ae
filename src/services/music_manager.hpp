#pragma once

#include <memory>

#include "engine/audio.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"

namespace quillmoor {

// Plays the game's one music track on a channel of its own. A singleton kept across scene
// loads, so the track started by the main menu goes on into the levels until it ends.
class MusicManager : public platform::ComponentOf<MusicManager> {
 public:
  static platform::Handle<MusicManager> instance;  // the live manager; empty until one exists

  platform::Handle<platform::AudioSource> source;  // the music channel, taken at Start()
  std::shared_ptr<platform::AudioClip> music;      // the track, set by the layout

  void Awake() override;  // the singleton rule
  void Start() override;  // takes the audio source of its own object
  void OnDestroy() override;

  // Called when the main menu starts: with the music switch on, plays the track once (not
  // looped) at 30 % of the record's musicVolume. The switch never stops a track that plays.
  void PlayMusic();
};

}  // namespace quillmoor
