#include "services/sound_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/log.hpp"
#include "base/random.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "game/game_control.hpp"
#include "scenes/scene_chain.hpp"
#include "services/music_manager.hpp"
#include "services/sound_layout.hpp"

namespace quillmoor {
namespace {

using platform::AudioSource;
using Clip = SoundManager::Clip;

// This is half a step, about 0.0039, the most that rounding to the nearest step can shift a
// volume. For example, 0.3 × 128 = 38.4 is kept as 38, which reads back as 0.2969.
constexpr float kMixerStep = 0.5f / 128;  // the mixer keeps volumes in 129 steps

bool Holds(const SoundManager::Clips& clips, const Clip& clip) {
  return std::find(clips.begin(), clips.end(), clip) != clips.end();
}

// The managers as the start-up lays them out, with the shipped clips, on an open (dummy) card,
// wired to follow the record as in the game.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::Clear();
    WireGame();
    AddSoundPlayers(engine.SceneRoot());
    engine.Frame(20'000);  // Start(): the managers take their outputs
    ASSERT_TRUE(SoundManager::instance);
    ASSERT_TRUE(MusicManager::instance);
  }
  void WithRecord() { engine.CreateObject("GameControl").AddComponent<GameControl>(); }
  PlayerData& record() { return GameControl::control->playerData; }
  SoundManager& sounds() { return *SoundManager::instance; }
  AudioSource& channel() { return *sounds().source; }

  // Declared before the engine, so it is destroyed after it: the engine's audio sources go while
  // the card is still open.
  platform::AudioDevice card;
  platform::Engine engine;
};

TEST_F(SoundTest, TheLayoutFillsEveryClipFromTheShippedSounds) {
  const SoundManager& s = sounds();
  for (const auto* list : {&s.hitMonster, &s.beingHit, &s.breakSomething, &s.openSomething,
                           &s.discussion, &s.coins, &s.steps}) {
    EXPECT_GE(list->size(), 2u);
    EXPECT_LE(list->size(), 4u);
    for (const Clip& clip : *list) {
      ASSERT_NE(clip, nullptr);
      EXPECT_GT(clip->length(), 0.0f) << clip->source();  // read only now: each is a sound
    }
  }
  for (const Clip& clip : {s.killMonster, s.beingKilled, s.windowOpen, s.windowClose, s.door,
                           s.lockedDoor, s.questGiven, s.questDone, s.companionJoins}) {
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0.0f) << clip->source();
  }
  const MusicManager& music = *MusicManager::instance;
  for (const char* name : {MusicManager::kVillage, MusicManager::kWild, MusicManager::kCastle,
                           MusicManager::kEnding}) {
    ASSERT_TRUE(music.pieces.contains(name)) << name;
    const Clip& piece = music.pieces.at(name);
    ASSERT_NE(piece, nullptr) << name;
    EXPECT_TRUE(piece->streamed()) << name;
    EXPECT_GE(piece->length(), 40.0f) << name;
  }
  EXPECT_EQ(music.music, music.pieces.at(MusicManager::kVillage));
  EXPECT_TRUE(platform::Log::Lines().empty());
}

TEST_F(SoundTest, VolFollowsTheRecord) {
  const struct {
    const char* what;
    bool record, effectsOn;
    float musicVolume, low, high;
  } cases[] = {
      {"no record yet", false, true, 100, 0.2f, 0.7f},
      {"effects off", true, false, 100, 0.0f, 0.0f},
      {"volume 50", true, true, 50, 0.1f, 0.35f},
      {"volume 100", true, true, 100, 0.2f, 0.7f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.record && !GameControl::control) WithRecord();
    if (c.record) {
      record().isEffectsOn = c.effectsOn;
      record().musicVolume = c.musicVolume;
    }
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) {
      const float v = sounds().Vol();
      EXPECT_GE(v, c.low);
      EXPECT_LE(v, c.high);
      seen.insert(v);
    }
    // A new factor is drawn for every effect.
    EXPECT_EQ(seen.size() > 1, c.high > 0.0f);
  }
}

