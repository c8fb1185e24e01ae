#include "engine/grid.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/tilemap.hpp"
#include "support/recording_backend.hpp"

namespace quillmoor::platform {
namespace {

// A grid of 1-unit cells scaled by 2, standing away from the origin: a cell spans 2 world units.
class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Object& object = engine.CreateObject("Grid");
    object.transform.position = {10.0f, -4.0f, 0.0f};
    object.transform.scale = {2.0f, 2.0f};
    grid = &object.AddComponent<Grid>();
  }
  Engine engine;
  Grid* grid = nullptr;
};

TEST_F(GridTest, CellCornersAndCentresFollowPositionAndScale) {
  EXPECT_EQ(grid->WorldCellSize(), (Vec2{2.0f, 2.0f}));
  EXPECT_EQ(grid->CellToWorld({0, 0, 0}), (Vec3{10.0f, -4.0f, 0.0f}));
  EXPECT_EQ(grid->CellToWorld({3, -2, 0}), (Vec3{16.0f, -8.0f, 0.0f}));
  EXPECT_EQ(grid->GetCellCenterWorld({-1, 1, 0}), (Vec3{9.0f, -1.0f, 0.0f}));
}

TEST_F(GridTest, WorldToCellFloorsOnBothSidesOfTheOrigin) {
  const struct {
    Vec3 world;
    Cell cell;
  } cases[] = {
      {{10.0f, -4.0f, 5.0f}, {0, 0, 0}},       // a corner belongs to the cell above and right
      {{9.999f, -4.001f, 0.0f}, {-1, -1, 0}},  // just below and left of it: the next cells
      {{11.9f, -2.1f, 0.0f}, {0, 0, 0}},
      {{12.0f, -2.0f, 0.0f}, {1, 1, 0}},
      {{3.0f, -11.0f, 0.0f}, {-4, -4, 0}},
      {{1e30f, -1e30f, 0.0f}, {INT32_MAX, INT32_MIN, 0}},  // beyond 32 bits: the outermost cell
  };
  for (const auto& c : cases) {
    EXPECT_EQ(grid->WorldToCell(c.world), c.cell) << c.world.x << ", " << c.world.y;
  }
  for (const Cell cell : {Cell{-7, 3, 0}, Cell{0, -1, 0}, Cell{250, -250, 0}}) {
    EXPECT_EQ(grid->WorldToCell(grid->GetCellCenterWorld(cell)), cell);
  }
}

std::shared_ptr<const Tile> MakeTile(const std::string& name) {
  Tile tile;
  tile.name = name;
  tile.sprite.name = name;
  return std::make_shared<const Tile>(tile);
}

class TilemapTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    layer = &grid->object().AddChild("Ground").AddComponent<Tilemap>();
  }
  Tilemap* layer = nullptr;
  std::shared_ptr<const Tile> grass = MakeTile("Ground_Grass");
  std::shared_ptr<const Tile> sand = MakeTile("Ground_Sand");
};

TEST_F(TilemapTest, ABatchSetsEachCellAndANullTileClearsOne) {
  const std::vector<Cell> cells{{0, 0, 0}, {-3, 2, 0}, {5, -1, 7}, {0, 0, 0}};
  const std::vector<std::shared_ptr<const Tile>> tiles{grass, grass, sand, sand};
  layer->SetTiles(cells, tiles);
  EXPECT_EQ(layer->tileCount(), 3u);
  EXPECT_EQ(layer->TileName({0, 0, 0}), "Ground_Sand");  // the later one wins
  EXPECT_EQ(layer->TileName({-3, 2, 0}), "Ground_Grass");
  EXPECT_TRUE(layer->HasTile({5, -1, 0}));  // the grid is flat: z does not matter
  EXPECT_FALSE(layer->HasTile({1, 0, 0}));
  EXPECT_EQ(layer->GetTile({1, 0, 0}), nullptr);
  EXPECT_EQ(layer->TileName({1, 0, 0}), "");
  EXPECT_EQ(layer->cellBounds(), (CellBounds{{-3, -1, 0}, 9, 4}));

  layer->SetTiles(std::vector<Cell>{{-3, 2, 0}, {9, 9, 0}},
                  std::vector<std::shared_ptr<const Tile>>{nullptr});  // the shorter list counts
  EXPECT_FALSE(layer->HasTile({-3, 2, 0}));
  EXPECT_FALSE(layer->HasTile({9, 9, 0}));
  EXPECT_EQ(layer->cellBounds(), (CellBounds{{0, -1, 0}, 6, 2}));  // the box shrinks back

  layer->ClearAllTiles();
  EXPECT_TRUE(layer->cellBounds().empty());
  EXPECT_EQ(layer->tileCount(), 0u);
}

