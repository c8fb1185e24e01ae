/*
 * Checks how the game's static GPlayBoss front end and the achievement counters talk to a
 * game-services client. The fixture installs a fake client and shares its state: a call on
 * GPlayBoss lands in the list of requests, and its answer waits until the test delivers it. Tests
 * can therefore look at the moment between a request and its answer as well as at the outcome.
 * GPlayBoss and the log outlive a single test, so the fixtures install the client and clear the
 * log before each one.
 */
#include "services/g_play_boss.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "engine/engine.hpp"
#include "fake_game_services.hpp"
#include "game/achievements.hpp"
#include "game/game_control.hpp"
#include "services/gpgs_ids.hpp"

namespace quillmoor {
namespace {

using platform::Log;
using testing::FakeGameServices;
using Requests = std::vector<std::string>;

// The test and the fake hold the same State, so a test can read requests and deliver answers
// although GPlayBoss owns the fake itself.
class GPlayBossTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GPlayBoss::UseClient(std::make_unique<FakeGameServices>(client));
    Log::Clear();
  }
  // GPlayBoss is static, so without this the fake would stay installed for whichever test runs
  // next.
  void TearDown() override { GPlayBoss::UseClient(nullptr); }

  // Call this only while signed out and with no answer waiting. When signed in, GPlayBoss asks
  // nothing, so Deliver would find no answer to take; with an older one waiting, it would deliver
  // that instead. The requests are cleared so that tests see only what comes after the sign-in.
  void SignIn() {
    GPlayBoss::SignIn(nullptr);
    FakeGameServices::Deliver(*client, true);
    client->requests.clear();
  }

  std::shared_ptr<FakeGameServices::State> client = std::make_shared<FakeGameServices::State>();
};

TEST_F(GPlayBossTest, SetupConfiguresTheClientWithItsOwnLogOffThenActivatesIt) {
  GPlayBoss::Setup();
  EXPECT_EQ(client->requests, (Requests{"debug logging off", "initialize", "activate"}));
}

TEST_F(GPlayBossTest, SignInCompletesWhenTheClientAnswers) {
  std::vector<std::pair<bool, std::string>> outcomes;
  // One handler serves both attempts, so the outcomes also show the order of the answers. It holds
  // the vector by reference, which works because both answers are delivered inside this test.
  auto done = [&](bool success, const std::string& error) {
    outcomes.emplace_back(success, error);
  };
  GPlayBoss::SilentSignIn(done);
  EXPECT_TRUE(outcomes.empty());  // not inside the call: the answer comes later
  FakeGameServices::Deliver(*client, false);
  EXPECT_FALSE(GPlayBoss::isAuthenticated());
  GPlayBoss::SignIn(done);
  FakeGameServices::Deliver(*client, true);
  EXPECT_TRUE(GPlayBoss::isAuthenticated());
  EXPECT_EQ(GPlayBoss::getUserName(), "Ada");
  EXPECT_EQ(outcomes,
            (std::vector<std::pair<bool, std::string>>{{false, "the player said no"}, {true, ""}}));
  EXPECT_EQ(client->requests, (Requests{"sign in silently", "sign in"}));
}