TEST_F(SoundTest, AnEffectStartsOnTheChannelAtTheVolumeOfTheRecord) {
  WithRecord();
  record().musicVolume = 50;
  // Seeding twice with the same number lets the test draw the factor the manager will draw. This
  // holds only while the volume is the first random number used after the seed, so the test plays
  // an effect with a single clip.
  platform::Random::Seed(7);
  const float expected = platform::Random::Range(0.2f, 0.7f) * 50 / 100;
  platform::Random::Seed(7);
  sounds().PlayKillMonster();
  EXPECT_EQ(channel().clip(), sounds().killMonster);
  EXPECT_TRUE(channel().isPlaying());
  EXPECT_FLOAT_EQ(channel().volume(), expected);
  EXPECT_NEAR(channel().mixerVolume(), expected, kMixerStep);
}

TEST_F(SoundTest, ANewEffectCutsThePreviousOneEvenWithEffectsOff) {
  WithRecord();
  sounds().PlayHitMonster();
  ASSERT_TRUE(channel().isPlaying());
  record().isEffectsOn = false;
  sounds().PlayCoin();
  EXPECT_TRUE(Holds(sounds().coins, channel().clip()));
  EXPECT_TRUE(channel().isPlaying());  // it plays, at volume 0
  EXPECT_EQ(channel().volume(), 0.0f);
  EXPECT_EQ(channel().mixerVolume(), 0.0f);
  // Nothing to play still stops what was playing.
  for (const auto& nothing : std::vector<std::function<void()>>{
           [&] { sounds().PlayRandomSound({}); }, [&] { sounds().PlaySound(nullptr); }}) {
    // Something must be playing before each attempt, or the stop would prove nothing. Effects are
    // still off here, and a clip at volume 0 counts as playing.
    sounds().PlayOpenWindow();
    ASSERT_TRUE(channel().isPlaying());
    nothing();
    EXPECT_FALSE(channel().isPlaying());
  }
}

TEST_F(SoundTest, ThePlayersLastHitIsCutOffByTheDeathSound) {
  WithRecord();
  sounds().PlayBeingHit();
  EXPECT_TRUE(Holds(sounds().beingHit, channel().clip()));
  sounds().PlayBeingKilled();
  EXPECT_EQ(channel().clip(), sounds().beingKilled);
  EXPECT_TRUE(channel().isPlaying());
}

TEST_F(SoundTest, EachEventPlaysItsOwnClips) {
  SoundManager& s = sounds();
  const struct {
    const char* event;
    void (SoundManager::*play)();
    SoundManager::Clips clips;
  } cases[] = {
      {"hit monster", &SoundManager::PlayHitMonster, s.hitMonster},
      {"kill monster", &SoundManager::PlayKillMonster, {s.killMonster}},
      {"being hit", &SoundManager::PlayBeingHit, s.beingHit},
      {"being killed", &SoundManager::PlayBeingKilled, {s.beingKilled}},
      {"break", &SoundManager::PlayBreakSomething, s.breakSomething},
      {"open", &SoundManager::PlayOpenSomething, s.openSomething},
      {"discussion", &SoundManager::PlayDiscussion, s.discussion},
      {"coin", &SoundManager::PlayCoin, s.coins},
      {"window open", &SoundManager::PlayOpenWindow, {s.windowOpen}},
      {"window close", &SoundManager::PlayCloseWindow, {s.windowClose}},
      {"door", &SoundManager::PlayDoor, {s.door}},
      {"locked door", &SoundManager::PlayLockedDoor, {s.lockedDoor}},
      {"quest given", &SoundManager::PlayQuestGiven, {s.questGiven}},
      {"quest done", &SoundManager::PlayQuestDone, {s.questDone}},
      {"companion joins", &SoundManager::PlayCompanionJoins, {s.companionJoins}},
  };
  for (const auto& c : cases) {
    std::set<Clip> heard;
    for (int i = 0; i < 60; ++i) {
      (s.*c.play)();
      ASSERT_TRUE(Holds(c.clips, channel().clip())) << c.event;
      heard.insert(channel().clip());
    }
    EXPECT_EQ(heard.size(), c.clips.size()) << c.event << ": every variant comes up";
  }
}

