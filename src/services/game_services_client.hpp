#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace quillmoor {

// Completion of a sign-in: whether it succeeded, and the service's error text.
using SignInCompletion = std::function<void(bool success, const std::string& error)>;
// Completion of a report (achievement step, progress, score): whether the service took it.
using ReportCompletion = std::function<void(bool success)>;

// The client's options. The game sets none: every option keeps the client's default.
struct GameServicesConfiguration {};

// The online game-services account of the platform, as the game sees it. Everything is called
// from the main loop, and every completion must come back on the main loop, once: a completion
// may change the interface.
class GameServicesClient {
 public:
  virtual ~GameServicesClient() = default;

  // Set-up, once per run, in this order.
  virtual void SetDebugLogging(bool on) = 0;  // the client's own log lines
  virtual void Initialize(const GameServicesConfiguration& configuration) = 0;
  virtual void Activate() = 0;  // becomes the platform's provider of game services
  // There is a service to reach at all (the stand-alone build has none).
  virtual bool Available() const { return true; }

  // The local player.
  virtual bool IsAuthenticated() const = 0;  // signed in
  virtual std::string UserName() const = 0;  // the signed-in player's name
  // Signs in, without any screen when `silent` (only an account already linked succeeds).
  virtual void Authenticate(bool silent, SignInCompletion done) = 0;
  virtual void SignOut() = 0;

  // The service's own screens.
  virtual void ShowAchievementsUI() = 0;
  virtual void ShowLeaderboardUI() = 0;  // every leaderboard of the game

  // Reports.
  virtual void IncrementAchievement(const std::string& id, std::int32_t steps,
                                    ReportCompletion done) = 0;
  // Progress of an achievement in percent (100 unlocks it).
  virtual void ReportProgress(const std::string& id, double percent, ReportCompletion done) = 0;
  virtual void ReportScore(std::int64_t score, const std::string& leaderboard,
                           ReportCompletion done) = 0;
};

// The client of the stand-alone build: there is no account, the player is always signed out,
// and a sign-in fails at once.
class StandaloneGameServices : public GameServicesClient {
 public:
  void SetDebugLogging(bool) override {}
  void Initialize(const GameServicesConfiguration&) override {}
  void Activate() override {}
  bool Available() const override { return false; }
  bool IsAuthenticated() const override { return false; }
  std::string UserName() const override { return {}; }
  void Authenticate(bool silent, SignInCompletion done) override;
  void SignOut() override {}
  void ShowAchievementsUI() override {}
  void ShowLeaderboardUI() override {}
  // Never asked while signed out; nothing is sent, so nothing answers.
  void IncrementAchievement(const std::string&, std::int32_t, ReportCompletion) override {}
  void ReportProgress(const std::string&, double, ReportCompletion) override {}
  void ReportScore(std::int64_t, const std::string&, ReportCompletion) override {}
};

}  // namespace quillmoor
