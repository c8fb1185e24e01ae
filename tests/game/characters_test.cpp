/*
 * Checks the table of playable characters: its four rows, when it is filled, which powers each row
 * answers to and which row is the current one. The table is static, so one fixture empties it
 * before each test and puts it back afterwards. Another fixture creates the GameControl singleton,
 * whose record holds the index that Characters::Current goes by; the last test needs that
 * singleton to be absent.
 */
#include "game/characters.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "game/game_control.hpp"

namespace quillmoor {
namespace {

using P = CharacterPowers;

// Level files store powers as integers, so the numbering is part of the file format.
static_assert(static_cast<int>(P::Attack) == 0);
static_assert(static_cast<int>(P::AttackFromDistance) == 1);
static_assert(static_cast<int>(P::Invisibility) == 2);
static_assert(static_cast<int>(P::PassThroughSmallDoors) == 3);
static_assert(static_cast<int>(P::CreatePassages) == 4);
static_assert(static_cast<int>(P::BreakObstacles) == 5);
static_assert(static_cast<int>(P::LureMonstersAwayWithATreat) == 6);
static_assert(static_cast<int>(P::Fly) == 7);
static_assert(static_cast<int>(P::TransformMonstersIntoPets) == 8);
static_assert(static_cast<int>(P::SpecialVision) == 9);
// None is also the upper end of the loop in the ability test, so a power numbered after it would
// go unchecked there, and one inserted before it would shift this stored value.
static_assert(static_cast<int>(P::None) == 10);

// Tests that change the class-wide table put the real one back.
class CharactersTable : public ::testing::Test {
 protected:
  // Moves the rows out and leaves the list empty, the state in which the first use has to fill it.
  void SetUp() override { saved_ = std::exchange(Characters::list, {}); }
  void TearDown() override { Characters::list = std::move(saved_); }

 private:
  std::vector<CharacterInfo> saved_;
};

TEST_F(CharactersTable, FirstUseFillsTheFourRowsInOrder) {
  ASSERT_TRUE(Characters::list.empty());
  const auto& rows = Characters::List();
  ASSERT_EQ(rows.size(), 4u);
  // The constructor takes the locale key before the attack IDs while the fields list it last;
  // checking every field catches an argument landing in the wrong one.
  struct Row {
    const char* sprite;
    P power1, power2;
    // Both numbers have the same type, so swapping them would still compile. They differ in each
    // row (2 and 1, 3 and 2, 4 and 2, 4 and 1), so the comparison would catch it.
    std::int32_t baseLife, attackForce;
    const char* localeKey;
    const char* closeAttack;
    const char* rangeAttack;
  };
  const Row expected[] = {
      {"Player_RedRidingHood", P::Attack, P::None, 2, 1, "character01_red_riding_hood",
       "Blow_yellow", ""},
      {"Player_Hansel", P::Attack, P::AttackFromDistance, 3, 2, "character03_hunter", "Blow_yellow",
       "projectile_arrow1"},
      {"Player_Beast", P::Attack, P::BreakObstacles, 4, 2, "character06_Beast", "Blow_yellow", ""},
      {"Player_Dwarf", P::Attack, P::CreatePassages, 4, 1, "character07_Dwarf", "Blow_yellow", ""},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(rows[i].spriteName, expected[i].sprite);
    EXPECT_EQ(rows[i].power1, expected[i].power1);
    EXPECT_EQ(rows[i].power2, expected[i].power2);
    EXPECT_EQ(rows[i].baseLife, expected[i].baseLife);
    EXPECT_EQ(rows[i].attackForce, expected[i].attackForce);
    EXPECT_EQ(rows[i].localeKey, expected[i].localeKey);
    EXPECT_EQ(rows[i].closeAttackID, expected[i].closeAttack);
    EXPECT_EQ(rows[i].rangeAttackID, expected[i].rangeAttack);
  }
}

TEST_F(CharactersTable, FilledTableIsLeftAlone) {
  Characters::list.emplace_back("Player_Test", P::Fly, P::None, 1, 9, "test", "", "");
  Characters::LoadListIfNull();
  // One row, not four or five: neither the explicit load nor List may replace or extend a list
  // that already holds something.
  ASSERT_EQ(Characters::List().size(), 1u);
  EXPECT_EQ(Characters::List()[0].spriteName, "Player_Test");
}

TEST_F(CharactersTable, EmptiedTableIsFilledAgain) {
  Characters::List();
  // Being empty is what triggers the fill, not a flag set at the first use, so clearing the list
  // is enough to get the four rows back.
  Characters::list.clear();
  EXPECT_EQ(Characters::List().size(), 4u);
}

TEST(CharactersAbility, EachRowHasExactlyItsTwoPowers) {
  const std::vector<std::vector<P>> powersByRow = {
      {P::Attack, P::None},
      {P::Attack, P::AttackFromDistance},
      {P::Attack, P::BreakObstacles},
      {P::Attack, P::CreatePassages},
  };
  const auto& rows = Characters::List();
  ASSERT_EQ(rows.size(), powersByRow.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (int p = 0; p <= static_cast<int>(P::None); ++p) {
      const auto power = static_cast<P>(p);
      // None counts as a power like the others: row 0 lists it second, so HasAbility(None) is true
      // there and false for the other three rows.
      const bool has = power == powersByRow[i][0] || power == powersByRow[i][1];
      EXPECT_EQ(rows[i].HasAbility(power), has) << "row " << i << ", power " << p;
    }
  }
}

// The played row comes from the singleton's record.
class CharactersCurrent : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& o = engine_.CreateObject("GameControl");
    o.AddComponent<GameControl>();
    // A fatal failure in SetUp keeps the test body from running, so record() is not reached
    // without a singleton.
    ASSERT_TRUE(GameControl::control);
  }
  PlayerData& record() { return GameControl::control->playerData; }

 private:
  // Owns the singleton's object and goes with the fixture, so each test starts with a fresh
  // record.
  platform::Engine engine_;
};

TEST_F(CharactersCurrent, FollowsCurrentCharacter) {
  record().currentCharacter = 1;
  EXPECT_EQ(Characters::Current().rangeAttackID, "projectile_arrow1");
  EXPECT_TRUE(Characters::Current().HasAbility(P::AttackFromDistance));
  record().currentCharacter = 3;
  EXPECT_EQ(Characters::Current().spriteName, "Player_Dwarf");
}

TEST_F(CharactersCurrent, IndexOutsideTheTablePlaysRowZero) {
  // A save file may hold any index (one of the fixtures plays character 5).
  for (std::int32_t index : {4, 5, 9, -1, 1 << 30}) {
    record().currentCharacter = index;
    EXPECT_EQ(Characters::Current().spriteName, "Player_RedRidingHood") << "index " << index;
  }
}

TEST(CharactersCurrentWithoutSingleton, PlaysRowZero) {
  ASSERT_FALSE(GameControl::control);
  EXPECT_EQ(Characters::Current().spriteName, "Player_RedRidingHood");
}

}  // namespace
}  // namespace quillmoor
