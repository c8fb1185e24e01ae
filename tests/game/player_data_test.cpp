/*
 * These tests call the player record's own operations and then compare the whole of the state they
 * touch: held codes, coins, ammunition, quests, level memories and achievement counters. Most work
 * on a bare record, while the later fixture puts a game-control component into an engine, because
 * the achievement operations are static and count in that singleton's record. Dialogs are checked
 * through a request list shared by the whole process, which the fixtures empty before and after
 * each test. The last test covers the insertion-ordered map by itself.
 */
#include "game/player_data.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "game/game_control.hpp"
#include "scenes/scene_chain.hpp"
#include "ui/dialog_helper.hpp"

namespace quillmoor {
namespace {

using Codes = std::vector<std::string>;

// A record on its own, its dialogs wired to the box as in the game, with the dialog requests of
// earlier tests forgotten.
class PlayerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WireGame();
    DialogHelper::ClearRequests();
  }
  // Clearing here as well keeps this test's requests from reaching a later test whose fixture does
  // not clear the list itself.
  void TearDown() override { DialogHelper::ClearRequests(); }

  // Reduces the recorded requests to their speaker names, in the order the dialogs were opened, so
  // that one comparison checks both which dialogs came up and their sequence. An empty result
  // means none was asked for.
  static Codes DialogNames() {
    Codes names;
    for (const auto& request : DialogHelper::lastRequests()) names.push_back(request.speakerName);
    return names;
  }

  // GoogleTest builds a new fixture object for each test, so this record starts with its default
  // values every time.
  PlayerData record;
};

// --- AddObject ---------------------------------------------------------------------------------

struct AddObjectCase {
  std::string code;
  Codes heldAfter;                     // actionCodes afterwards
  // Slots count from 0 while the digit in a code counts from 1: "unlock_character2" sets slot 1.
  std::optional<std::size_t> unlocks;  // the slot of unlockedCharacters set, if any
  Codes dialogs;                       // speaker names of the dialogs opened, in order
  std::int32_t collectibleCount;       // count of the code in collectibles afterwards (0: absent)
};