// Draws a 40 x 40 layer through a camera and records what reached the screen.
class TilemapDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Object& cameraObject = engine.CreateObject("Camera");
    camera = &cameraObject.AddComponent<Camera>();
    cameraObject.transform.position = {0.0f, 0.0f, -10.0f};
    camera->orthographicSize = 5.0f;  // 10 units high on a 1280 x 720 screen: 72 pixels a unit
    Object& gridObject = engine.CreateObject("Grid");
    gridObject.AddComponent<Grid>();
    layer = &gridObject.AddChild("Ground").AddComponent<Tilemap>();
    std::vector<Cell> cells;
    for (int x = -20; x < 20; ++x) {
      for (int y = -20; y < 20; ++y) cells.push_back({x, y, 0});
    }
    layer->SetTiles(cells, std::vector<std::shared_ptr<const Tile>>(cells.size(), MakeTile("t")));
  }
  const std::vector<testing::RecordingRenderer::Drawn>& Drawn() {
    backend.screen.Clear(Color::Black());
    layer->Draw(backend.screen, *camera);
    return backend.screen.sprites;
  }
  testing::RecordingBackend backend;
  Engine engine{&backend};
  Camera* camera = nullptr;
  Tilemap* layer = nullptr;
};

TEST_F(TilemapDrawTest, OnlyTheCellsInViewAreDrawnEdgeToEdgeOnWholePixels) {
  camera->object().transform.position = {0.3f, 0.45f, -10.0f};  // cells straddle every edge
  const auto& drawn = Drawn();
  // 1280 / 72 = 17.8 units across and 10 high, over cells of 1: 19 x 11 cells touch the view.
  EXPECT_EQ(drawn.size(), 19u * 11u);
  float covered = 0.0f;
  for (const auto& d : drawn) {
    const Rect& r = d.destination;
    EXPECT_EQ(r.x, std::round(r.x));
    EXPECT_EQ(r.y, std::round(r.y));
    EXPECT_EQ(r.w, std::round(r.w));
    EXPECT_LT(r.x, 1280.0f);
    EXPECT_GT(r.x + r.w, 0.0f);
    EXPECT_LT(r.y, 720.0f);
    EXPECT_GT(r.y + r.h, 0.0f);
    covered += (std::min(r.x + r.w, 1280.0f) - std::max(r.x, 0.0f)) *
               (std::min(r.y + r.h, 720.0f) - std::max(r.y, 0.0f));
  }
  // Neither gaps nor overlaps: the tiles cover the screen exactly once.
  EXPECT_FLOAT_EQ(covered, 1280.0f * 720.0f);
}

TEST_F(TilemapDrawTest, NothingIsDrawnWhenTheLayerIsOutOfView) {
  camera->object().transform.position = {100.0f, 0.0f, -10.0f};
  EXPECT_TRUE(Drawn().empty());
}

