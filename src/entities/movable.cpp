/*
 * Glides a character round a closed loop of grid cells and turns it to the player when the two are
 * neighbours. A fixed step does one or the other, not both; the walk heads for the cell at
 * pathCurrentStep and advances that index on arrival. Start has to find the grid before it places
 * the character, because without a grid the next step is just the current position and the
 * player's cell is unknown. The speech bubble runs beside the movement as a task of its own.
 */
#include "entities/movable.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/drawable.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/resources.hpp"
#include "entities/player_movement.hpp"
#include "game/game_control.hpp"
#include "level/row_depth.hpp"
#include "ui/player_interface.hpp"

namespace quillmoor {

using platform::Cell;
using platform::Vec3;

namespace {

// Differences are taken in 64 bits, so cells at opposite ends of the 32-bit range cannot overflow.
bool Near(Cell a, Cell b, std::int32_t distance) {
  return std::llabs(std::int64_t{a.x} - b.x) <= distance &&
         std::llabs(std::int64_t{a.y} - b.y) <= distance;
}

}  // namespace

void Movable::Start() {
  Animated::Start();
  // A level file may give no speed, or a negative one: such a character stands still, and its
  // pictures keep their own pace rather than an endless one.
  if (movementSpeed > 0.0f) anim.SecsPerFrame = anim.SecsPerFrame * 5.0f / movementSpeed;
  // The character lies on the monsters' or the characters' layer of the level grid.
  if (platform::Object* layer = object().parent()) {
    if (platform::Object* level = layer->parent()) {
      if (auto* g = level->GetComponent<platform::Grid>()) grid = level->HandleTo(g);
    }
  }
  if (pathToFollow.empty()) return;
  object().SetWorldPosition(FindNextStep());
  // The inner cells are appended in reverse, without either end, so that wrapping to index 0
  // repeats no cell: A B C D gains C B. Two cells already alternate by wrapping, and for a single
  // one the unsigned size() - 2 would become a huge index.
  if (pathToFollow.size() >= 3) {
    for (std::size_t i = pathToFollow.size() - 2; i >= 1; --i) {
      const Cell back = pathToFollow[i];
      pathToFollow.push_back(back);
    }
  }
}

void Movable::FixedUpdate() {
  // The route index is left alone while facing the player, so the walk later resumes toward the
  // same cell.
  if (IsPlayerNearby(1)) {
    FacePlayer();
    return;
  }
  if (canMove) MoveThroughPredeterminedPath();
}

// The index is clamped into the route, so -1 reads the first cell and 9 in a route of six reads
// the last. The point lies one full cell size beyond the cell's CellToWorld position in x and y,
// and its depth follows the cell's row.
Vec3 Movable::FindNextStep() const {
  const platform::Grid* level = grid.get();
  if (!level || pathToFollow.empty()) return object().WorldPosition();
  std::size_t i = static_cast<std::size_t>(std::max(pathCurrentStep, 0));
  if (i >= pathToFollow.size()) i = pathToFollow.size() - 1;
  const Cell cell = pathToFollow[i];
  const Vec3 corner = level->CellToWorld(cell);
  return {corner.x + level->cellSize.x, corner.y + level->cellSize.y,
          RowDepth(cell.y, kCharacterNearer)};
}

void Movable::MoveThroughPredeterminedPath() {
  if (!CanMove() || pathToFollow.empty()) return;
  Vec3 target = FindNextStep();
  const Vec3 here = object().WorldPosition();
  // Depth plays no part in arrival. The new target is taken in the same step, so the character
  // does not pause at a cell; in a route of six, index 5 goes to 6 and wraps to 0.
  if (std::abs(here.x - target.x) + std::abs(here.y - target.y) < kReached) {
    ++pathCurrentStep;
    if (pathCurrentStep >= static_cast<std::int32_t>(pathToFollow.size())) pathCurrentStep = 0;
    target = FindNextStep();
  }
  const float reach = std::max(movementSpeed, 0.0f) * platform::Engine::kFixedDeltaTime;
  const Vec3 moved = platform::MoveTowards(here, target, reach);
  object().SetWorldPosition(moved);
  // The direction is position minus target, the reverse of the heading: walking right passes a
  // negative x.
  anim.SetDirection(moved.x - target.x, moved.y - target.y, false, false);
}

Cell Movable::CurrentCell() const {
  const platform::Grid* level = grid.get();
  return level ? level->WorldToCell(object().WorldPosition()) : Cell{};
}

std::vector<Cell> Movable::CellsWalked() const {
  const Cell here = CurrentCell();
  std::vector<Cell> cells{here};
  if (!grid || pathToFollow.empty()) return cells;
  // Its heading, one cell at a time on each axis: a long leg of the route is glided straight.
  const Vec3 at = object().WorldPosition();
  const Vec3 to = FindNextStep();
  // Offsets within kReached count as no movement, so a tiny drift on one axis does not turn a
  // straight leg into a diagonal. Heading right from (4, 2) gives (4, 2), (5, 2) and (3, 2).
  const auto sign = [](float d) { return d > kReached ? 1 : d < -kReached ? -1 : 0; };
  const int dx = sign(to.x - at.x), dy = sign(to.y - at.y);
  if (dx == 0 && dy == 0) return cells;
  cells.push_back({here.x + dx, here.y + dy, 0});
  cells.push_back({here.x - dx, here.y - dy, 0});
  return cells;
}

// The pivot is a fraction of the drawn size: a picture 2 wide with pivot 0.5 at x = 10 covers 9 up
// to, but not including, 11.
bool Movable::BodyContains(Vec3 worldPoint) const {
  if (!sp || !sp->sprite.valid()) return false;
  const platform::Vec2 drawn = sp->DrawnSize();
  const Vec3 at = object().WorldPosition();
  const float left = at.x - drawn.x * sp->sprite.pivot.x;
  const float bottom = at.y - drawn.y * sp->sprite.pivot.y;
  return worldPoint.x >= left && worldPoint.x < left + drawn.x && worldPoint.y >= bottom &&
         worldPoint.y < bottom + drawn.y;
}

// An empty handle is looked up again on the next call, so a player that appears after this
// character is still found.
platform::Object* Movable::PlayerObject() const {
  if (!playerHandle && GameControl::control) playerHandle = GameControl::control->playerReference;
  return playerHandle.get();
}

PlayerMovement* Movable::PlayerController() const {
  if (!controllerHandle) {
    if (platform::Object* p = PlayerObject()) {
      if (auto* controller = p->GetComponent<PlayerMovement>()) {
        controllerHandle = p->HandleTo(controller);
      }
    }
  }
  return controllerHandle.get();
}

bool Movable::PlayerCell(Cell& cell) const {
  const platform::Object* p = PlayerObject();
  const platform::Grid* level = grid.get();
  if (!p || !level) return false;
  cell = level->WorldToCell(p->WorldPosition());
  return true;
}

bool Movable::IsPlayerNearby(std::int32_t distInCells) const {
  Cell playerCell;
  if (!PlayerCell(playerCell)) return false;
  return Near(playerCell, CurrentCell(), distInCells);
}

// A missing controller, interface or game control does not hold the character back; only an open
// modal window or a dead player does.
bool Movable::CanMove() const {
  if (const PlayerMovement* controller = PlayerController()) {
    const PlayerInterface* ui = controller->GetPlayerInterface();
    if (ui && ui->IsModalWindowDisplayed()) return false;
  }
  return !GameControl::control || GameControl::control->playerData.currentLife > 0.0f;
}

void Movable::FacePlayer() {
  Cell playerCell;
  if (!PlayerCell(playerCell)) return;
  const Cell me = CurrentCell();
  anim.ManageIdleDirection(playerCell.x, playerCell.y, me.x, me.y);
}

void Movable::DisplaySpeech(const std::string& bubble) {
  if (!speechLoaded) {
    speechLoaded = true;
    if (platform::Object* bubbleObject = object().child(kSpeechChild)) {
      speech = bubbleObject->handle();
    }
    spritesSpeech = platform::Resources::LoadAllSprites("Speech/" + bubble);
    speechName = bubble;
  }
  // Callers may ask on every step: the flag keeps a second animation task from starting beside the
  // first.
  if (speechAnimated) return;
  speechAnimated = true;
  if (platform::Object* bubbleObject = speech.get()) bubbleObject->SetActive(true);
  StartTask("AnimateSpriteSpeech", AnimateSpriteSpeech());
}

void Movable::HideSpeech() {
  // Hidden already: nothing is shown and no task runs, so there is nothing to stop (a monster
  // asks this on every step it does not see the player).
  if (!speechAnimated) return;
  speechAnimated = false;
  if (platform::Object* bubbleObject = speech.get()) {
    bubbleObject->SetActive(false);
    StopTask("AnimateSpriteSpeech");
  }
}

// Loops until HideSpeech stops it. The bubble is fetched again after each wait, since it may have
// gone meanwhile, and the empty check also guards the modulo against zero. indexSpeech outlives
// the task, so a bubble shown again carries on from the frame it had reached.
platform::Task Movable::AnimateSpriteSpeech() {
  for (;;) {
    co_await platform::WaitSeconds(kSpeechSecsPerFrame);
    platform::Object* bubbleObject = speech.get();
    auto* renderer =
        bubbleObject ? bubbleObject->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (renderer && !spritesSpeech.empty()) {
      if (indexSpeech >= static_cast<int>(spritesSpeech.size())) indexSpeech = 0;
      renderer->sprite = spritesSpeech[static_cast<std::size_t>(indexSpeech)];
      indexSpeech = (indexSpeech + 1) % static_cast<int>(spritesSpeech.size());
    }
  }
}

}  // namespace quillmoor
