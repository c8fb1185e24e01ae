#include "services/sound_layout.hpp"

#include <string>

#include "engine/audio.hpp"
#include "engine/object.hpp"
#include "services/music_manager.hpp"
#include "services/sound_manager.hpp"

namespace quillmoor {
namespace {

SoundManager::Clip Clip(const std::string& name) {
  return platform::AudioClip::Load("Sounds/" + name);
}

// The variants of an effect: name_1, name_2, ... A missing file leaves a null clip, which
// plays nothing; the loader has said which file it was. Nothing is read here: each clip reads
// its file when first played.
SoundManager::Clips Variants(const std::string& name, int count) {
  SoundManager::Clips clips;
  for (int i = 1; i <= count; ++i) clips.push_back(Clip(name + "_" + std::to_string(i)));
  return clips;
}

}  // namespace

void AddSoundPlayers(platform::Object& root) {
  platform::Object& effects = root.AddChild("SoundManager");
  effects.AddComponent<platform::AudioSource>();
  auto& sounds = effects.AddComponent<SoundManager>();
  sounds.hitMonster = Variants("hit_monster", 3);
  sounds.killMonster = Clip("kill_monster");
  sounds.beingHit = Variants("being_hit", 3);
  sounds.beingKilled = Clip("being_killed");
  sounds.breakSomething = Variants("break_something", 3);
  sounds.openSomething = Variants("open_something", 3);
  sounds.discussion = Variants("discussion", 4);
  sounds.coins = Variants("coin", 3);
  sounds.windowOpen = Clip("window_open");
  sounds.windowClose = Clip("window_close");
  sounds.door = Clip("door");
  sounds.lockedDoor = Clip("locked_door");
  sounds.questGiven = Clip("quest_given");
  sounds.questDone = Clip("quest_done");
  sounds.companionJoins = Clip("companion_joins");
  sounds.steps = Variants("step", 2);
  effects.AddChild("Steps").AddComponent<platform::AudioSource>();

  platform::Object& music = root.AddChild("MusicManager");
  music.AddComponent<platform::AudioSource>();
  auto& pieces = music.AddComponent<MusicManager>();
  for (const char* name : {MusicManager::kVillage, MusicManager::kWild, MusicManager::kCastle,
                           MusicManager::kEnding}) {
    pieces.pieces[name] = Clip(name);
  }
  pieces.music = pieces.pieces[MusicManager::kVillage];  // the village's tune greets the player
}

}  // namespace quillmoor
