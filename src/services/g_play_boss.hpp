#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "services/game_services_client.hpp"

namespace quillmoor {

// The game's only contact with the online game-services client. Every request checks the sign-in
// state first and writes its outcome to the debug log; while the player is signed out requests
// are skipped and lost (nothing is queued), since the game works without an account. The
// sign-in state lives in the client and is read fresh on every call.
class GPlayBoss {
 public:
  static void Setup();  // configures and activates the client, once, before anything else
  // Signs in without a screen (start-up), or with the service's screens (main menu). Nothing
  // at all, not even the completion, when the player is already signed in.
  static void SilentSignIn(SignInCompletion done);
  static void SignIn(SignInCompletion done);
  static void SignOut();             // signs out, whatever the state
  static bool isAuthenticated();     // the player is signed in
  static bool available();           // there is an online service to reach
  static std::string getUserName();  // the signed-in player's name
  static void ShowAchievements();    // the service's achievements screen, when signed in
  static void ShowLeaderboards();    // the service's leaderboards screen, when signed in
  // Adds steps to an incremental achievement (the deed counters call it with 1).
  static void IncrementAchievement(const std::string& id, std::int32_t steps);
  static void UnlockAchievement(const std::string& id);  // reports the achievement at 100%
  static void UpdateScore(std::int64_t score, const std::string& leaderboard);  // posts a score

  // Replaces the client (tests; a platform with a real service). Null restores the stand-alone one.
  static void UseClient(std::unique_ptr<GameServicesClient> client);
  static GameServicesClient& Client();
};

}  // namespace quillmoor
