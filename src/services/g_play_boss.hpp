#pragma once

#include <memory>
#include <string>

#include "services/game_services_client.hpp"

namespace quillmoor {

// The game's only contact with the online game-services client. Every request checks the sign-in
// state first; nothing fails loudly, since the game works without an account.
class GPlayBoss {
 public:
  static void Setup();                              // configures and activates the client, once
  static void SilentSignIn(SignInCompletion done);  // signs in without a screen
  static bool isAuthenticated();                    // the player is signed in

  // Minimal stand-ins so the main menu builds and runs; the full online-services operations
  // replace them when that work lands.
  static void SignIn(SignInCompletion done);  // signs in with the service's screens
  static void SignOut();                      // (no-op here) signs out
  static std::string getUserName();           // (empty here) the signed-in player's name
  static void ShowAchievements();             // the service's achievements screen
  static void ShowLeaderboards();             // the service's screen of all leaderboards
  // Replaces the client (tests; a platform with a real service). Null restores the stand-alone one.
  static void UseClient(std::unique_ptr<GameServicesClient> client);
  static GameServicesClient& Client();
};

}  // namespace quillmoor