// The prefixes are handled independently. "collectible_unlock_character3" first unlocks slot 2 and
// opens that character's dialog, then counts itself once as a collectible and opens a second one.
// An unlock code stays in actionCodes even when its ending unlocks nothing; an empty code changes
// nothing at all.
TEST_F(PlayerDataTest, AddObjectHandlesEachKindOfCode) {
  const std::vector<AddObjectCase> cases = {
      {"key_red", {"key_red"}, std::nullopt, {}, 0},
      {"", {}, std::nullopt, {}, 0},
      {"unlock_character2", {"unlock_character2"}, 1, {"character03_hunter_name"}, 0},
      {"unlock_character4", {"unlock_character4"}, 3, {"character07_Dwarf_name"}, 0},
      // Row 0 is always playable; rows past the table and a non-digit end unlock nothing.
      {"unlock_character1", {"unlock_character1"}, std::nullopt, {}, 0},
      {"unlock_character5", {"unlock_character5"}, std::nullopt, {}, 0},
      {"unlock_character0", {"unlock_character0"}, std::nullopt, {}, 0},
      {"unlock_characterX", {"unlock_characterX"}, std::nullopt, {}, 0},
      {"unlock_character", {"unlock_character"}, std::nullopt, {}, 0},
      {"collectible_feather", {}, std::nullopt, {"collectible_feather_name"}, 1},
      // Both steps run, and a collectible is never held as a code.
      {"collectible_unlock_character3",
       {},
       2,
       {"character06_Beast_name", "collectible_unlock_character3_name"},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("code \"" + c.code + "\"");
    // Each row needs a new record and an emptied request list, since unlocks, codes and dialogs
    // from the row before would otherwise add up.
    PlayerData fresh;
    DialogHelper::ClearRequests();
    fresh.AddObject(c.code);
    EXPECT_EQ(fresh.actionCodes, c.heldAfter);
    // The expected flags start from a default record, not from all false, so slots that are open
    // from the beginning stay right. Comparing the full array also shows a slot that was set by
    // mistake.
    std::array<bool, 10> unlocked = PlayerData{}.unlockedCharacters;
    if (c.unlocks) unlocked[*c.unlocks] = true;
    EXPECT_EQ(fresh.unlockedCharacters, unlocked);
    EXPECT_EQ(DialogNames(), c.dialogs);
    // Looked up with find because operator[] would insert the missing code; an absent entry is
    // compared as 0.
    auto found = fresh.collectibles.find(c.code);
    EXPECT_EQ(found == fresh.collectibles.end() ? 0 : found->second, c.collectibleCount);
  }
}

TEST_F(PlayerDataTest, UnlockDialogUsesTheCharactersTexts) {
  record.AddObject("unlock_character2");
  // An assertion, not an expectation: the next line indexes the list, which must not happen when
  // it is empty.
  ASSERT_EQ(DialogHelper::lastRequests().size(), 1u);
  const DialogRequest& shown = DialogHelper::lastRequests()[0];
  EXPECT_EQ(shown.speakerName, "character03_hunter_name");
  EXPECT_EQ(shown.phrase1, "_unlocked_new_character");
  EXPECT_EQ(shown.phrase2, "character03_hunter_desc");
  EXPECT_EQ(shown.speaker, nullptr);
}

// A repeat raises the count in the one entry but still opens its own dialog. The text keys come
// from the code itself, with "_name" and "_desc" added.
TEST_F(PlayerDataTest, SameCollectibleTwiceCountsTwoAndShowsTwoDialogs) {
  record.AddObject("collectible_gem");
  record.AddObject("collectible_gem");
  EXPECT_EQ(record.collectibles["collectible_gem"], 2);
  EXPECT_EQ(record.collectibles.size(), 1u);
  ASSERT_EQ(DialogHelper::lastRequests().size(), 2u);
  for (const auto& shown : DialogHelper::lastRequests()) {
    EXPECT_EQ(shown.speakerName, "collectible_gem_name");
    EXPECT_EQ(shown.phrase1, "_found_collectible");
    EXPECT_EQ(shown.phrase2, "collectible_gem_desc");
    EXPECT_EQ(shown.speaker, nullptr);
  }
}

// The held codes form a list, not a set: two red keys are two entries, so using one leaves the
// other.
TEST_F(PlayerDataTest, RepeatedCodesAreAllHeld) {
  record.AddObject("key_red");
  record.AddObject("key_red");
  EXPECT_EQ(record.actionCodes, (Codes{"key_red", "key_red"}));
}

// --- Holding and removing codes ----------------------------------------------------------------

TEST_F(PlayerDataTest, RemoveAndUseTakeOnlyTheFirstOccurrence) {
  // The first call takes the "a" at the front, the second the one that had stood third, and the
  // order of the rest is kept. A code that is not held, or an empty one, is passed over without
  // effect.
  record.actionCodes = {"a", "b", "a", "c"};
  record.RemoveObject("a");
  EXPECT_EQ(record.actionCodes, (Codes{"b", "a", "c"}));
  record.UseObject("a");
  EXPECT_EQ(record.actionCodes, (Codes{"b", "c"}));
  record.RemoveObject("missing");
  record.UseObject("");
  EXPECT_EQ(record.actionCodes, (Codes{"b", "c"}));
}

// No folding of case or accents, no trimming and no prefix match: "key" is not found although
// "key_red" is held.
TEST_F(PlayerDataTest, HasObjectComparesExactly) {
  record.actionCodes = {"key_red", "clé_café"};
  EXPECT_TRUE(record.HasObject("key_red"));
  EXPECT_TRUE(record.HasObject("clé_café"));
  EXPECT_FALSE(record.HasObject("Key_red"));
  EXPECT_FALSE(record.HasObject("key_red "));
  EXPECT_FALSE(record.HasObject("key"));
  EXPECT_FALSE(record.HasObject("cle_cafe"));
}

// "NOTflag" and "flag_NOT_me" drop out because they contain NOT at any position, and
// "quest_miller" because its COMPLETE code is held too. The COMPLETE codes themselves are never
// listed, even one whose plain code is not held. Both red keys remain, in the order they were
// picked up.
TEST_F(PlayerDataTest, InventoryLeavesOutFlagsAndCompletedCodes) {
  record.actionCodes = {"key_red", "NOTflag",     "quest_miller", "COMPLETEquest_miller",
                        "sword",   "flag_NOT_me", "key_red",      "COMPLETEnever_held"};
  EXPECT_EQ(record.Inventory(), (Codes{"key_red", "sword", "key_red"}));
}

// --- Requirements ------------------------------------------------------------------------------

struct RequirementsCase {
  Codes held;
  Codes requirements;
  bool expected;
};

TEST_F(PlayerDataTest, TestPassesOnlyWhenEveryRequirementHolds) {
  const std::vector<RequirementsCase> cases = {
      {{}, {}, true},
      {{"K"}, {"K"}, true},
      {{}, {"K"}, false},
      {{"K"}, {"NOTK"}, false},
      {{}, {"NOTK"}, true},
      {{"k"}, {"K"}, false},
      {{"A"}, {"A", "B"}, false},
      {{"B"}, {"A", "B"}, false},
      {{"A", "B"}, {"A", "NOTC", "B"}, true},
      {{"A", "B", "C"}, {"A", "NOTC", "B"}, false},
      // "NOT" anywhere makes a negation of all but the first three characters.
      {{"NOTx"}, {"keyNOTx"}, false},
      {{}, {"keyNOTx"}, true},
      // Characters count in 16-bit units: "é" is one, a letter outside the basic plane two.
      {{"Tk"}, {"\u00e9NOTk"}, false},
      {{"OTk"}, {"\u00e9NOTk"}, true},
      {{"OTk"}, {"\U0001F600NOTk"}, false},
      {{}, {"\U0001F600NOTk"}, true},
      // The half of a letter left at the front reads as U+FFFD.
      {{"\uFFFDNOTk"}, {"ab\U0001F600NOTk"}, false},
  };
  for (const auto& c : cases) {
    // Replaces the held codes completely, so the shared record carries nothing from one row to the
    // next.
    record.actionCodes = c.held;
    EXPECT_EQ(record.Test(c.requirements), c.expected)
        << ::testing::PrintToString(c.requirements) << " holding "
        << ::testing::PrintToString(c.held);
  }
}

// The overload for a single text passes a blank one, Unicode spaces included, and treats the rest
// as one requirement. " K" fails because the held code has no space in front.
TEST_F(PlayerDataTest, TestOfOneTextTreatsBlankAsNoRequirement) {
  record.actionCodes = {"K"};
  const std::vector<std::pair<std::string, bool>> cases = {
      {"", true},        {"   ", true},
      {" \t\r\n", true}, {"\xC2\xA0\xE3\x80\x80", true},  // no-break space, ideographic space
      {"K", true},       {"NOTK", false},
      {"L", false},      {"NOTL", true},
      {" K", false},  // only a blank text is trimmed; a requirement is used as written
  };
  for (const auto& [req, expected] : cases) {
    EXPECT_EQ(record.Test(req), expected) << "\"" << req << "\"";
  }
}

// "COINS" + N asks for N coins or more, "NOTCOINS" + N for fewer; anything else after "COINS"
// is an ordinary code, held or not.
TEST_F(PlayerDataTest, ACoinsRequirementComparesTheMoneyHeld) {
  struct Case {
    std::int32_t money;
    const char* requirement;
    bool expected;
  };
  const Case cases[] = {
      {2, "COINS3", false},          {3, "COINS3", true},     {5, "COINS3", true},
      {2, "NOTCOINS3", true},        {3, "NOTCOINS3", false}, {0, "COINS0", true},
      {-4, "COINS0", false},  // a damaged save may bring a debt
      {9, "COINS", false},           {9, "COINS3x", false},   {9, "COINS-1", false},
      {9, "COINS1234567890", false},  // more digits than a count holds: a plain code
  };
  // The one-element vector selects the overload for a list; the check after the loop goes through
  // the one for a single text. The bound is inclusive: 3 coins meet "COINS3", and so fail
  // "NOTCOINS3".
  for (const Case& c : cases) {
    record.currentMoney = c.money;
    EXPECT_EQ(record.Test(std::vector<std::string>{c.requirement}), c.expected)
        << c.requirement << " with " << c.money << " coins";
  }
  // With no coins at all, the requirement can pass only because the code itself is held.
  record.currentMoney = 0;
  record.actionCodes = {"COINS3x"};
  EXPECT_TRUE(record.Test("COINS3x")) << "not a price: held as any code";
  EXPECT_EQ(record.currentMoney, 0) << "a test spends nothing";
}

// The price is the run of digits between "PAY" and the first colon, and everything after that
// colon is the code bought, further colons included. A missing price, a missing colon or nothing
// to buy gives no value, which marks an ordinary code.
TEST_F(PlayerDataTest, APaidCodeNamesItsPriceAndWhatItBuys) {
  struct Case {
    const char* code;
    bool paid;
    std::int32_t price;
    const char* buys;
  };
  const Case cases[] = {
      {"PAY3:potion", true, 3, "potion"},
      {"PAY0:gift", true, 0, "gift"},
      {"PAY12:key_moor_gate", true, 12, "key_moor_gate"},
      {"PAY3:a:b", true, 3, "a:b"},  // the first colon ends the price
      {"PAY3:", false, 0, ""},       // buys nothing
      {"PAY:potion", false, 0, ""},  // no price
      {"PAYx:potion", false, 0, ""},
      {"PAY3potion", false, 0, ""},
      {"pay3:potion", false, 0, ""},
      {"potion", false, 0, ""},
  };
  for (const Case& c : cases) {
    const auto sale = PlayerData::PaidCode(c.code);
    // Stops the test on a mismatch, so that the fields below are read only from a sale that
    // exists.
    ASSERT_EQ(sale.has_value(), c.paid) << c.code;
    if (!sale) continue;
    EXPECT_EQ(sale->price, c.price) << c.code;
    EXPECT_EQ(sale->code, c.buys) << c.code;
  }
}

// A refused payment leaves the money untouched, with no partial spending. The negative price has
// to be refused explicitly: 4 - (-1) would hand the player a fifth coin. A price of 0 succeeds
// even with nothing held.
TEST_F(PlayerDataTest, SpendingTakesCoinsOnlyWhenEnoughAreHeld) {
  struct Case {
    std::int32_t money;
    std::int32_t price;
    bool spent;
    std::int32_t left;
  };
  const Case cases[] = {
      {5, 3, true, 2}, {3, 3, true, 0}, {2, 3, false, 2}, {0, 0, true, 0}, {4, -1, false, 4},
  };
  for (const Case& c : cases) {
    record.currentMoney = c.money;
    EXPECT_EQ(record.SpendMoney(c.price), c.spent) << c.price << " of " << c.money;
    EXPECT_EQ(record.currentMoney, c.left) << c.price << " of " << c.money;
  }
}

// --- Ammunition --------------------------------------------------------------------------------

TEST_F(PlayerDataTest, AddAmmoCapsAtMaxAmmoWithNoLowerBound) {
  struct Case {
    std::optional<std::int32_t> before;
    std::int32_t maxAmmo, nb, after;
  };
  // The result is the smaller of maxAmmo and the old count plus nb, an absent type counting as 0:
  // 19 + 3 = 22 becomes 20, while 5 - 10 stays at -5. The cap applies even when nothing is added,
  // so 7 with a maximum of 5 drops to 5.
  const std::vector<Case> cases = {
      {std::nullopt, 20, 3, 3}, {19, 20, 3, 20}, {20, 20, 1, 20}, {5, 20, -10, -5},
      {std::nullopt, 20, 0, 0}, {7, 5, 0, 5},    {0, 0, 3, 0},
  };
  for (const auto& c : cases) {
    PlayerData fresh;
    fresh.maxAmmo = c.maxAmmo;
    if (c.before) fresh.ammo["projectile_arrow1"] = *c.before;
    fresh.AddAmmo("projectile_arrow1", c.nb);
    EXPECT_EQ(fresh.ammo["projectile_arrow1"], c.after)
        << "before " << (c.before ? std::to_string(*c.before) : "none") << ", max " << c.maxAmmo
        << ", adding " << c.nb;
  }
}

TEST_F(PlayerDataTest, HasAmmoNeedsACountAboveZero) {
  record.ammo["one"] = 1;
  record.ammo["zero"] = 0;
  record.ammo["negative"] = -2;
  EXPECT_TRUE(record.HasAmmo("one"));
  EXPECT_FALSE(record.HasAmmo("zero"));
  EXPECT_FALSE(record.HasAmmo("negative"));
  EXPECT_FALSE(record.HasAmmo("absent"));
  // Asking must not create an entry, as operator[] on the map would.
  EXPECT_FALSE(record.ammo.contains("absent"));
}

// Spending a type the record does not know neither creates an entry nor drives a count below zero.
TEST_F(PlayerDataTest, UseAmmoSpendsOneAndLeavesUnknownTypesAlone) {
  record.ammo["projectile_arrow1"] = 2;
  record.UseAmmo("projectile_arrow1");
  EXPECT_EQ(record.ammo["projectile_arrow1"], 1);
  record.UseAmmo("projectile_ice");
  EXPECT_FALSE(record.ammo.contains("projectile_ice"));
}

TEST_F(PlayerDataTest, GetAmmoTypesListsUnlockedRangedCharacters) {
  EXPECT_TRUE(record.GetAmmoTypes().empty());  // row 0 fights close
  EXPECT_TRUE(record.ammo.empty());

  record.unlockedCharacters[1] = true;  // the hunter shoots arrows
  record.unlockedCharacters[2] = true;
  record.unlockedCharacters[9] = true;  // past the table: ignored
  // Of the three flags set above, only slot 1 yields a type: slot 2 adds none and slot 9 has no
  // row in the table.
  EXPECT_EQ(record.GetAmmoTypes(), (Codes{"projectile_arrow1"}));
  EXPECT_EQ(record.ammo["projectile_arrow1"], 0);  // entry created
  EXPECT_EQ(record.ammo.size(), 1u);
}

// Called here for its side effect on the counts, so the returned list is ignored. The record keeps
// its default maximum of 20: 12 is left alone and 25 is cut to 20.
TEST_F(PlayerDataTest, GetAmmoTypesKeepsCountsButCapsThem) {
  record.unlockedCharacters[1] = true;
  record.ammo["projectile_arrow1"] = 12;
  record.GetAmmoTypes();
  EXPECT_EQ(record.ammo["projectile_arrow1"], 12);
  record.ammo["projectile_arrow1"] = 25;  // above maxAmmo, as a save file may hold
  record.GetAmmoTypes();
  EXPECT_EQ(record.ammo["projectile_arrow1"], 20);
}

// --- Quests and levels -------------------------------------------------------------------------

TEST_F(PlayerDataTest, GetQuestFindsTheFirstQuestWithTheKey) {
  record.quests.emplace_back("quest_owl", "npc_owl", "Owl", "Find the key", "world01", 3);
  record.quests.emplace_back("quest_miller", "npc_a", "A", "first", "world00", 1);
  record.quests.emplace_back("quest_miller", "npc_b", "B", "second", "world00", 2);
  Quest* quest = record.GetQuest("quest_miller");
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->npcID, "npc_a");
  EXPECT_FALSE(quest->status);
  quest->status = true;  // completing it changes the record's quest
  EXPECT_TRUE(record.quests[1].status);
  EXPECT_EQ(record.GetQuest("quest_none"), nullptr);
  EXPECT_EQ(record.GetQuest("Quest_owl"), nullptr);
}

