#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/math.hpp"
#include "engine/grid.hpp"
#include "engine/handle.hpp"
#include "engine/image.hpp"
#include "engine/task.hpp"
#include "movement/animated.hpp"

namespace quillmoor {

class PlayerMovement;

// A character that walks a fixed route of cells back and forth, stops to face the player when
// the player stands next to it, and can show an animated speech bubble over its head: the base
// of monsters and non-player characters. It glides in a straight line from cell to cell at its
// speed on every fixed step, without the path map.
//
// Its object's children, by position: 0 a display element (shown or hidden by type for
// non-player characters), 1 the speech bubble, 2 for monsters the blow effect.
class Movable : public platform::ComponentOf<Movable, Animated> {
 public:
  static constexpr std::size_t kDisplayChild = 0;
  static constexpr std::size_t kSpeechChild = 1;
  static constexpr float kReached = 0.005f;  // world units, x and y distances added
  static constexpr float kSpeechSecsPerFrame = 0.1f;

  std::vector<platform::Cell> pathToFollow;  // the route, z = 0; the first cell is its start
  float movementSpeed = 5.0f;                // world units per second; scales the animation

  // The animation speed, the grid, and the route: placed on its first cell and extended to
  // run there and back (A B C D walks A B C D C B A B ...).
  void Start() override;
  // Faces the player when it stands within a cell; otherwise walks the route.
  void FixedUpdate() override;

  // The player's cell is within distInCells of this character's, in x and in y (diagonals
  // included); false when there is no player.
  bool IsPlayerNearby(std::int32_t distInCells) const;
  platform::Cell CurrentCell() const;  // the grid cell this character stands on
  // The cells a tap on which means this character: the one it stands on and, while it glides
  // toward its next route cell, the one it heads into and the one it leaves behind.
  std::vector<platform::Cell> CellsWalked() const;
  // Whether the world point lies on its picture as drawn.
  bool BodyContains(platform::Vec3 worldPoint) const;
  // The bubble being shown ("Question", "What"), or empty when none is.
  std::string SpeechShown() const { return speechAnimated ? speechName : std::string(); }
  std::int32_t PathCurrentStep() const { return pathCurrentStep; }

 protected:
  std::int32_t pathCurrentStep = 0;           // index in pathToFollow of the cell walked to
  platform::Handle<platform::Grid> grid;      // the level grid, taken at start
  bool canMove = true;                        // follows its route; nothing in the game clears it
  platform::Handle<platform::Object> speech;  // the bubble, child 1, known once first shown

  void FacePlayer();  // stands idle turned toward the player's cell
  // Shows the bubble "Speech/" + bubble and animates it. The first bubble shown fixes the
  // pictures for the character's life; a second call while shown changes nothing.
  void DisplaySpeech(const std::string& bubble);
  void HideSpeech();
  // The cell of the player's position; false when there is no player.
  bool PlayerCell(platform::Cell& cell) const;
  platform::Object* PlayerObject() const;    // the level's player, or null
  PlayerMovement* PlayerController() const;  // its controller, or null
  // CheckIfCanMove() through the handles held since the start, not a search of the scene: no
  // modal window is shown and the player is alive.
  bool CanMove() const;

 private:
  void MoveThroughPredeterminedPath();
  platform::Vec3 FindNextStep() const;  // the point of the route cell walked to
  platform::Task AnimateSpriteSpeech();

  std::vector<platform::Sprite> spritesSpeech;  // the bubble's frames
  std::string speechName;                       // the sheet they came from
  bool speechLoaded = false;
  int indexSpeech = 0;
  bool speechAnimated = false;
  mutable platform::Handle<platform::Object> playerHandle;    // taken from the game control
  mutable platform::Handle<PlayerMovement> controllerHandle;  // on that player
};

}  // namespace quillmoor
