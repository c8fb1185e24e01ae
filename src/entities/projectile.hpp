#pragma once

#include <string>

#include "base/math.hpp"
#include "engine/camera.hpp"
#include "engine/component.hpp"
#include "engine/drawable.hpp"
#include "engine/grid.hpp"
#include "engine/handle.hpp"
#include "engine/object.hpp"
#include "engine/tilemap.hpp"

namespace quillmoor {

// An arrow, a stone or a bone flying in a straight line from its launcher toward where its
// target stood at the launch. It hits the target if it comes within `delta` of it in x and in
// y, and is removed on the hit, on a solid obstacle (flat ones are flown over) or once out of
// the camera's view. The player shoots at monsters; shooting monsters shoot at the player.
class Projectile : public platform::ComponentOf<Projectile> {
 public:
  float baseSpeed = 20.0f;               // world units per second, before the launch's multiplier
  float rotationTimeIncrement = 0.1f;    // seconds between two turns of a spinning projectile
  float rotationAngleIncrement = 30.0f;  // degrees of one turn
  float delta = 0.3f;                    // hit tolerance in world units, per axis

  // Flies from _fromPos toward where _target stands now, showing "Attacks/" + spriteName:
  // turned toward it, or spinning when the name holds "rotate".
  void Launch(const std::string& spriteName, platform::Vec3 _fromPos, platform::Object& _target,
              float speedMultiplier, float _attackForce);
  void FixedUpdate() override;  // the flight

  const std::string& SpriteName() const { return spriteName_; }
  // The turn a straight projectile is given toward a target seen along (dx, dy), in degrees:
  // its pictures point to the lower left, -135 degrees.
  static float OrientationFor(float dx, float dy);

 private:
  void RotateIncrement();
  bool HitsTarget(platform::Vec3 from, platform::Vec3 to, platform::Vec3 target) const;
  bool OnSolidObstacle(platform::Vec3 position) const;
  bool OutOfView(platform::Vec3 position) const;

  platform::Handle<platform::SpriteRenderer> sp;
  platform::Handle<platform::Grid> grid;
  platform::Handle<platform::Tilemap> obstacles;
  platform::Handle<platform::Camera> camera;
  bool moving = false;
  float attackForce = 1.0f;
  platform::Handle<platform::Object> target;
  platform::Vec3 normalizeDirection;
  std::string spriteName_;
};

}  // namespace quillmoor