// Four characters is a minimum, so 12345 is written in full. The sign counts as a character: "-12"
// has three and gets one zero in front of it.
TEST_F(PlayerDataTest, CurrentLevelIdPadsTheNumberToFourCharacters) {
  const std::vector<std::tuple<std::string, std::int32_t, std::string>> cases = {
      {"world00", 1, "world00_0001"},
      {"w", 12, "w_0012"},
      {"w", 12345, "w_12345"},
      {"w", 1234, "w_1234"},
      {"w", 0, "w_0000"},
      {"forêt", 3, "forêt_0003"},
      {"w", -12, "w_0-12"},  // the written number is padded as it stands
      {"", 7, "_0007"},
  };
  for (const auto& [world, level, id] : cases) {
    record.currentWorld = world;
    record.currentLevel = level;
    EXPECT_EQ(record.CurrentLevelID(), id);
  }
}

TEST_F(PlayerDataTest, CurrentLevelMemoryIsCreatedOnceAndKept) {
  record.currentLevel = 2;
  LevelMemory& memory = record.CurrentLevelMemory();
  memory.openDoors.push_back("world00_0002_door_3_4");
  ASSERT_EQ(record.visitedLevels.size(), 1u);
  EXPECT_EQ(record.visitedLevels.begin()->first, "world00_0002");
  // Both calls must return the same object, since callers hold on to the reference and write
  // through it.
  EXPECT_EQ(&record.CurrentLevelMemory(), &memory);

  // Adding other levels leaves the reference usable.
  for (std::int32_t level = 3; level < 200; ++level) {
    record.currentLevel = level;
    record.CurrentLevelMemory();
  }
  EXPECT_EQ(memory.openDoors, (Codes{"world00_0002_door_3_4"}));
  // Level 2 from the start plus levels 3 to 199 from the loop: 1 + 197 entries.
  EXPECT_EQ(record.visitedLevels.size(), 198u);
}

