#pragma once

#include <memory>
#include <string>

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
  // A scene's own piece ("music_ending": Sounds/music_ending.wav) in place of what plays, as
  // PlayMusic plays the track. Until that piece's file is there the usual track plays instead,
  // with one line in the log.
  void PlayPiece(const std::string& piece);

 private:
  void Play(const std::shared_ptr<platform::AudioClip>& clip);
};

}  // namespace quillmoor
