#pragma once

#include <functional>
#include <string>

namespace quillmoor {

// Completion of a sign-in: whether it succeeded, and the service's error text.
using SignInCompletion = std::function<void(bool success, const std::string& error)>;

// The online game-services account of the platform, as the game sees it.
class GameServicesClient {
 public:
  virtual ~GameServicesClient() = default;
  virtual void Activate() = 0;               // configure and activate the client
  virtual bool IsAuthenticated() const = 0;  // the local player is signed in
  // Signs in, without any screen when `silent`; calls `done` once, on the main loop.
  virtual void Authenticate(bool silent, SignInCompletion done) = 0;
};

// The client of the stand-alone build: there is no account, the player is always signed out.
class StandaloneGameServices : public GameServicesClient {
 public:
  void Activate() override {}
  bool IsAuthenticated() const override { return false; }
  void Authenticate(bool silent, SignInCompletion done) override;
};

}  // namespace quillmoor