TEST_F(PlayerDataTest, CurrentLevelMemoryKeepsAnExistingEntry) {
  // A new record stands in world00 at level 1, so this entry has the very key the call looks up,
  // and it must come back unchanged.
  LevelMemory old;
  old.killedMonsters = {"world00_0001_monster_1_1"};
  record.visitedLevels.insert("world00_0001", old);
  EXPECT_EQ(record.CurrentLevelMemory(), old);
  EXPECT_EQ(record.visitedLevels.size(), 1u);
}

// --- With the game-control singleton -----------------------------------------------------------

class PlayerDataWithSingleton : public ::testing::Test {
 protected:
  // Adding the component is what sets the singleton. The assertion matters because record()
  // dereferences it without a check.
  void SetUp() override {
    DialogHelper::ClearRequests();
    auto& o = engine_.CreateObject("GameControl");
    o.AddComponent<GameControl>();
    ASSERT_TRUE(GameControl::control);
  }
  void TearDown() override { DialogHelper::ClearRequests(); }
  // Returns the singleton's record, the one the static achievement operations count in, rather
  // than a copy.
  PlayerData& record() { return GameControl::control->playerData; }

 private:
  // Owned by the fixture, so the game control ends with each test; the test without a singleton
  // relies on finding none left.
  platform::Engine engine_;
};

