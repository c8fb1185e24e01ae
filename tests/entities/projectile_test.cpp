#include "entities/projectile.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "creature_scene.hpp"
#include "engine/tilemap.hpp"
#include "entities/attack.hpp"
#include "entities/object_animation.hpp"

namespace quillmoor {
namespace {

using platform::Vec3;
using testing::CreatureScene;

class ProjectileTest : public CreatureScene {
 protected:
  // A copy of the level's projectile template on the player's layer, at the middle of `from`.
  Projectile& Shot(Cell from) {
    Object& copy =
        engine.Instantiate(*controller->projectileTemplate, &Layer(GridManager::INDEX_PLAYER), {});
    copy.SetWorldPosition(Middle(from));
    return *copy.GetComponent<Projectile>();
  }
  Vec3 Middle(Cell cell) const { return LevelGenerator::SetPositionOnGridScaled(*grid, cell); }
  // Something to aim at that neither fights nor is hit: a bare object in the middle of a cell.
  Object& Mark(Cell cell) {
    Object& mark = Layer(GridManager::INDEX_OBJECTS).AddChild("Mark");
    mark.SetWorldPosition(Middle(cell));
    return mark;
  }
  void Obstacle(Cell cell, const char* name) {
    Layer(GridManager::INDEX_OBSTACLES)
        .GetComponent<platform::Tilemap>()
        ->SetTile(cell, std::make_shared<const platform::Tile>(platform::Tile{name, {}}));
  }
  static void Launch(Projectile& p, Object& target, const std::string& picture = "Arrow",
                     float multiplier = 1.0f) {
    p.Launch(picture, p.object().WorldPosition(), target, multiplier, 1.0f);
  }
};

// Its pictures point to the lower left; a straight projectile is turned once toward its target.
TEST_F(ProjectileTest, AStraightProjectileIsTurnedTowardItsTarget) {
  struct Case {
    Cell target;
    float rotation;
  };
  const Case cases[] = {
      {{6, 3, 0}, 135.0f},  // right
      {{3, 5, 0}, 225.0f},  // up
      {{3, 0, 0}, 45.0f},   // down
      {{0, 3, 0}, 315.0f},  // left
      {{5, 5, 0}, 180.0f},  // up and right: toward it from the lower left
      {{1, 1, 0}, 0.0f},    // down and left: the picture as drawn
  };
  for (const Case& c : cases) {
    Projectile& p = Shot({3, 3, 0});
    Launch(p, Mark(c.target));
    EXPECT_NEAR(p.object().transform.rotation, c.rotation, 0.001f)
        << c.target.x << ", " << c.target.y;
    Step(3);
    EXPECT_NEAR(p.object().transform.rotation, c.rotation, 0.001f) << "turned once only";
  }
}

// A name holding "rotate": no turn toward the target, but 30 degrees more every 0.1 s.
TEST_F(ProjectileTest, ASpinningProjectileTurnsThirtyDegreesEveryTenthOfASecond) {
  Projectile& p = Shot({1, 3, 0});
  p.object().transform.rotation = 10.0f;  // as it was made
  Launch(p, Mark({7, 3, 0}), "projectile_rotate_bone");
  EXPECT_FLOAT_EQ(p.object().transform.rotation, 10.0f);
  Step();
  EXPECT_FLOAT_EQ(p.object().transform.rotation, 40.0f);
  Wait(0.1f);
  EXPECT_FLOAT_EQ(p.object().transform.rotation, 70.0f);
  Wait(0.2f);
  EXPECT_FLOAT_EQ(p.object().transform.rotation, 130.0f);
}

// 20 units a second times the launch's multiplier, doubled at a monster: a player's shot at a
// monster flies at 60, a monster's at the player at 20.
TEST_F(ProjectileTest, ShotsAtMonstersFlyTwiceAsFast) {
  Monster& wolf = AddMonster({{7, 5, 0}});
  Projectile& atMonster = Shot({0, 0, 0});
  Launch(atMonster, wolf.object(), "Arrow", 1.5f);
  Projectile& atMark = Shot({0, 5, 0});
  Launch(atMark, Mark({7, 5, 0}), "Arrow", 1.0f);
  const Vec3 a = atMonster.object().WorldPosition(), b = atMark.object().WorldPosition();
  Step(5);
  const Vec3 da = atMonster.object().WorldPosition() - a, db = atMark.object().WorldPosition() - b;
  EXPECT_NEAR(std::sqrt(da.x * da.x + da.y * da.y), 60.0f * 0.1f, 0.01f);
  EXPECT_NEAR(db.x, 20.0f * 0.1f, 0.01f);
  EXPECT_NEAR(db.y, 0.0f, 0.001f);
}

// Straight at a standing monster it hits, however far each step takes it: the monster flashes
// for 0.5 s and the projectile is gone.
TEST_F(ProjectileTest, AShotHitsTheMonsterItFliesAtAndGoes) {
  Monster& wolf = AddMonster({{6, 3, 0}}, [](MonsterDefinition& d) { d.life = 4.0f; });
  PutPlayer({0, 5, 0});
  for (const Cell from : {Cell{0, 3, 0}, Cell{1, 3, 0}, Cell{2, 3, 0}}) {
    Projectile& p = Shot(from);
    platform::Handle<Object> shot = p.object().handle();
    const float life = wolf.life;
    Launch(p, wolf.object(), "Arrow", 1.5f);
    Wait(0.5f);
    EXPECT_FALSE(shot) << "from " << from.x;
    EXPECT_FLOAT_EQ(wolf.life, life - 1.0f) << "from " << from.x;
    EXPECT_STREQ(wolf.StateName(), "hurt");
    Wait(0.5f);
  }
}

// A shot at the player takes the player's life.
TEST_F(ProjectileTest, AShotReachingThePlayerHitsIt) {
  PutPlayer({1, 1, 0});
  Projectile& p = Shot({6, 1, 0});
  p.object().SetWorldPosition(controller->object().WorldPosition() + Vec3{10.0f, 0.0f, 0.0f});
  Launch(p, controller->object());
  Wait(1.0f);
  EXPECT_EQ(Life(), 2.0f);
}

// The direction is fixed at launch: a target that steps aside is missed, and the projectile
// flies over flat obstacles on to the first solid one.
TEST_F(ProjectileTest, AMissedShotFliesOverFlatObstaclesUpToASolidOne) {
  Obstacle({3, 3, 0}, "Obs_FenceSmall");  // low: flown over
  Obstacle({6, 3, 0}, "Obs_CastleWall");
  Object& mark = Mark({5, 3, 0});
  Projectile& p = Shot({1, 3, 0});
  platform::Handle<Object> shot = p.object().handle();
  Launch(p, mark);
  mark.SetWorldPosition(Middle({5, 4, 0}));  // stepped aside
  Until([&] { return !shot || CellOf(p.object()).x >= 4; }, 1.0f);
  ASSERT_TRUE(shot);  // over the fence
  float lastX = 0.0f;
  Until(
      [&] {
        if (shot) lastX = p.object().WorldPosition().x;
        return !shot;
      },
      1.0f);
  EXPECT_FALSE(shot);
  EXPECT_LT(lastX, Middle({6, 3, 0}).x + 1.0f);  // at the wall, not the edge of the view
}

// Nothing in its way, it flies out of the camera's view and goes.
TEST_F(ProjectileTest, AShotLeavingTheViewGoes) {
  Object& far = Mark({7, 3, 0});
  far.SetWorldPosition({200.0f, 7.0f, 0.0f});
  Projectile& p = Shot({6, 3, 0});
  platform::Handle<Object> shot = p.object().handle();
  Launch(p, far);
  const platform::Rect view = engine.mainCamera()->VisibleWorldRect();
  const float toEdge = view.x + view.w - p.object().WorldPosition().x;
  Wait(toEdge / 20.0f - 0.1f);
  EXPECT_TRUE(shot);
  Wait(0.2f);
  EXPECT_FALSE(shot);
}

// On a screen too small for the whole level the view shows a part of it; a shot past the
// view's edge flies on until it leaves the level the camera frames.
TEST_F(ProjectileTest, AShotInAZoomedInViewFliesOnToTheEdgeOfTheFramedLevel) {
  platform::Camera& camera = *engine.mainCamera();
  camera.fitWorldRect = platform::Rect{-10.0f, -10.0f, 120.0f, 40.0f};
  camera.minPixelsPerUnit = 60.0f;
  ASSERT_TRUE(camera.zoomedIn());
  Object& far = Mark({7, 3, 0});
  far.SetWorldPosition({200.0f, 7.0f, 0.0f});
  Projectile& p = Shot({6, 3, 0});
  platform::Handle<Object> shot = p.object().handle();
  Launch(p, far);
  const platform::Rect view = camera.VisibleWorldRect();
  const float start = p.object().WorldPosition().x;
  ASSERT_LT(view.x + view.w, 100.0f);
  Wait((view.x + view.w - start) / 20.0f + 0.3f);
  EXPECT_TRUE(shot) << "gone at the view's edge, inside the level";
  Wait((110.0f - start) / 20.0f);
  EXPECT_FALSE(shot) << "still flying past the level's edge";
}

class BlowTest : public CreatureScene {
 protected:
  Attack& PlayerBlow() {
    return *controller->object().child(PlayerMovement::kAttackChild)->GetComponent<Attack>();
  }
};

// The blow is drawn for a blow to the left and turned by direction, each time from the
// rotation it was made with, so turns never add up.
TEST_F(BlowTest, EachLaunchTurnsTheBlowFromItsRecordedRotation) {
  Attack& blow = PlayerBlow();
  blow.object().transform.rotation = 7.0f;
  Object& copy = engine.Instantiate(blow.object(), &controller->object(), {});
  Attack& turned = *copy.GetComponent<Attack>();  // made now, at 7 degrees
  struct Case {
    Directions dir;
    float turn;
  };
  const Case cases[] = {{Directions::Up, -90.0f},  {Directions::Right, 180.0f},
                        {Directions::Down, 90.0f}, {Directions::Left, 0.0f},
                        {Directions::Idle, 0.0f},  {Directions::Right, 180.0f}};
  for (const Case& c : cases) {
    turned.Launch(c.dir);
    EXPECT_FLOAT_EQ(copy.transform.rotation, 7.0f + c.turn) << static_cast<int>(c.dir);
  }
}

// Five pictures at 0.1 s: the blow lasts 0.5 s, shows each picture in turn and is then
// hidden, ready to be launched again.
TEST_F(BlowTest, AFiveFrameBlowLastsHalfASecondThenHides) {
  Attack& blow = PlayerBlow();
  blow.attackID = "Blow_black";
  blow.LoadSprites();
  ASSERT_EQ(blow.FrameCount(), 5);
  EXPECT_FLOAT_EQ(blow.GetAttackDuration(), 0.5f);
  const auto* renderer = blow.object().GetComponent<platform::SpriteRenderer>();
  blow.Launch(Directions::Left);
  EXPECT_TRUE(blow.object().activeSelf());
  std::vector<int> shown;
  for (int i = 0; i < 4; ++i) {
    Wait(0.1f);
    shown.push_back(renderer->sprite.rect.x / 32);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(blow.object().activeSelf());
  Wait(0.1f);
  EXPECT_FALSE(blow.object().activeSelf());
  blow.Launch(Directions::Up);  // again, from the first picture
  Wait(0.1f);
  EXPECT_EQ(renderer->sprite.rect.x / 32, 0);
}

// With no pictures a blow still lasts as five would.
TEST_F(BlowTest, ABlowWithoutPicturesLastsAsFiveWould) {
  Attack& blow = PlayerBlow();
  blow.attackID = "Blow_missing";
  blow.LoadSprites();
  EXPECT_EQ(blow.FrameCount(), 0);
  EXPECT_FLOAT_EQ(blow.GetAttackDuration(), 0.5f);
}

// A puff of four pictures plays them once and removes itself after the last.
TEST_F(BlowTest, AFourFramePuffRemovesItselfAfterItsLastPicture) {
  Sheet("Attacks/Puff", 4);
  Object& original = Layer(GridManager::INDEX_PLAYER).AddChild("PuffTemplate");
  original.SetActive(false);
  original.AddComponent<platform::SpriteRenderer>();
  original.AddComponent<ObjectAnimation>().objectID = "Puff";
  Object& puff = engine.Instantiate(original, &grid->object(), {});
  auto& animation = *puff.GetComponent<ObjectAnimation>();
  EXPECT_EQ(animation.FrameCount(), 4);
  EXPECT_FLOAT_EQ(animation.GetDuration(), 0.4f);
  platform::Handle<Object> gone = puff.handle();
  animation.Launch(Directions::Idle);
  Wait(0.38f);
  EXPECT_TRUE(gone);
  Wait(0.04f);
  EXPECT_FALSE(gone);
}

}  // namespace
}  // namespace quillmoor
