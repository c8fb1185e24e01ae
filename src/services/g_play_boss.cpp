#include "services/g_play_boss.hpp"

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

}  // namespace quillmoor