// The count is tied to creating the memory entry: the second ask for level 1 finds it there and
// adds nothing, while level 2 brings a new entry and a count of 2.
TEST_F(PlayerDataWithSingleton, FirstAskForALevelsMemoryCountsItExplored) {
  record().CurrentLevelMemory();
  record().CurrentLevelMemory();
  EXPECT_EQ(record().achievements.levels, 1);
  record().currentLevel = 2;
  record().CurrentLevelMemory();
  EXPECT_EQ(record().achievements.levels, 2);
}

TEST_F(PlayerDataWithSingleton, AMemoryMadeElsewhereIsNotCounted) {
  // A door creates the next level's memory itself; asking for it later counts nothing.
  record().visitedLevels["world00_0001"];
  record().CurrentLevelMemory();
  EXPECT_EQ(record().achievements.levels, 0);
}

// Pieces are counted, not kinds: two feathers make 2, and a plain key adds nothing.
TEST_F(PlayerDataWithSingleton, CollectiblesCountForTheAchievements) {
  record().AddObject("collectible_feather");
  record().AddObject("collectible_feather");
  record().AddObject("key_red");
  EXPECT_EQ(record().achievements.collectionItems, 2);
}

// --- Achievements ------------------------------------------------------------------------------

class AchievementsTest : public PlayerDataWithSingleton {};

