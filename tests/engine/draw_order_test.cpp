// The order the engine draws the world in, on a crowded scene: the same as sorting every drawable
// of the tree by layer and depth (farther first, ties in tree order) and drawing them all, those
// out of view drawing nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/drawable.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/tilemap.hpp"
#include "support/recording_backend.hpp"

namespace quillmoor::platform {
namespace {

// A screen that can take the world drawn enlarged, as the game's own does.
class EnlargingRenderer : public testing::RecordingRenderer {
 public:
  bool enlarge = false;
  bool BeginWorld(float, Color) override { return enlarge; }
};

class EnlargingBackend : public Backend {
 public:
  EnlargingRenderer screen;
  bool PumpEvents(Input&) override { return true; }
  std::int64_t NextFrameMicros() override { return 20'000; }
  Renderer& renderer() override { return screen; }
  Vec2 ScreenSize() const override { return screen.size; }
  bool headless() const override { return true; }
};

class DrawOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Object& cameraObject = engine.CreateObject("Camera");
    camera = &cameraObject.AddComponent<Camera>();
    cameraObject.transform.position = {0.0f, 0.0f, -10.0f};
    camera->orthographicSize = 5.0f;  // 17.8 x 10 units in view
    picture = std::make_shared<Image>(32, 32, std::vector<std::uint8_t>(std::size_t{4096}), "test");
  }

  SpriteRenderer& AddSprite(Object& parent, Vec3 at) {
    Object& o = parent.AddChild("s" + std::to_string(count));
    o.transform.position = at;
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite.image = picture;
    s.sprite.rect = {0, 0, 32, 32};
    s.sprite.name = "s" + std::to_string(count++);
    all.push_back(&s);
    return s;
  }

  // The rule as first written: every drawable of the tree, sorted by its virtual layer and
  // depth, each drawn in turn.
  std::vector<std::string> ByTheFirstRule() {
    std::vector<const Drawable*> order(all.begin(), all.end());
    std::stable_sort(order.begin(), order.end(), [](const Drawable* a, const Drawable* b) {
      if (a->layer() != b->layer()) return a->layer() < b->layer();
      return a->depth() > b->depth();
    });
    backend.screen.Clear(Color::Black());
    for (const Drawable* d : order) d->Draw(backend.screen, *camera);
    return Names();
  }

  std::vector<std::string> ByTheEngine() {
    engine.Draw();
    return Names();
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& d : backend.screen.sprites) names.push_back(d.sprite);
    return names;
  }

  EnlargingBackend backend;
  Engine engine{&backend};
  Camera* camera = nullptr;
  std::shared_ptr<Image> picture;
  std::vector<const Drawable*> all;  // in tree order
  int count = 0;
};

TEST_F(DrawOrderTest, ACrowdIsDrawnInTheOrderOfTheFirstRule) {
  std::mt19937 random(3);
  // Few distinct depths, so that most sprites tie with others; nested, moved and scaled parents;
  // a third of the crowd beyond the view's edges.
  auto coordinate = [&random](float span) {
    return std::uniform_real_distribution<float>(-span, span)(random);
  };
  auto depth = [&random] {
    return static_cast<float>(std::uniform_int_distribution(0, 5)(random));
  };
  for (int group = 0; group < 40; ++group) {
    Object& holder = engine.CreateObject("group");
    holder.transform.position = {coordinate(12.0f), coordinate(8.0f), depth()};
    if (group % 3 == 0) holder.transform.scale = {2.0f, -1.0f};  // mirrored, larger
    for (int i = 0; i < 12; ++i) {
      SpriteRenderer& s = AddSprite(holder, {coordinate(3.0f), coordinate(3.0f), depth() - 2.0f});
      if (i % 4 == 0) AddSprite(s.object(), {0.5f, 0.0f, depth() - 3.0f});  // a child of a sprite
    }
  }
  // One kept across scenes: drawn among the scene's own by the same rule.
  Object& kept = engine.CreateObject("kept");
  AddSprite(kept, {0.0f, 0.0f, 1.0f});
  engine.KeepAlive(kept);
  // A tile layer in front of every sprite by depth, but on a layer of its own behind them.
  auto& tiles = engine.CreateObject("tiles").AddComponent<Tilemap>();
  all.push_back(&tiles);

  const std::vector<std::string> expected = ByTheFirstRule();
  ASSERT_GT(expected.size(), 100u);
  ASSERT_LT(expected.size(), static_cast<std::size_t>(count));  // some are out of view
  EXPECT_EQ(ByTheEngine(), expected);

  // The same after the crowd moves: places are worked out anew every frame.
  for (const Drawable* d : all) {
    Object& o = const_cast<Object&>(d->object());
    o.transform.position.x += 1.5f;
    o.transform.position.z = depth();
  }
  EXPECT_EQ(ByTheEngine(), ByTheFirstRule());
}

TEST_F(DrawOrderTest, AnEnlargedWorldLeavesOutTheSameSprites) {
  // Sprites on and just past each edge of the view, drawn through an enlarged world.
  backend.screen.enlarge = true;
  camera->artPixelsPerUnit = 32.0f;
  camera->orthographicSize = 5.3f;  // not a whole number of screen pixels per art pixel
  for (float x : {-9.4f, -9.2f, -8.9f, 0.0f, 8.9f, 9.2f, 9.4f})
    AddSprite(engine.SceneRoot(), {x, 0, 0});
  for (float y : {-5.8f, -5.6f, -5.2f, 5.2f, 5.6f, 5.8f}) AddSprite(engine.SceneRoot(), {0, y, 0});
  const std::vector<std::string> drawn = ByTheEngine();
  EXPECT_LT(drawn.size(), static_cast<std::size_t>(count));
  EXPECT_GT(drawn.size(), 1u);
  ASSERT_GT(camera->Prescale(), 1.0f);
  camera->SetDrawScale(camera->Prescale());
  const std::vector<std::string> expected = ByTheFirstRule();
  camera->SetDrawScale(1.0f);
  EXPECT_EQ(drawn, expected);
}

}  // namespace
}  // namespace quillmoor::platform
