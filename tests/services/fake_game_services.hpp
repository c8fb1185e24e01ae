#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/game_services_client.hpp"

namespace quillmoor::testing {

// A game-services client for tests. It records every request in order and holds each answer
// until the test delivers it, as a real client answers later, on the main loop.
class FakeGameServices : public GameServicesClient {
 public:
  struct State {
    bool signedIn = false;
    std::string userName = "Ada";
    std::vector<std::string> requests;               // what the game asked for, in order
    std::vector<std::function<void(bool)>> pending;  // answers not delivered yet
  };

  explicit FakeGameServices(std::shared_ptr<State> state) : state_(std::move(state)) {}

  void SetDebugLogging(bool on) override { Note(on ? "debug logging on" : "debug logging off"); }
  void Initialize(const GameServicesConfiguration&) override { Note("initialize"); }
  void Activate() override { Note("activate"); }
  bool IsAuthenticated() const override { return state_->signedIn; }
  std::string UserName() const override { return state_->userName; }
  void Authenticate(bool silent, SignInCompletion done) override {
    Note(silent ? "sign in silently" : "sign in");
    // The answer waits in the state it changes: it holds that state weakly, or an answer never
    // delivered would keep the state alive for ever.
    state_->pending.push_back([weak = std::weak_ptr<State>(state_), done](bool success) {
      if (const auto state = weak.lock()) state->signedIn = success;
      if (done) done(success, success ? "" : "the player said no");
    });
  }
  void SignOut() override {
    Note("sign out");
    state_->signedIn = false;
  }
  void ShowAchievementsUI() override { Note("achievements screen"); }
  void ShowLeaderboardUI() override { Note("leaderboards screen"); }
  void IncrementAchievement(const std::string& id, std::int32_t steps,
                            ReportCompletion done) override {
    Answer("increment " + id + " by " + std::to_string(steps), std::move(done));
  }
  void ReportProgress(const std::string& id, double percent, ReportCompletion done) override {
    Answer("progress " + id + " " + std::to_string(percent), std::move(done));
  }
  void ReportScore(std::int64_t score, const std::string& board, ReportCompletion done) override {
    Answer("score " + std::to_string(score) + " on " + board, std::move(done));
  }

  // Delivers the oldest answer held back.
  static void Deliver(State& state, bool success) {
    auto answer = std::move(state.pending.front());
    state.pending.erase(state.pending.begin());
    answer(success);
  }

 private:
  void Note(const std::string& request) { state_->requests.push_back(request); }
  void Answer(const std::string& request, ReportCompletion done) {
    Note(request);
    state_->pending.push_back(std::move(done));
  }

  std::shared_ptr<State> state_;
};

}  // namespace quillmoor::testing