// Each row pairs a static operation with a pointer to the member it should raise. Comparing the
// whole struct also catches an operation that touches another counter.
TEST_F(AchievementsTest, EachOperationRaisesOnlyItsCounter) {
  struct Case {
    void (*raise)();
    std::int32_t Achievements::*counter;
    const char* name;
  };
  const Case cases[] = {
      {&Achievements::AddOneCollectible, &Achievements::collectionItems, "collectionItems"},
      {&Achievements::AddOneCoin, &Achievements::coins, "coins"},
      {&Achievements::AddOneBreak, &Achievements::breaks, "breaks"},
      {&Achievements::AddOneLevelExplored, &Achievements::levels, "levels"},
      {&Achievements::AddOneKill, &Achievements::kills, "kills"},
      {&Achievements::AddOneDiscussion, &Achievements::discussions, "discussions"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken afresh for each row, because the counters raised by earlier rows keep their values in
    // the same record.
    Achievements expected = record().achievements;
    expected.*c.counter += 2;
    c.raise();
    c.raise();
    EXPECT_EQ(record().achievements, expected);
  }
}

// Overflow of a signed integer is undefined in C++, so a plain increment would not guarantee this
// step from the largest value to the smallest.
TEST_F(AchievementsTest, CounterAtTheLimitWrapsInsteadOfOverflowing) {
  record().achievements.kills = INT32_MAX;
  Achievements::AddOneKill();
  EXPECT_EQ(record().achievements.kills, INT32_MIN);
}

TEST(AchievementsWithoutSingleton, OperationsDoNothing) {
  // The test means something only while no game control exists, so it stops here if one is still
  // set.
  ASSERT_FALSE(GameControl::control);
  Achievements::AddOneCoin();
  Achievements::AddOneLevelExplored();
  PlayerData record;
  record.CurrentLevelMemory();  // no singleton to count it in
  EXPECT_EQ(record.achievements, Achievements{});
}

// --- OrderedMap --------------------------------------------------------------------------------

TEST(PlayerDataOrderedMap, KeepsInsertionOrderAndRefusesRepeatedKeys) {
  // operator[] adds a missing key with a default value, so "c" becomes 0, and otherwise reaches
  // the existing one: "a" goes from 2 to 12 without losing its second place. insert refuses a key
  // already present and leaves its value alone, so "b" stays 1 and not 9.
  OrderedMap<std::string, int> map;
  map["b"] = 1;
  EXPECT_TRUE(map.insert("a", 2));
  map["c"];
  EXPECT_FALSE(map.insert("b", 9));
  map["a"] += 10;
  std::vector<std::pair<std::string, int>> entries(map.begin(), map.end());
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{{"b", 1}, {"a", 12}, {"c", 0}}));
  EXPECT_EQ(map.find("z"), map.end());
}

}  // namespace
}  // namespace quillmoor
