#include "services/g_play_boss.hpp"

#include "platform/log.hpp"

namespace quillmoor {
namespace {

std::unique_ptr<GameServicesClient>& Slot() {
  static std::unique_ptr<GameServicesClient> client = std::make_unique<StandaloneGameServices>();
  return client;
}

}  // namespace

void StandaloneGameServices::Authenticate(bool, SignInCompletion done) {
  if (done) done(false, "no game services in this build");
}

GameServicesClient& GPlayBoss::Client() {
  return *Slot();
}

void GPlayBoss::UseClient(std::unique_ptr<GameServicesClient> client) {
  Slot() = client ? std::move(client) : std::make_unique<StandaloneGameServices>();
}

void GPlayBoss::Setup() {
  Client().Activate();
}

void GPlayBoss::SilentSignIn(SignInCompletion done) {
  if (isAuthenticated()) return;
  Client().Authenticate(true, std::move(done));
}

bool GPlayBoss::isAuthenticated() {
  return Client().IsAuthenticated();
}

// --- Minimal stand-ins for the main menu, replaced by the full online-services operations ---

void GPlayBoss::SignIn(SignInCompletion done) {
  if (isAuthenticated()) return;
  Client().Authenticate(false, std::move(done));
}

void GPlayBoss::SignOut() {}

std::string GPlayBoss::getUserName() {
  return {};
}

void GPlayBoss::ShowAchievements() {
  if (!isAuthenticated()) platform::Log::Info("Cannot show Achievements, not logged in");
}

void GPlayBoss::ShowLeaderboards() {
  if (!isAuthenticated()) platform::Log::Info("Cannot show leaderboard: not logged in");
}

}  // namespace quillmoor
