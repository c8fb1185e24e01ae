/*
 * Checks how GridManager answers what stands on or near a cell, which side of a cell the player
 * should walk to, and which things on a crowded cell are drawn. The Contains queries walk a
 * layer's children in order, so the order in which a test adds things is part of what it checks.
 * The search for a free cell builds on the rest: it tries the sides in the order of
 * NeighbourOrder() and takes the first that has ground and nothing standing on it.
 */
#include "entities/grid_manager.hpp"

#include <gtest/gtest.h>

#include "engine/drawable.hpp"
#include "game/characters.hpp"
#include "game/game_control.hpp"
#include "support/level_fixture.hpp"

namespace quillmoor {
namespace {

using platform::Cell;
using D = Directions;

class GridManagerTest : public testing::LevelFixture {};

// The INDEX_ constants are positions among the grid's children, so a layer moved there without its
// constant would be bound in the wrong role.
TEST_F(GridManagerTest, PrepareBindsTheLayersByPosition) {
  EXPECT_EQ(manager->ground.get(), &Tiles(GridManager::INDEX_GROUND));
  EXPECT_EQ(manager->obstacles.get(), &Tiles(GridManager::INDEX_OBSTACLES));
  EXPECT_EQ(manager->objectList.get(), &Layer(GridManager::INDEX_OBJECTS));
  EXPECT_EQ(manager->monsterList.get(), &Layer(GridManager::INDEX_MONSTERS));
  EXPECT_EQ(manager->npcList.get(), &Layer(GridManager::INDEX_NPC));
}

// The distance is the larger of the column and row differences: from (5, 3) to (7, 3) it is 2,
// from (6, 4) to (7, 3) it is 1. Zero means the cell itself.
TEST_F(GridManagerTest, ContainsLooksWithinASquareOfTheDistance) {
  Monster& twoRight = AddMonster({7, 3, 0});
  EXPECT_EQ(manager->ContainsMonster({5, 3, 0}, 1), nullptr);
  EXPECT_EQ(manager->ContainsMonster({5, 3, 0}, 2), &twoRight);
  EXPECT_EQ(manager->ContainsMonster({6, 4, 0}, 1), &twoRight);  // one cell away diagonally
  EXPECT_EQ(manager->ContainsMonster({7, 3, 0}, 0), &twoRight);
  EXPECT_EQ(manager->ContainsMonster({7, 4, 0}, 0), nullptr);

  NonPlayerCharacter& below = AddNpc({-2, -3, 0});
  EXPECT_EQ(manager->ContainsNPC({-2, -2, 0}, 1), &below);
  EXPECT_EQ(manager->ContainsNPC({-2, -1, 0}, 1), nullptr);
  EXPECT_EQ(manager->ContainsMonster({-2, -3, 0}, 0), nullptr);  // each query keeps to its layer
}

TEST_F(GridManagerTest, ContainsGivesTheFirstInChildOrderAndSkipsWhatIsGone) {
  Monster& first = AddMonster({1, 0, 0});
  Monster& second = AddMonster({0, 0, 0});
  EXPECT_EQ(manager->ContainsMonster({0, 0, 0}, 1), &first);  // child order, not nearness
  first.object().SetActive(false);
  EXPECT_EQ(manager->ContainsMonster({0, 0, 0}, 1), &second);
  first.object().SetActive(true);
  Layer(GridManager::INDEX_MONSTERS).SetActive(false);  // an inactive parent hides them too
  EXPECT_EQ(manager->ContainsMonster({0, 0, 0}, 1), nullptr);
  Layer(GridManager::INDEX_MONSTERS).SetActive(true);
  // No step runs between this and the query, so the object has to be skipped from the moment
  // Destroy() is called.
  first.object().Destroy();  // killed this frame: already out of the way
  EXPECT_EQ(manager->ContainsMonster({0, 0, 0}, 1), &second);
}

TEST_F(GridManagerTest, ArrivalOnlyDoorsNeverOccupyACell) {
  AddDoor({2, 2, 0}, "", "world00_0001");
  Door& way = AddDoor({4, 2, 0}, "world00_0002");
  EXPECT_EQ(manager->ContainsObject({2, 2, 0}, 0, false), nullptr);
  // The way at (4, 2) is exactly 2 away. The arrival door, added first and nearer, is passed over
  // and does not end the search.
  EXPECT_EQ(manager->ContainsObject({2, 2, 0}, 2, false), &way);
}

TEST_F(GridManagerTest, HiddenObjectsAreFoundOnlyWithSpecialVision) {
  // The query depends on the character being played, which the record of GameControl names, so a
  // GameControl is made first.
  platform::Object& holder = engine.CreateObject("GameControl");
  holder.AddComponent<GameControl>();
  Characters::LoadListIfNull();
  Characters::list.push_back(
      {"Seer", CharacterPowers::SpecialVision, CharacterPowers::None, 1, 1, "seer", "", ""});
  Interactible& hidden = AddObject({3, 3, 0});
  hidden.isHidden = true;
  EXPECT_EQ(manager->ContainsObject({3, 3, 0}, 0, false), nullptr);  // shown, but not to her
  GameControl::Record().currentCharacter = static_cast<std::int32_t>(Characters::list.size() - 1);
  EXPECT_EQ(manager->ContainsObject({3, 3, 0}, 0, false), &hidden);
  // Special vision lifts only isHidden; an inactive object is not found even by the seer.
  hidden.object().SetActive(false);  // hidden again when the seer leaves
  EXPECT_EQ(manager->ContainsObject({3, 3, 0}, 0, false), nullptr);
  Characters::list.clear();
}

// The last argument asks for clickable things only. Around (0, 0) the statue and the chest are
// both 1 away, but the statue was added first, so the clickable query gives nothing instead of
// going on to the chest.
TEST_F(GridManagerTest, ContainsObjectPrefersTheExactCellAndStopsAtAFirstUnclickable) {
  Interactible& statue = AddObject({1, 0, 0}, false);  // neither breakable nor interactible
  Interactible& chest = AddObject({0, 1, 0});
  EXPECT_EQ(manager->ContainsObject({0, 0, 0}, 1, true), nullptr);  // the statue comes first
  EXPECT_EQ(manager->ContainsObject({0, 0, 0}, 1, false), &statue);
  EXPECT_EQ(manager->ContainsObject({0, 1, 0}, 1, true), &chest);  // the exact cell wins
  // Added last, yet found before the statue because it stands on the asked cell itself. Being
  // breakable is enough to count as clickable.
  Interactible& rock = AddObject({0, 0, 0}, false);
  rock.isBreakable = true;
  EXPECT_EQ(manager->ContainsObject({0, 0, 0}, 1, true), &rock);
}

// The first two sides face the player, the axis with the larger difference leading; then come the
// horizontal side facing away and the vertical one facing away. For n (5, 5) and p (4, 1) the
// differences are 1 and 4, which gives Down, Left, Right, Up. A difference of zero counts as left
// or down, so a player on the cell itself gives Left, Down, Right, Up.
TEST_F(GridManagerTest, NeighboursFacingThePlayerComeFirst) {
  const struct {
    Cell n, p;
    std::array<Directions, 4> order;
  } cases[] = {
      {{5, 5, 0}, {4, 1, 0}, {D::Down, D::Left, D::Right, D::Up}},  // up-right, mostly up
      {{5, 5, 0}, {1, 4, 0}, {D::Left, D::Down, D::Right, D::Up}},  // up-right, mostly right
      {{5, 5, 0}, {6, 1, 0}, {D::Down, D::Right, D::Left, D::Up}},  // up-left
      {{5, 5, 0}, {9, 4, 0}, {D::Right, D::Down, D::Left, D::Up}},
      {{5, 5, 0}, {4, 9, 0}, {D::Up, D::Left, D::Right, D::Down}},  // down-right
      {{5, 5, 0}, {1, 6, 0}, {D::Left, D::Up, D::Right, D::Down}},
      {{5, 5, 0}, {6, 9, 0}, {D::Up, D::Right, D::Left, D::Down}},  // down-left
      {{5, 5, 0}, {9, 6, 0}, {D::Right, D::Up, D::Left, D::Down}},
      {{5, 5, 0}, {5, 1, 0}, {D::Down, D::Left, D::Right, D::Up}},  // straight below
      {{5, 5, 0}, {1, 5, 0}, {D::Left, D::Down, D::Right, D::Up}},  // straight left
      {{5, 5, 0}, {3, 3, 0}, {D::Left, D::Down, D::Right, D::Up}},  // a tie: horizontal first
      {{-5, -5, 0}, {-5, -5, 0}, {D::Left, D::Down, D::Right, D::Up}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GridManager::NeighbourOrder(c.n, c.p), c.order)
        << "n " << c.n.x << "," << c.n.y << " p " << c.p.x << "," << c.p.y;
  }
}

TEST_F(GridManagerTest, TheFreeCellIsTheFirstSideThatHasGroundAndNothingOnIt) {
  Ground(0, 0, 6, 6);
  AddObject({3, 3, 0});  // the tapped chest
  // The player straight below (3, 3) fixes the order of the sides as (3, 2), (2, 3), (4, 3), (3,
  // 4). The steps below block them one at a time in that order.
  player().SetWorldPosition(LevelGenerator::SetPositionOnGridScaled(*grid, {3, 0, 0}));
  EXPECT_EQ(manager->GetNextFreeTileFrom({3, 3, 0}, player()), (Cell{3, 2, 0}));  // its side

  AddMonster({3, 2, 0});
  EXPECT_EQ(manager->GetNextFreeTileFrom({3, 3, 0}, player()), (Cell{2, 3, 0}));
  AddNpc({2, 3, 0});
  EXPECT_EQ(manager->GetNextFreeTileFrom({3, 3, 0}, player()), (Cell{4, 3, 0}));
  Obstacle({4, 3, 0});
  AddDoor({3, 4, 0}, "", "world00_0001");  // an arrival point stands on a free cell
  EXPECT_EQ(manager->GetNextFreeTileFrom({3, 3, 0}, player()), (Cell{3, 4, 0}));
  // Something that cannot be clicked still takes up its cell, unlike the arrival door already
  // there.
  AddObject({3, 4, 0}, false);
  EXPECT_EQ(manager->GetNextFreeTileFrom({3, 3, 0}, player()).z, -99);  // closed in

  // The edge of the ground is no way out either.
  EXPECT_EQ(manager->GetNextFreeTileFrom({0, 6, 0}, player()), (Cell{0, 5, 0}));
  // From (0, 6) the sides facing the player are (0, 5) and (1, 6). With both taken, only (-1, 6)
  // and (0, 7) remain, and neither has ground.
  AddObject({0, 5, 0});
  AddObject({1, 6, 0});
  EXPECT_EQ(manager->GetNextFreeTileFrom({0, 6, 0}, player()), GridManager::kNoCell);
}

// Things on one cell stand on the same spot: a crowded cell draws its first few only, the
// characters among them first, while every thing stays; one taken away lets the next show.
TEST_F(GridManagerTest, ACrowdedCellDrawsOnlyItsFirstThings) {
  LevelDefinition def;
  for (int i = 0; i < 20; ++i) def.items.emplace_back().position = TilePlot(4, 4);
  for (int i = 0; i < 3; ++i) def.items.emplace_back().position = TilePlot(6, 4);
  def.monsters.emplace_back().pathToFollow = {TilePlot(4, 4)};
  LevelGenerator::LoadObjects(*grid, def, *generator->itemTemplate);
  LevelGenerator::LoadMonsters(*grid, def, *generator->monsterTemplate);
  // Counts what is drawn on a cell over both layers. Things being destroyed are left out, since
  // they may still be among the children.
  auto drawnOn = [this](Cell cell) {
    int drawn = 0;
    for (const int index : {GridManager::INDEX_OBJECTS, GridManager::INDEX_MONSTERS}) {
      Object& layer = Layer(index);
      for (std::size_t i = 0; i < layer.childCount(); ++i) {
        const Object& thing = *layer.child(i);
        if (thing.destroying() || CellOf(thing) != cell) continue;
        drawn += thing.GetComponent<platform::SpriteRenderer>()->leftOut ? 0 : 1;
      }
    }
    return drawn;
  };
  const Object& wolf = *Layer(GridManager::INDEX_MONSTERS).child(0);
  engine.FixedStep();
  EXPECT_EQ(Layer(GridManager::INDEX_OBJECTS).childCount(), 23u);
  // The cell holds 21 things, 20 items and the wolf, and 16 are drawn. The wolf is one of them
  // although it was loaded after the items.
  EXPECT_EQ(drawnOn({4, 4, 0}), 16);
  EXPECT_FALSE(wolf.GetComponent<platform::SpriteRenderer>()->leftOut) << "characters first";
  EXPECT_EQ(drawnOn({6, 4, 0}), 3);
  // Items become children in the order of the definition, so the first ten all stand on (4, 4).
  // The 11 things left there fit under the limit, and none is left out any more.
  for (int taken = 0; taken < 10; ++taken) {
    Layer(GridManager::INDEX_OBJECTS).child(static_cast<std::size_t>(taken))->Destroy();
  }
  engine.Frame(platform::GameClock::kFixedStepMicros);
  engine.FixedStep();
  EXPECT_EQ(drawnOn({4, 4, 0}), 11) << "the ten coins left and the wolf";
}

}  // namespace
}  // namespace quillmoor
