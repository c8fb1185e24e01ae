/*
 * Passes each call on to the single client held in Slot(), which begins as the stand-alone one and
 * is never null, so Client() dereferences it unchecked. Reports and screens go through only if
 * that client says the player is signed in, and a report carries a completion from LogAnswer that
 * logs the result. Setup() configures just the client held at that moment, so a replacement has to
 * be installed with UseClient() before it.
 */
#include "services/g_play_boss.hpp"

#include <utility>

#include "base/log.hpp"

namespace quillmoor {
namespace {

// Built on the first call, so the client exists however early another part of the program asks for
// it.
std::unique_ptr<GameServicesClient>& Slot() {
  static std::unique_ptr<GameServicesClient> client = std::make_unique<StandaloneGameServices>();
  return client;
}

// Logs the service's answer to a report: the prefix, then True or False.
ReportCompletion LogAnswer(const char* prefix) {
  // Captures the pointer, not the text: the prefix must outlive a completion that may run later,
  // as string literals do.
  return [prefix](bool success) {
    platform::Log::Info(std::string(prefix) + (success ? "True" : "False"));
  };
}

}  // namespace

void StandaloneGameServices::Authenticate(bool, SignInCompletion done) {
  // Calling an empty std::function throws, so a caller may pass no completion.
  if (done) done(false, "no game services in this build");
}

bool GPlayBoss::available() {
  return Client().Available();
}

GameServicesClient& GPlayBoss::Client() {
  return *Slot();
}

void GPlayBoss::UseClient(std::unique_ptr<GameServicesClient> client) {
  // The assignment destroys the previous client, so a reference obtained earlier from Client()
  // must not be kept across this call.
  Slot() = client ? std::move(client) : std::make_unique<StandaloneGameServices>();
}

void GPlayBoss::Setup() {
  const GameServicesConfiguration configuration;  // every option at its default
  Client().SetDebugLogging(false);
  Client().Initialize(configuration);
  Client().Activate();
}

void GPlayBoss::SilentSignIn(SignInCompletion done) {
  if (isAuthenticated()) return;
  Client().Authenticate(true, std::move(done));
}

void GPlayBoss::SignIn(SignInCompletion done) {
  if (isAuthenticated()) return;
  Client().Authenticate(false, std::move(done));
}

void GPlayBoss::SignOut() {
  Client().SignOut();
}

bool GPlayBoss::isAuthenticated() {
  return Client().IsAuthenticated();
}

std::string GPlayBoss::getUserName() {
  return Client().UserName();
}

void GPlayBoss::ShowAchievements() {
  if (isAuthenticated()) {
    Client().ShowAchievementsUI();
  } else {
    platform::Log::Info("Cannot show Achievements, not logged in");
  }
}

void GPlayBoss::ShowLeaderboards() {
  if (isAuthenticated()) {
    Client().ShowLeaderboardUI();
  } else {
    platform::Log::Info("Cannot show leaderboard: not logged in");
  }
}

void GPlayBoss::IncrementAchievement(const std::string& id, std::int32_t steps) {
  if (!isAuthenticated()) return;
  Client().IncrementAchievement(id, steps, LogAnswer("Achievement increment: "));
}

void GPlayBoss::UnlockAchievement(const std::string& id) {
  if (!isAuthenticated()) return;
  Client().ReportProgress(id, 100.0, LogAnswer("Unlock: "));
}

void GPlayBoss::UpdateScore(std::int64_t score, const std::string& leaderboard) {
  if (!isAuthenticated()) return;
  Client().ReportScore(score, leaderboard, LogAnswer("Leaderboard update success: "));
}

}  // namespace quillmoor