TEST_F(SoundTest, AListOfOneClipAlwaysPlaysIt) {
  // The second coin clip is taken, so falling back on the first clip of the manager's own list
  // would be noticed.
  const Clip only = sounds().coins[1];
  for (int i = 0; i < 20; ++i) {
    sounds().PlayRandomSound({only});
    EXPECT_EQ(channel().clip(), only);
  }
}

TEST_F(SoundTest, ASecondManagerDestroysItselfAndTheFirstKeepsPlaying) {
  SoundManager* first = &sounds();
  MusicManager* firstMusic = MusicManager::instance.get();
  first->PlayBreakSomething();
  platform::Object& later = engine.CreateObject("Later");
  AddSoundPlayers(later);
  // Both new managers are marked as soon as they are added. The frame that follows lets their
  // removal run, to show that it disturbs neither the first instances nor the sound in progress.
  EXPECT_TRUE(later.child(0)->destroying());
  EXPECT_TRUE(later.child(1)->destroying());
  engine.Frame(20'000);
  EXPECT_EQ(SoundManager::instance.get(), first);
  EXPECT_EQ(MusicManager::instance.get(), firstMusic);
  EXPECT_TRUE(first->source->isPlaying());
}

TEST_F(SoundTest, TheManagersOutliveTheSceneThatMadeThem) {
  // The new scene builds nothing, so a manager found after the load can only be the one made
  // before it.
  engine.RegisterScene("Elsewhere", [](platform::Object&) {});
  sounds().PlayOpenSomething();
  engine.LoadSceneNow("Elsewhere");
  ASSERT_TRUE(SoundManager::instance);
  EXPECT_TRUE(channel().isPlaying());
}

TEST_F(SoundTest, TheMusicPlaysOnceAtThirtyPercentOfTheVolumeWhenItsSwitchIsOn) {
  WithRecord();
  MusicManager& music = *MusicManager::instance;
  const struct {
    bool on;
    float volume;
    bool plays;
    // The expected level is 0.3 × musicVolume / 100: 0.3 at 100 and 0.15 at 50.
    float expected;
  } cases[] = {{true, 100, true, 0.3f}, {true, 50, true, 0.15f}, {false, 100, false, 0.0f}};
  for (const auto& c : cases) {
    // The source is stopped by hand because the switch does not do it; otherwise the track from
    // the case before would still be playing in the last case, where nothing may play.
    music.source->Stop();
    record().isMusicOn = c.on;
    record().musicVolume = c.volume;
    music.PlayMusic();
    EXPECT_EQ(music.source->isPlaying(), c.plays) << c.volume;
    if (c.plays) {
      EXPECT_NEAR(music.source->mixerVolume(), c.expected, kMixerStep);
    }
  }
  // Turning the switch off does not stop a track already playing.
  record().isMusicOn = true;
  music.PlayMusic();
  record().isMusicOn = false;
  music.PlayMusic();
  EXPECT_TRUE(music.source->isPlaying());
}

// A piece of music is streamed: it sounds from the frame that plays it, none of it decoded
// aside, and reaches the output.
TEST_F(SoundTest, TheMusicStreamsFromTheFrameThatPlaysIt) {
  WithRecord();
  platform::Log::Clear();
  MusicManager& music = *MusicManager::instance;
  music.PlayMusic();
  EXPECT_FALSE(platform::AudioDevice::Decoding());
  EXPECT_TRUE(music.source->isPlaying());
  EXPECT_EQ(music.Playing(), MusicManager::kVillage);
  EXPECT_NEAR(music.source->mixerVolume(), 0.3f, kMixerStep);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (platform::AudioDevice::AudibleFrames() < 4096 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(platform::AudioDevice::AudibleFrames(), 4096u);
  EXPECT_TRUE(platform::Log::Lines().empty());
}

TEST_F(SoundTest, EachLevelHasThePieceOfItsKindOfPlace) {
  const struct {
    const char* level;
    const char* piece;
  } cases[] = {
      {"world00_0001", MusicManager::kVillage},
      {"world00_0010", MusicManager::kVillage},
      {"world00_0002", MusicManager::kWild},
      {"world00_0008", MusicManager::kWild},
      {"world00_0005", MusicManager::kCastle},
      {"world00_0012", MusicManager::kCastle},
      {"world07_0001", MusicManager::kWild},  // a level the table does not know
      {"", MusicManager::kWild},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(MusicManager::PieceForLevel(c.level), c.piece) << c.level;
  }
}

// A piece that plays goes on through the next level of the same kind (the volume it started at
// shows that it was not started again); a level of another kind starts its own.
TEST_F(SoundTest, APieceGoesOnThroughLevelsOfItsKindAndChangesWithThePlace) {
  WithRecord();
  MusicManager& music = *MusicManager::instance;
  music.PlayMusic();  // the main menu: the village's tune
  record().musicVolume = 50;
  music.PlayForLevel("world00_0001");
  EXPECT_EQ(music.Playing(), MusicManager::kVillage);
  EXPECT_NEAR(music.source->mixerVolume(), 0.3f, kMixerStep);
  music.PlayForLevel("world00_0002");
  EXPECT_EQ(music.Playing(), MusicManager::kWild);
  EXPECT_NEAR(music.source->mixerVolume(), 0.15f, kMixerStep);
  music.PlayForLevel("world00_0005");
  EXPECT_EQ(music.Playing(), MusicManager::kCastle);
  music.PlayEnding();
  EXPECT_EQ(music.Playing(), MusicManager::kEnding);
  // A piece that has ended starts again at the next level of its kind.
  music.source->Stop();
  EXPECT_EQ(music.Playing(), "");
  music.PlayForLevel("world00_0012");
  EXPECT_EQ(music.Playing(), MusicManager::kCastle);
  // With the music off nothing new starts, and what plays goes on.
  record().isMusicOn = false;
  music.PlayForLevel("world00_0003");
  EXPECT_EQ(music.Playing(), MusicManager::kCastle);
  music.source->Stop();
  music.PlayForLevel("world00_0003");
  EXPECT_EQ(music.Playing(), "");
  // A name the manager lacks plays nothing.
  record().isMusicOn = true;
  music.PlayPiece("music_nowhere");
  EXPECT_EQ(music.Playing(), "");
}

// Steps sound on a channel of their own, quietly, every second cell and never closer together
// than the gap, left foot and right foot in turn.
TEST_F(SoundTest, StepsSoundQuietlyEverySecondCellOnTheirOwnChannel) {
  WithRecord();
  SoundManager& s = sounds();
  ASSERT_TRUE(s.stepSource);
  AudioSource& feet = *s.stepSource;
  s.PlayOpenSomething();
  s.PlayStep();
  EXPECT_EQ(feet.clip(), nullptr);  // the first cell: no step yet
  s.PlayStep();
  EXPECT_EQ(feet.clip(), s.steps[0]);
  EXPECT_TRUE(feet.isPlaying());
  EXPECT_LE(feet.volume(), s.volHighRange * s.stepShare + 1e-6f);
  EXPECT_TRUE(Holds(s.openSomething, channel().clip()));
  EXPECT_TRUE(channel().isPlaying());  // the step cut nothing off
  s.PlayStep();
  s.PlayStep();  // two cells more, but at once (a dash): too soon
  EXPECT_EQ(feet.clip(), s.steps[0]);
  engine.Frame(static_cast<std::int64_t>(s.stepGap * 1e6f) + 20'000);
  s.PlayStep();  // the step that was due
  EXPECT_EQ(feet.clip(), s.steps[1]);
  s.PlayCoin();  // an effect cuts no step off
  EXPECT_TRUE(feet.isPlaying());
}

TEST_F(SoundTest, NoTrackOrNoRecordPlaysNothing) {
  MusicManager& music = *MusicManager::instance;
  music.PlayMusic();  // no game control yet
  EXPECT_FALSE(music.source->isPlaying());
  // With a record present, the missing track is the one thing left that can keep the music silent.
  WithRecord();
  music.music = nullptr;
  music.PlayMusic();
  EXPECT_FALSE(music.source->isPlaying());
}

}  // namespace
}  // namespace quillmoor