TEST_F(GPlayBossTest, SigningInWhileSignedInAsksNothingAndNeverCompletes) {
  SignIn();
  bool called = false;
  GPlayBoss::SignIn([&](bool, const std::string&) { called = true; });
  GPlayBoss::SilentSignIn([&](bool, const std::string&) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_TRUE(client->requests.empty());
  // With no answer waiting, the completions cannot be called later either.
  EXPECT_TRUE(client->pending.empty());
}

TEST_F(GPlayBossTest, SignOutIsAskedWhateverTheState) {
  GPlayBoss::SignOut();
  SignIn();
  GPlayBoss::SignOut();
  // The fake signs out at once and holds no answer back, so there is nothing to deliver before
  // this check.
  EXPECT_FALSE(GPlayBoss::isAuthenticated());
  EXPECT_EQ(client->requests, (Requests{"sign out"}));  // the one before SignIn() was cleared
}

struct Report {
  const char* what;
  std::function<void()> call;
  std::string request;  // what reaches the client when signed in
  std::string logPrefix;
};

// The expected requests are spelled as the fake records them: std::to_string gives a double six
// decimals, so a full unlock reads 100.000000. The score of 9000000000 does not fit in 32 bits, so
// it arrives whole only if it is passed on as a 64-bit number.
std::vector<Report> Reports() {
  return {
      {"increment", [] { GPlayBoss::IncrementAchievement(GPGSIds::achievement_banker, 1); },
       "increment " + GPGSIds::achievement_banker + " by 1", "Achievement increment: "},
      {"unlock", [] { GPlayBoss::UnlockAchievement(GPGSIds::achievement_explorer); },
       "progress " + GPGSIds::achievement_explorer + " 100.000000", "Unlock: "},
      {"score", [] { GPlayBoss::UpdateScore(9'000'000'000, "leaderboard_gold"); },
       "score 9000000000 on leaderboard_gold", "Leaderboard update success: "},
  };
}

TEST_F(GPlayBossTest, ReportsWhileSignedOutSendAndWriteNothing) {
  for (const Report& report : Reports()) report.call();
  EXPECT_TRUE(client->requests.empty());
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(GPlayBossTest, ReportsWhileSignedInLogTheServicesAnswer) {
  SignIn();
  for (const Report& report : Reports()) {
    for (bool success : {true, false}) {
      // Both lists are emptied for each outcome, so that the exact comparisons below see one
      // report and one answer.
      Log::Clear();
      client->requests.clear();
      report.call();
      EXPECT_EQ(client->requests, Requests{report.request}) << report.what;
      EXPECT_TRUE(Log::Lines().empty()) << report.what;  // nothing before the answer
      FakeGameServices::Deliver(*client, success);
      // The logged outcome is spelled with a capital letter, which std::to_string or a stream
      // would not give for a bool.
      EXPECT_EQ(Log::Lines(), Requests{report.logPrefix + (success ? "True" : "False")})
          << report.what;
    }
  }
}

TEST_F(GPlayBossTest, ScreensOpenOnlyWhenSignedInAndSaySoOtherwise) {
  GPlayBoss::ShowAchievements();
  GPlayBoss::ShowLeaderboards();
  EXPECT_EQ(Log::Lines(), (Requests{"Cannot show Achievements, not logged in",
                                    "Cannot show leaderboard: not logged in"}));
  EXPECT_TRUE(client->requests.empty());
  SignIn();
  Log::Clear();
  GPlayBoss::ShowAchievements();
  GPlayBoss::ShowLeaderboards();
  EXPECT_EQ(client->requests, (Requests{"achievements screen", "leaderboards screen"}));
  EXPECT_TRUE(Log::Lines().empty());
}

// Uses no fixture, as it needs GPlayBoss without a client. Here the completion runs inside SignIn
// itself: the error is checked with nothing delivered in between, unlike with the fake.
TEST(GPlayBossStandalone, ThePlayerIsAlwaysSignedOut) {
  GPlayBoss::UseClient(nullptr);
  GPlayBoss::Setup();
  std::vector<std::string> errors;
  GPlayBoss::SignIn([&](bool success, const std::string& error) {
    EXPECT_FALSE(success);
    errors.push_back(error);
  });
  EXPECT_FALSE(GPlayBoss::isAuthenticated());
  EXPECT_EQ(errors, Requests{"no game services in this build"});
  EXPECT_EQ(GPlayBoss::getUserName(), "");
}

TEST(GPGSIds, SixDistinctIdentifiersAsTheServiceIssuesThem) {
  const std::set<std::string> ids = {
      GPGSIds::achievement_breaker,        GPGSIds::achievement_collector,
      GPGSIds::achievement_serial_speaker, GPGSIds::achievement_banker,
      GPGSIds::achievement_explorer,       GPGSIds::achievement_serial_killer};
  // A set drops duplicates, so two equal identifiers would leave fewer than six.
  EXPECT_EQ(ids.size(), 6u);
  for (const std::string& id : ids) EXPECT_EQ(id.size(), 18u) << id;
}

// --- The deed counters' reports ---------------------------------------------------------------
// (How the counters themselves rise is tested with the player record.)

class OnlineAchievementsTest : public GPlayBossTest {
 protected:
  // The client goes in first, so it is in place before GameControl is created. Adding the
  // component must set GameControl::control, since the tests reach the player record through
  // GameControl; the log is then cleared of whatever the setup wrote.
  void SetUp() override {
    GPlayBossTest::SetUp();
    engine.CreateObject("GameControl").AddComponent<GameControl>();
    ASSERT_TRUE(GameControl::control);
    Log::Clear();
  }
  Achievements& Counters() { return GameControl::Record().achievements; }
  // Belongs to the fixture, so each test has a fresh engine. It is destroyed after TearDown has
  // taken the client away.
  platform::Engine engine;
};

TEST_F(OnlineAchievementsTest, EachDeedSendsOneStepOfItsOwnAchievement) {
  const struct {
    void (*deed)();
    const std::string& id;
  } deeds[] = {
      {&Achievements::AddOneCollectible, GPGSIds::achievement_collector},
      {&Achievements::AddOneCoin, GPGSIds::achievement_banker},
      {&Achievements::AddOneBreak, GPGSIds::achievement_breaker},
      {&Achievements::AddOneLevelExplored, GPGSIds::achievement_explorer},
      {&Achievements::AddOneKill, GPGSIds::achievement_serial_killer},
      {&Achievements::AddOneDiscussion, GPGSIds::achievement_serial_speaker},
  };
  SignIn();
  for (const auto& d : deeds) {
    // Cleared for each deed, so that a step sent to another achievement as well would show up in
    // the comparison.
    client->requests.clear();
    d.deed();
    EXPECT_EQ(client->requests, Requests{"increment " + d.id + " by 1"});
  }
}

TEST_F(OnlineAchievementsTest, DeedsWhileSignedOutAreCountedButNeverSentLater) {
  Achievements::AddOneCoin();
  Achievements::AddOneCoin();
  EXPECT_EQ(Counters().coins, 2);
  EXPECT_TRUE(client->requests.empty());
  SignIn();
  Achievements::AddOneCoin();
  EXPECT_EQ(Counters().coins, 3);
  // Three coins are counted but one step is sent: signing in does not catch up on the two earned
  // before it.
  EXPECT_EQ(client->requests, Requests{"increment " + GPGSIds::achievement_banker + " by 1"});
}

TEST_F(OnlineAchievementsTest, TheRecordReportsAFirstVisitAndACollectibleFound) {
  SignIn();
  PlayerData& record = GameControl::Record();
  record.CurrentLevelMemory();
  record.CurrentLevelMemory();  // known by now: not explored again
  // The feather counts as a collectible and sends a step; the key is added to the record too but
  // sends nothing.
  record.AddObject("collectible_feather");
  record.AddObject("key_red");
  EXPECT_EQ(client->requests, (Requests{"increment " + GPGSIds::achievement_explorer + " by 1",
                                        "increment " + GPGSIds::achievement_collector + " by 1"}));
}

}  // namespace
}  // namespace quillmoor
