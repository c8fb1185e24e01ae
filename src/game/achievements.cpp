#include "game/achievements.hpp"

#include "game/game_control.hpp"
#include "services/g_play_boss.hpp"
#include "services/gpgs_ids.hpp"

namespace quillmoor {

namespace {

// Raises one counter of the singleton's record. Wraps at the 32-bit limit instead of overflowing,
// since a save file may bring any value.
void RaiseCounter(std::int32_t Achievements::*counter) {
  GameControl* gc = GameControl::control.get();
  if (gc == nullptr) return;
  std::int32_t& value = gc->playerData.achievements.*counter;
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
}

}  // namespace

// Each deed is also reported online at once, one step at a time. The wrapper sends it only while
// the player is signed in: a deed done signed out is counted here and never sent later.

void Achievements::AddOneCollectible() {
  RaiseCounter(&Achievements::collectionItems);
  GPlayBoss::IncrementAchievement(GPGSIds::achievement_collector, 1);
}

void Achievements::AddOneCoin() {
  RaiseCounter(&Achievements::coins);
  GPlayBoss::IncrementAchievement(GPGSIds::achievement_banker, 1);
}

void Achievements::AddOneBreak() {
  RaiseCounter(&Achievements::breaks);
  GPlayBoss::IncrementAchievement(GPGSIds::achievement_breaker, 1);
}

void Achievements::AddOneLevelExplored() {
  RaiseCounter(&Achievements::levels);
  GPlayBoss::IncrementAchievement(GPGSIds::achievement_explorer, 1);
}

void Achievements::AddOneKill() {
  RaiseCounter(&Achievements::kills);
  GPlayBoss::IncrementAchievement(GPGSIds::achievement_serial_killer, 1);
}

void Achievements::AddOneDiscussion() {
  RaiseCounter(&Achievements::discussions);
  GPlayBoss::IncrementAchievement(GPGSIds::achievement_serial_speaker, 1);
}

}  // namespace quillmoor
