#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"

namespace quillmoor {

// Plays the game's music on a channel of its own: the main menu's track, a piece for the kind
// of place each level is (village, wild, castle and tower), and the ending's. A piece plays once
// through, not looped; one that is playing is never started again, so a walk between levels of
// the same kind goes on with the piece it began with. A singleton kept across scene loads.
class MusicManager : public platform::ComponentOf<MusicManager> {
 public:
  using Clip = std::shared_ptr<platform::AudioClip>;

  // The pieces by name, each the name of its file in assets/Sounds.
  static constexpr const char* kVillage = "music_village";
  static constexpr const char* kWild = "music_wild";
  static constexpr const char* kCastle = "music_castle";  // castles and the tower
  static constexpr const char* kEnding = "music_ending";

  static platform::Handle<MusicManager> instance;  // the live manager; empty until one exists

  platform::Handle<platform::AudioSource> source;  // the music channel, taken at Start()
  Clip music;                                      // the main menu's track, set by the layout
  std::map<std::string, Clip> pieces;              // every piece by name, set by the layout

  void Awake() override;  // the singleton rule
  void Start() override;  // takes the audio source of its own object
  void OnDestroy() override;

  // Called when the main menu starts: with the music switch on, plays the track once (not
  // looped) at 30 % of the record's musicVolume. The switch never stops a track that plays.
  void PlayMusic();
  // The piece of that name as PlayMusic plays the track; nothing for a name it lacks.
  void PlayPiece(const std::string& name);
  // The piece of the kind of place the level is (PieceForLevel), as the level starts.
  void PlayForLevel(const std::string& levelID);
  // The ending's piece, played as the "Ending" scene starts.
  void PlayEnding() { PlayPiece(kEnding); }

  // The piece for a level of the journey, by its ID ("world00_0003"): the village's, the
  // wild's, or the castle's. A level the table does not name is wild.
  static const char* PieceForLevel(const std::string& levelID);
  // The name of the piece playing (its file's name, "music_wild"), or "" when none plays.
  std::string Playing() const;

 private:
  void Play(const Clip& clip);
};

}  // namespace quillmoor