// A tile on the lowest cell, and a camera beyond it: the view's far edge falls on that cell's
// corner, so the cell is not shown (nor does the edge's cell number run below the lowest one).
TEST_F(TilemapDrawTest, AViewBeyondTheLowestCellShowsNothing) {
  layer->ClearAllTiles();
  const Cell lowest{INT32_MIN, INT32_MIN, 0};
  layer->SetTiles(std::vector<Cell>{lowest},
                  std::vector<std::shared_ptr<const Tile>>(1, MakeTile("t")));
  camera->object().transform.position = {-3e9f, -3e9f, -10.0f};
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(TilemapDrawTest, AWideViewOverASparseLayerDrawsEachTileOnce) {
  layer->ClearAllTiles();
  layer->object().parent()->GetComponent<Grid>()->cellSize = {100.0f, 100.0f};
  const std::vector<Cell> far{{-50, -50, 0}, {0, 0, 0}, {50, 50, 0}};
  layer->SetTiles(far, std::vector<std::shared_ptr<const Tile>>(3, MakeTile("t")));
  camera->orthographicSize = 6000.0f;  // 10 000 cells in view, 3 tiles in the layer
  EXPECT_EQ(Drawn().size(), 3u);
}

TEST_F(TilemapDrawTest, AFittedCameraKeepsItsRectangleInViewAtAnyScreenShape) {
  // The rectangle is off the camera's centre, as a level with an odd number of rows leaves it.
  const Rect level{-9.0f, -5.0f, 20.0f, 11.0f};
  camera->fitWorldRect = level;
  for (const Vec2 size : {Vec2{1280, 720}, Vec2{720, 1280}, Vec2{2400, 1080}, Vec2{500, 500}}) {
    backend.screen.size = size;
    const Rect view = camera->VisibleWorldRect();
    EXPECT_LE(view.x, level.x + 1e-4f) << size.x << "x" << size.y;
    EXPECT_LE(view.y, level.y + 1e-4f) << size.x << "x" << size.y;
    EXPECT_GE(view.x + view.w, level.x + level.w - 1e-4f) << size.x << "x" << size.y;
    EXPECT_GE(view.y + view.h, level.y + level.h - 1e-4f) << size.x << "x" << size.y;
    // ...and no wider than needed: on one axis the farther side touches the screen's edge.
    const bool fitsWidth = std::fabs(view.x + view.w - (level.x + level.w)) < 1e-3f;
    const bool fitsHeight = std::fabs(view.y + view.h - (level.y + level.h)) < 1e-3f;
    EXPECT_TRUE(fitsWidth || fitsHeight) << size.x << "x" << size.y;
  }
}

// A screen with a cache, counting what is drawn into the cache and onto the screen.
class CachingRenderer : public testing::RecordingRenderer {
 public:
  bool canCache = true;
  bool caching = false;
  bool hasCache = false;
  int cachedTiles = 0;  // tiles drawn into the cache, ever
  bool BeginCache() override {
    caching = canCache;
    return canCache;
  }
  void EndCache() override {
    caching = false;
    hasCache = true;
  }
  bool DrawCache() override { return hasCache; }
  void Clear(Color c) override {
    if (!caching) testing::RecordingRenderer::Clear(c);
  }
  void DrawSprite(const Sprite& sprite, Rect destination, float rotation, Color tint,
                  bool flat) override {
    if (caching) {
      ++cachedTiles;
      return;
    }
    testing::RecordingRenderer::DrawSprite(sprite, destination, rotation, tint, flat);
  }
};

class CachingBackend : public testing::RecordingBackend {
 public:
  CachingRenderer caching;
  Renderer& renderer() override { return caching; }
  Vec2 ScreenSize() const override { return caching.size; }
};

// The engine keeps the still tile layers in the renderer's cache while nothing changes.
class StillLayerCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Object& cameraObject = engine.CreateObject("Camera");
    cameraObject.transform.position = {0.0f, 0.0f, -10.0f};
    camera = &cameraObject.AddComponent<Camera>();
    Object& gridObject = engine.CreateObject("Grid");
    gridObject.AddComponent<Grid>();
    layer = &gridObject.AddChild("Ground").AddComponent<Tilemap>();
    layer->SetTiles(std::vector<Cell>{{0, 0, 0}, {1, 0, 0}},
                    std::vector<std::shared_ptr<const Tile>>(2, MakeTile("t")));
    Object& hero = engine.CreateObject("Hero");
    auto& sprite = hero.AddComponent<SpriteRenderer>();
    sprite.sprite.image = std::make_shared<Image>(1, 1, std::vector<std::uint8_t>(4, 255), "hero");
    sprite.sprite.rect = {0, 0, 1, 1};
    sprite.sprite.name = "hero";
  }
  int TilesDrawnNow() {
    const int before = backend.caching.cachedTiles;
    engine.Draw();
    int onScreen = 0;
    for (const auto& d : backend.caching.sprites) onScreen += d.sprite == "t" ? 1 : 0;
    EXPECT_EQ(backend.caching.sprites.back().sprite, "hero");  // sprites: every frame
    return backend.caching.cachedTiles - before + onScreen;
  }
  CachingBackend backend;
  Engine engine{&backend};
  Camera* camera = nullptr;
  Tilemap* layer = nullptr;
};

TEST_F(StillLayerCacheTest, TilesAreDrawnAgainOnlyWhenSomethingChanges) {
  EXPECT_EQ(TilesDrawnNow(), 2);
  EXPECT_EQ(TilesDrawnNow(), 0);  // the cache is shown
  layer->SetTile({2, 0, 0}, MakeTile("t"));
  EXPECT_EQ(TilesDrawnNow(), 3);
  EXPECT_EQ(TilesDrawnNow(), 0);
  camera->object().transform.position.x += 0.5f;
  EXPECT_EQ(TilesDrawnNow(), 3);
  camera->orthographicSize = 2.0f;
  EXPECT_EQ(TilesDrawnNow(), 3);
  backend.caching.size = {800, 600};
  EXPECT_EQ(TilesDrawnNow(), 3);
  layer->object().parent()->transform.position.y = 1.0f;  // the grid moves
  EXPECT_EQ(TilesDrawnNow(), 3);
  auto& decor = layer->object().parent()->AddChild("Decor").AddComponent<Tilemap>();
  decor.orderInLayer = 1;
  decor.SetTile({0, 0, 0}, MakeTile("t"));
  EXPECT_EQ(TilesDrawnNow(), 4);
  decor.object().SetActive(false);  // a layer hidden: the others are drawn again without it
  EXPECT_EQ(TilesDrawnNow(), 3);
  EXPECT_EQ(TilesDrawnNow(), 0);
}

TEST_F(StillLayerCacheTest, WithoutACacheEveryFrameDrawsTheTiles) {
  backend.caching.canCache = false;
  EXPECT_EQ(TilesDrawnNow(), 2);
  EXPECT_EQ(TilesDrawnNow(), 2);
}

}  // namespace
}  // namespace quillmoor::platform
