/*
 * Plays the main menu by button name, from the startup scene on, and reads the record, tints,
 * captions, scene name and log. StartMenu loads the startup scene, lets the test change the
 * record, and then runs frames until the menu has read it. NewRun replaces the whole engine, so
 * one test can go through several starts. The online service is a fake whose state the test
 * shares: a sign-in stays open until Deliver answers it. Tests that need an account set it before
 * StartMenu.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "../services/fake_game_services.hpp"
#include "base/log.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "platform/device.hpp"
#include "scenes/scene_chain.hpp"
#include "services/g_play_boss.hpp"
#include "services/music_manager.hpp"
#include "services/sound_manager.hpp"
#include "ui/main_menu_script.hpp"

namespace quillmoor {
namespace {

using platform::Color;
using platform::Log;

using Services = testing::FakeGameServices;

// The game from Startup2 to the menu, in English, on an open (dummy) card. `before` changes the
// record before the menu starts.
class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Device::OverrideLanguageCode("en"); }
  // The language and the service client are set through static calls and would otherwise carry
  // over into the next test.
  void TearDown() override {
    platform::Device::OverrideLanguageCode("");
    GPlayBoss::UseClient(nullptr);
  }
  // The client is moved into GPlayBoss, so the test keeps its own share of the state to read the
  // requests and deliver answers.
  std::shared_ptr<Services::State> UseAccount(bool signedIn) {
    auto state = std::make_shared<Services::State>();
    state->signedIn = signedIn;
    GPlayBoss::UseClient(std::make_unique<Services>(state));
    return state;
  }
  void NewRun() {
    // Without this reset the new engine would be built while the old one was still alive, because
    // the assignment destroys the old one last. From here until StartMenu, menu points into the
    // destroyed run.
    run.reset();  // the old run's singletons go with it
    run = std::make_unique<platform::Engine>();
  }
  void StartMenu(const std::function<void(PlayerData&)>& before = {}) {
    platform::Engine& engine = *run;
    RegisterGameScenes(engine);
    engine.LoadSceneNow(SceneNames::kStartup2);
    // The record exists once the startup scene is loaded, and the menu has not started yet, so
    // this is the place to change what it will read.
    if (before) before(GameControl::Record());
    Log::Clear();
    Run(0.1);
    ASSERT_EQ(engine.ActiveSceneName(), SceneNames::kMainMenu);
    menu = engine.FindFirst<MainMenuScript>();
    ASSERT_NE(menu, nullptr);
  }
  void Run(double seconds) {
    // A frame is 1'000'000 / 60 = 16666 microseconds, and the count is cut to a whole number:
    // Run(0.1) is 6 frames and Run(0.05) is 3.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) run->Frame(1'000'000 / 60);
  }
  void Press(const std::string& name) {
    auto* button = platform::Ui::FindButton(run->SceneRoot(), name);
    ASSERT_NE(button, nullptr) << name << " is not shown";
    // Calls the button directly, with no touch involved, so it does not show whether something
    // lies over the button.
    button->Press();
  }
  bool Shown(const std::string& name) {
    return platform::Ui::FindButton(run->SceneRoot(), name) != nullptr;
  }
  // Counts within the menu's second child: 2 is the music switch, 3 the effects switch.
  Color SwitchTint(std::size_t child) {
    return menu->object().child(1)->child(child)->GetComponent<platform::UiImage>()->color;
  }
  std::string SignInCaption() {
    return menu->signInButton->child(0)->GetComponent<platform::Label>()->text;
  }
  PlayerData& record() { return GameControl::Record(); }
  platform::Engine& engine() { return *run; }
  platform::AudioSource& musicChannel() { return *MusicManager::instance->source; }

  // Declared before run and so destroyed after it: the card is still there while the engine and
  // its audio sources go.
  platform::AudioDevice card;
  std::unique_ptr<platform::Engine> run = std::make_unique<platform::Engine>();
  // Owned by the scene, so it is valid only while the menu scene is loaded.
  MainMenuScript* menu = nullptr;
};

TEST_F(MainMenuTest, TheMenuStartsTheMusicAndTintsTheSwitchesFromTheRecord) {
  // The mixed rows would show a switch that took its tint from the other one's flag.
  const struct {
    bool music, effects;
  } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", effects " +
                 (c.effects ? "on" : "off"));
    NewRun();
    StartMenu([&](PlayerData& r) {
      r.isMusicOn = c.music;
      r.isEffectsOn = c.effects;
    });
    EXPECT_EQ(musicChannel().isPlaying(), c.music);
    EXPECT_EQ(SwitchTint(2), c.music ? Color::White() : Color::Grey());
    EXPECT_EQ(SwitchTint(3), c.effects ? Color::White() : Color::Grey());
  }
}

TEST_F(MainMenuTest, TheMusicSwitchPressedTwiceIsBackAsItWasAndTheTrackPlaysOn) {
  StartMenu();
  ASSERT_TRUE(musicChannel().isPlaying());
  Press("Music");
  EXPECT_FALSE(record().isMusicOn);
  EXPECT_EQ(SwitchTint(2), Color::Grey());
  EXPECT_TRUE(musicChannel().isPlaying());  // the switch governs the next start only
  Press("Music");
  EXPECT_TRUE(record().isMusicOn);
  EXPECT_EQ(SwitchTint(2), Color::White());
  // The effects switch keeps its tint, so the two do not affect each other.
  EXPECT_EQ(SwitchTint(3), Color::White());
}

TEST_F(MainMenuTest, TheEffectsSwitchSilencesTheNextEffect) {
  StartMenu();
  Press("Effects");
  EXPECT_FALSE(record().isEffectsOn);
  EXPECT_EQ(SwitchTint(3), Color::Grey());
  // No effect is played; the volume that the manager reports is enough.
  EXPECT_EQ(SoundManager::instance->Vol(), 0.0f);
}

TEST_F(MainMenuTest, ResetAsksFirstAndCancelKeepsTheGame) {
  StartMenu([](PlayerData& r) { r.currentMoney = 42; });
  Press("Reset");
  EXPECT_TRUE(menu->resetConfirmation->activeInHierarchy());
  EXPECT_THAT(platform::Ui::VisibleTexts(engine().SceneRoot()),
              ::testing::Contains("Start a new game? Your current journey will be lost."));
  Run(0.1);
  EXPECT_EQ(engine().ActiveSceneName(), SceneNames::kMainMenu);
  // Frames have run since the question opened, so pressing Reset alone neither changes the scene
  // nor touches the record.
  EXPECT_EQ(record().currentMoney, 42);
  Press("Cancel");
  EXPECT_FALSE(menu->resetConfirmation->activeInHierarchy());
  EXPECT_FALSE(Shown("Confirm"));
  EXPECT_EQ(record().currentMoney, 42);
}

TEST_F(MainMenuTest, ConfirmingStartsANewGameInTheLevel) {
  StartMenu([](PlayerData& r) {
    r.currentMoney = 42;
    r.currentWorld = "world03";
    r.currentLevel = 7;
    // A setting is changed as well, so the comparison with a fresh PlayerData shows that settings
    // go along with the progress.
    r.isMusicOn = false;
  });
  Press("Reset");
  Press("Confirm");
  EXPECT_EQ(record(), PlayerData{});  // the old game is gone from memory at once
  // The world and level are read only after these frames, once the level scene has taken over.
  Run(0.05);
  EXPECT_EQ(engine().ActiveSceneName(), SceneNames::kLevel);
  EXPECT_EQ(record().currentWorld, "world00");
  EXPECT_EQ(record().currentLevel, 1);
}

TEST_F(MainMenuTest, AStrayTapBesideTheQuestionDoesNothing) {
  StartMenu([](PlayerData& r) { r.currentMoney = 42; });
  Press("Reset");
  // Where the play button stands, under the veil: 50 % across, 65 % down of 1280x720.
  engine().input().PushTouchDown(0, {640, 468});
  // Frames run between touch and lift, so the engine sees both halves of a tap. Press would not do
  // here, as it goes past whatever covers the button.
  Run(0.05);
  engine().input().PushTouchUp(0, {640, 468});
  Run(0.05);
  EXPECT_EQ(engine().ActiveSceneName(), SceneNames::kMainMenu);
  EXPECT_TRUE(menu->resetConfirmation->activeInHierarchy());
  EXPECT_EQ(record().currentMoney, 42);
}

TEST_F(MainMenuTest, UntilTheSignInButtonIsPressedTheLayoutShowsSignedOut) {
  // The account is already signed in, yet the menu shows the signed-out layout until the button is
  // used.
  auto account = UseAccount(true);
  StartMenu();
  EXPECT_EQ(SignInCaption(), "Sign in");
  EXPECT_FALSE(Shown("Achievements"));
  EXPECT_FALSE(menu->connectedAs->enabled);
}

TEST_F(MainMenuTest, TheMenuShowsTheAccountOnceTheSignInEnds) {
  for (bool accepted : {true, false}) {
    SCOPED_TRACE(accepted ? "accepted" : "cancelled");
    NewRun();
    auto account = UseAccount(false);
    StartMenu();
    Press("SignIn");
    EXPECT_EQ(account->requests.back(), "sign in");
    EXPECT_EQ(SignInCaption(), "Sign in");  // nothing changes before the service answers
    // Answers the open request; the menu has to change within this call, as no frame runs before
    // the checks.
    Services::Deliver(*account, accepted);
    EXPECT_EQ(SignInCaption(), accepted ? "Sign out" : "Sign in");
    EXPECT_EQ(Shown("Achievements"), accepted);
    EXPECT_EQ(menu->connectedAs->enabled, accepted);
    if (accepted) {
      EXPECT_EQ(menu->connectedAs->text, "Signed in as Ada");
    }
  }
}

TEST_F(MainMenuTest, WithoutOnlineServicesTheMenuSaysSoForAFewSeconds) {
  const std::string note = "Online services are unavailable";
  // Looks up run on each call, so it still works after NewRun has put another engine there.
  auto showsNote = [&] {
    const auto texts = platform::Ui::VisibleTexts(run->SceneRoot());
    return std::find(texts.begin(), texts.end(), note) != texts.end();
  };
  for (const char* button : {"SignIn", "Leaderboards"}) {
    SCOPED_TRACE(button);
    NewRun();
    GPlayBoss::UseClient(nullptr);  // the stand-alone build's: no service at all
    StartMenu();
    EXPECT_FALSE(showsNote());
    Press(button);
    EXPECT_TRUE(showsNote());
    // Runs about a tenth of a second past the time the note stays up.
    Run(MainMenuScript::kNoteSeconds + 0.1);
    EXPECT_FALSE(showsNote());
  }
  // A service that is there but signed out says nothing of the kind.
  NewRun();
  auto account = UseAccount(false);
  StartMenu();
  Press("SignIn");
  EXPECT_FALSE(showsNote());
}

TEST_F(MainMenuTest, SigningOutShowsTheSignedOutStateAtOnce) {
  auto account = UseAccount(false);
  StartMenu();
  Press("SignIn");
  Services::Deliver(*account, true);
  ASSERT_TRUE(Shown("Achievements"));
  Press("Achievements");
  EXPECT_EQ(account->requests.back(), "achievements screen");
  // The same button signs out once the account is signed in. No Deliver follows: the menu changes
  // at once.
  Press("SignIn");
  EXPECT_EQ(account->requests.back(), "sign out");
  EXPECT_EQ(SignInCaption(), "Sign in");
  EXPECT_FALSE(Shown("Achievements"));
  EXPECT_FALSE(menu->connectedAs->enabled);
}

TEST_F(MainMenuTest, AnAnswerAfterTheMenuHasGoneIsDropped) {
  auto account = UseAccount(false);
  StartMenu();
  Press("SignIn");
  Press("Play");
  Run(0.05);
  ASSERT_EQ(engine().ActiveSceneName(), SceneNames::kLevel);
  Services::Deliver(*account, true);  // must not reach the destroyed menu
  // The answer still reaches the service side, so the player is signed in although the menu that
  // asked is gone.
  EXPECT_TRUE(GPlayBoss::isAuthenticated());
}

TEST_F(MainMenuTest, TheServiceScreensWhileSignedOutOnlySaySo) {
  StartMenu();
  Press("Leaderboards");
  EXPECT_TRUE(Log::Contains("Cannot show leaderboard: not logged in"));
  // The achievements button is hidden while signed out and Press would fail, so the handler is
  // called directly.
  menu->achievementsClick();
  EXPECT_TRUE(Log::Contains("Cannot show Achievements, not logged in"));
}

TEST_F(MainMenuTest, ResetAndCancelSoundLikeAWindow) {
  StartMenu();
  SoundManager& sounds = *SoundManager::instance;
  Press("Reset");
  // Compares the clip set on the source, which tells which sound was chosen last.
  EXPECT_EQ(sounds.source->clip(), sounds.windowOpen);
  Press("Cancel");
  EXPECT_EQ(sounds.source->clip(), sounds.windowClose);
}

}  // namespace
}  // namespace quillmoor
