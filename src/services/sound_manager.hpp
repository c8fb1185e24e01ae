#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"

namespace quillmoor {

// Plays the short effects of game events on one channel: a new effect cuts the previous one
// short. The player's footsteps have a channel of their own, so that a step never cuts off an
// event's sound nor is cut off by one. Effects obey the player record's effects switch and
// volume. A singleton kept across scene loads: the first one created becomes `instance`, later
// ones destroy their object.
class SoundManager : public platform::ComponentOf<SoundManager> {
 public:
  using Clip = std::shared_ptr<platform::AudioClip>;
  using Clips = std::vector<Clip>;

  static platform::Handle<SoundManager> instance;  // the live manager; empty until one exists

  platform::Handle<platform::AudioSource> source;  // the effects channel, taken at Start()
  // The steps' channel: the audio source of the child "Steps", taken at Start().
  platform::Handle<platform::AudioSource> stepSource;
  float volLowRange = 0.2f;   // lowest random volume factor
  float volHighRange = 0.7f;  // highest random volume factor

  // The clips, set by the layout (a null clip plays nothing).
  Clips hitMonster;      // a monster is hit and survives
  Clip killMonster;      // a monster is killed
  Clips beingHit;        // the player is hit
  Clip beingKilled;      // the player's life reaches 0
  Clips breakSomething;  // a breakable object is broken
  Clips openSomething;   // an object that is not breakable is opened or used
  Clips discussion;      // a dialog begins with a character or a monster
  Clips coins;           // a coin is picked up
  Clip windowOpen;       // an interface window opens
  Clip windowClose;      // an interface window closes
  Clip door;             // the player goes through a door
  Clip lockedDoor;       // a door stays shut: the player lacks what it asks
  Clip questGiven;       // a villager gives the player a quest
  Clip questDone;        // a quest is complete
  Clip companionJoins;   // a new character joins the player
  Clips steps;           // the player's footsteps, played in turn

  // Steps are quiet and sparse, so that a long walk does not tire the ear: one every
  // `cellsPerStep` cells walked, never sooner than `stepGap` seconds after the last (a dash),
  // at `stepShare` of an effect's volume.
  int cellsPerStep = 2;
  float stepGap = 0.3f;
  float stepShare = 0.35f;

  void Awake() override;  // the singleton rule
  void Start() override;  // takes the audio source of its own object
  void OnDestroy() override;

  // Stops the effect playing, then plays `clip` once at Vol().
  void PlaySound(const Clip& clip);
  // Stops the effect playing, then plays one clip of `clips` drawn at random (none if empty).
  void PlayRandomSound(const Clips& clips);
  // The volume of the next effect: a random factor in [volLowRange, volHighRange], times the
  // record's musicVolume percent; 0 with effects off; the bare factor with no record.
  float Vol();

  // The game's events, each with its clip or list.
  void PlayHitMonster() { PlayRandomSound(hitMonster); }
  void PlayKillMonster() { PlaySound(killMonster); }
  void PlayBeingHit() { PlayRandomSound(beingHit); }
  void PlayBeingKilled() { PlaySound(beingKilled); }
  void PlayBreakSomething() { PlayRandomSound(breakSomething); }
  void PlayOpenSomething() { PlayRandomSound(openSomething); }
  void PlayDiscussion() { PlayRandomSound(discussion); }
  void PlayCoin() { PlayRandomSound(coins); }
  void PlayOpenWindow() { PlaySound(windowOpen); }
  void PlayCloseWindow() { PlaySound(windowClose); }
  void PlayDoor() { PlaySound(door); }
  void PlayLockedDoor() { PlaySound(lockedDoor); }
  void PlayQuestGiven() { PlaySound(questGiven); }
  void PlayQuestDone() { PlaySound(questDone); }
  void PlayCompanionJoins() { PlaySound(companionJoins); }
  // The player has walked into a new cell: a step sounds on the steps' channel when its turn
  // has come (see `cellsPerStep`).
  void PlayStep();

 private:
  int cellsWalked_ = 0;
  float lastStep_ = 0.0f;
  std::size_t nextStep_ = 0;
  bool stepped_ = false;  // some step has sounded (lastStep_ holds its time)
};

}  // namespace quillmoor
