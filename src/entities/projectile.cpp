#include "entities/projectile.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.hpp"
#include "engine/resources.hpp"
#include "entities/grid_manager.hpp"
#include "entities/monster.hpp"
#include "entities/player_movement.hpp"
#include "level/tile_plot.hpp"

namespace quillmoor {

using platform::Vec3;

namespace {

constexpr const char* kSpinning = "rotate";  // in a picture name: the projectile spins
constexpr float kMonsterHitWait = 0.5f;      // seconds a monster flashes before it may die

// The open interval of t in which from + t * d lies strictly within half of `centre`.
void Slab(float from, float d, float centre, float half, float& low, float& high) {
  if (d == 0.0f) {
    const bool inside = std::abs(from - centre) < half;
    low = inside ? -INFINITY : INFINITY;
    high = inside ? INFINITY : -INFINITY;
    return;
  }
  const float a = (centre - half - from) / d, b = (centre + half - from) / d;
  low = std::min(a, b);
  high = std::max(a, b);
}

}  // namespace

float Projectile::OrientationFor(float dx, float dy) {
  // The unsigned angle from the +x axis, 0 to 180 degrees, turned the other way below it.
  const float a = std::atan2(std::abs(dy), dx) * 180.0f / std::numbers::pi_v<float>;
  const float s = dy < 0.0f ? -1.0f : 1.0f;
  return s * a + 135.0f;
}

void Projectile::Launch(const std::string& spriteName, Vec3 _fromPos, platform::Object& _target,
                        float speedMultiplier, float _attackForce) {
  target = _target.handle();
  spriteName_ = spriteName;
  const Vec3 to = _target.WorldPosition() - _fromPos;
  const float length = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
  normalizeDirection = length > 0.0f ? to * (1.0f / length) : Vec3{};
  attackForce = _attackForce;
  if (spriteName.find(kSpinning) != std::string::npos) {
    InvokeRepeating("RotateIncrement", 0.0f, rotationTimeIncrement, [this] { RotateIncrement(); });
  } else {
    object().transform.rotation += OrientationFor(to.x, to.y);
  }
  if (auto* renderer = object().GetComponent<platform::SpriteRenderer>()) {
    sp = object().HandleTo(renderer);
    const auto sprites = platform::Resources::LoadAllSprites("Attacks/" + spriteName);
    if (!sprites.empty()) renderer->sprite = sprites.front();
  }
  moving = true;
  baseSpeed *= speedMultiplier;
  // The launcher puts the projectile on a layer of the level grid; its grid manager holds the
  // obstacles, bound once as the level started.
  platform::Object* layer = object().parent();
  platform::Object* level = layer ? layer->parent() : nullptr;
  auto* g = level ? level->GetComponent<platform::Grid>() : nullptr;
  if (!g) g = engine().FindFirst<platform::Grid>();
  if (g) {
    grid = g->object().HandleTo(g);
    if (const auto* manager = g->object().GetComponent<GridManager>()) {
      obstacles = manager->obstacles;
    }
  }
  if (platform::Camera* main = engine().mainCamera()) camera = main->object().HandleTo(main);
}

void Projectile::RotateIncrement() {
  object().transform.rotation += rotationAngleIncrement;
}

void Projectile::FixedUpdate() {
  if (!moving) return;
  platform::Object* aimed = target.get();
  if (aimed && aimed->destroying()) aimed = nullptr;
  Monster* monster = aimed ? aimed->GetComponent<Monster>() : nullptr;
  const float speed = monster ? baseSpeed * 2.0f : baseSpeed;
  const Vec3 from = object().WorldPosition();
  const Vec3 to = from + normalizeDirection * (speed * platform::Engine::kFixedDeltaTime);
  object().SetWorldPosition(to);
  // Tested along the whole of this step's flight: at 60 units a second a projectile moves 1.2
  // units a step, more than the width of the hit box, and would pass through a target it
  // flies straight at.
  if (aimed && HitsTarget(from, to, aimed->WorldPosition())) {
    if (auto* player = aimed->GetComponent<PlayerMovement>()) {
      player->Hit(attackForce);
    } else if (monster) {
      monster->Hit(attackForce, kMonsterHitWait);
    }
    moving = false;
    object().Destroy();
    return;
  }
  if (OnSolidObstacle(to) || OutOfView(to)) {
    moving = false;
    object().Destroy();
  }
}

bool Projectile::HitsTarget(Vec3 from, Vec3 to, Vec3 aim) const {
  float lowX = 0, highX = 0, lowY = 0, highY = 0;
  Slab(from.x, to.x - from.x, aim.x, delta, lowX, highX);
  Slab(from.y, to.y - from.y, aim.y, delta, lowY, highY);
  const float low = std::max(lowX, lowY), high = std::min(highX, highY);
  return low < high && low < 1.0f && high > 0.0f;
}

bool Projectile::OnSolidObstacle(Vec3 position) const {
  const platform::Grid* level = grid.get();
  const platform::Tilemap* layer = obstacles.get();
  if (!level || !layer) return false;
  const platform::Tile* tile = layer->GetTile(level->WorldToCell(position));
  return tile && !TilePlot::IsObstacleFlat(tile->name);
}

namespace {

// The smallest rectangle holding both.
platform::Rect Enclosing(const platform::Rect& a, const platform::Rect& b) {
  const float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
  const float right = std::max(a.x + a.w, b.x + b.w), top = std::max(a.y + a.h, b.y + b.h);
  return {left, bottom, right - left, top - bottom};
}

}  // namespace

bool Projectile::OutOfView(Vec3 position) const {
  const platform::Camera* view = camera.get();
  const platform::SpriteRenderer* renderer = sp.get();
  if (!view || !renderer) return false;
  platform::Rect seen = view->VisibleWorldRect();
  // A view zoomed in (a phone shows a part of the level, gliding after the hero) would drop a
  // shot at a monster just past its edge: what flies stays until it leaves what the camera
  // frames, as on a screen that shows the whole level.
  if (view->zoomedIn() && view->fitWorldRect) seen = Enclosing(seen, *view->fitWorldRect);
  const platform::Vec2 half = renderer->DrawnSize() * 0.5f;
  return position.x + half.x < seen.x || position.x - half.x > seen.x + seen.w ||
         position.y + half.y < seen.y || position.y - half.y > seen.y + seen.h;
}

}  // namespace quillmoor
