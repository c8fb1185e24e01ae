/*
 * Drives interactible objects through a small running scene and checks what each use leaves
 * behind. A test builds an object on a cell, lets the engine run, calls Interact, and then reads
 * three places: the player's record, the level's memory of used objects, and the sprite frame on
 * show. Chests give a fixed code, breakable objects give their own content or a random draw, and
 * objects with neither only loop their frames. Rebuilding the scene keeps the memory, so the same
 * object built again on the same cell shows what a later visit finds.
 */
#include "entities/interactible.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "base/random.hpp"
#include "engine/camera.hpp"
#include "engine/input.hpp"
#include "entity_scene.hpp"
#include "game/characters.hpp"

namespace quillmoor {
namespace {

using platform::Log;
using testing::EntityScene;

constexpr int kBeast = 2;   // the character with BreakObstacles
constexpr int kHansel = 1;  // the character whose range attack is "projectile_arrow1"

// Both builders make objects named "Chest", so a barrel's ID starts with "Chest" too. The ID comes
// from name and cell: building on the same cell after Rebuild gives the object the same ID, and
// with it the same memory entry.
class InteractibleTest : public EntityScene {
 protected:
  // The code is what the player receives, while contentID names only the picture shown for it. The
  // default cell is behind the "Chest_6_4" the tests look for.
  Interactible& Chest(const std::string& code = "K", Cell cell = {6, 4, 0}) {
    Interactible& chest = Add<Interactible>("Chest", cell);
    chest.isInteractible = true;
    chest.actionCode = code;
    chest.contentID = "generic_key";
    return chest;
  }
  Interactible& Barrel(Cell cell = {3, 3, 0}) {
    Interactible& barrel = Add<Interactible>("Chest", cell);
    barrel.isBreakable = true;
    barrel.actionCode = "";  // as the levels write it: a break draws its own content
    return barrel;
  }
};

// The sign of a coordinate stays in the ID, and the cell's z is left out.
TEST_F(InteractibleTest, TheUniqueIDNamesThePictureAndTheCellItStandsOn) {
  EXPECT_EQ(Chest("K", {4, -2, 0}).GetUniqueID(), "Chest_4_-2");
}

TEST_F(InteractibleTest, AChestGivesItsCodeOnceAndStaysOpenWhenTheLevelIsBuiltAgain) {
  Interactible& chest = Chest();
  Step();
  EXPECT_EQ(Frame(chest), 0);
  chest.Interact();
  EXPECT_EQ(Count(Record().actionCodes, "K"), 1);
  EXPECT_EQ(Count(Memory().interactedObjects, "Chest_6_4"), 1);
  EXPECT_FALSE(chest.isInteractible);  // the grid queries no longer offer it
  // One second is long enough to play frames 0 to 3; the animation task must then end by itself
  // and leave the last frame showing.
  Wait(1.0f);
  EXPECT_EQ(Frame(chest), 3);
  EXPECT_FALSE(chest.IsTaskRunning("AnimateSprite"));

  // Calling Interact directly bypasses the grid queries, so the object itself has to refuse a
  // second use: no second code, no second memory entry and no blink.
  chest.Interact();
  chest.StartBlink();
  EXPECT_EQ(Count(Record().actionCodes, "K"), 1);
  EXPECT_EQ(Count(Memory().interactedObjects, "Chest_6_4"), 1);
  EXPECT_FALSE(chest.IsTaskRunning("BlinkSprite"));

  Rebuild();
  Interactible& again = Chest();
  Step();
  EXPECT_EQ(Frame(again), 3);
  // The builder set isInteractible to true again; the first Step finds the ID in the level's
  // memory and turns it off, together with jumping to the last frame.
  EXPECT_FALSE(again.isInteractible);
}

TEST_F(InteractibleTest, AMultipleObjectGivesTakesBackAndGivesAgain) {
  Interactible& lever = Chest();
  // A multiple object stays interactible after use, and each further use either gives or takes
  // back its code.
  lever.isMultiple = true;
  Step();
  lever.Interact();
  Wait(1.0f);
  EXPECT_EQ(Count(Record().actionCodes, "K"), 1);
  EXPECT_EQ(Count(Memory().interactedObjects, "Chest_6_4"), 1);
  EXPECT_EQ(Frame(lever), 3);
  EXPECT_TRUE(lever.isInteractible);

  lever.Interact();  // K still held: taken back, frames played backward
  Wait(1.0f);
  EXPECT_EQ(Count(Record().actionCodes, "K"), 0);
  EXPECT_EQ(Count(Memory().interactedObjects, "Chest_6_4"), 0);
  EXPECT_EQ(Frame(lever), 0);

  lever.Interact();
  // Removing the code behind the lever's back leaves "Chest_6_4" in the memory. The next use must
  // therefore go by whether the player holds K, not by the memory, and must not enter the ID a
  // second time. A duplicate would survive the single take-back below, and the lever would come
  // back used after Rebuild.
  Record().RemoveObject("K");  // spent elsewhere
  Wait(1.0f);
  lever.Interact();  // not held: given again, not taken back
  EXPECT_EQ(Count(Record().actionCodes, "K"), 1);
  EXPECT_EQ(Count(Memory().interactedObjects, "Chest_6_4"), 1);
  Wait(1.0f);
  lever.Interact();  // one take-back and the level forgets it was given
  EXPECT_EQ(Count(Memory().interactedObjects, "Chest_6_4"), 0);
  Rebuild();
  Interactible& again = Chest();
  again.isMultiple = true;
  Step();
  EXPECT_EQ(Frame(again), 0);
}

TEST_F(InteractibleTest, AUsedMultipleObjectComesBackUsedAndPlaysBackToUntouched) {
  // The memory entry and the held code together are the state a used lever leaves. They are in
  // place before the first Step, which is when the object takes up its used look.
  Memory().interactedObjects.push_back("Chest_6_4");
  Record().AddObject("K");
  Interactible& lever = Chest();
  lever.isMultiple = true;
  Step();
  EXPECT_EQ(Frame(lever), 3);
  EXPECT_TRUE(lever.isInteractible);
  lever.Interact();
  Wait(0.25f);
  // Seeing frame 2 between 3 and 0 proves that the frames run backward instead of jumping to the
  // start.
  EXPECT_EQ(Frame(lever), 2);  // on the way back
  Wait(1.0f);
  EXPECT_EQ(Frame(lever), 0);
  EXPECT_FALSE(Record().HasObject("K"));
}

TEST_F(InteractibleTest, ABreakNeedingAPowerTheCharacterLacksIsRefusedAndChangesNothing) {
  Interactible& rock = Barrel();
  rock.specialAbilityRequired = CharacterPowers::BreakObstacles;
  Step();
  // A full copy of the record, so that the comparison below catches a change in any field it
  // compares, not just in the content a break might give.
  const PlayerData before = Record();
  rock.Interact();
  EXPECT_TRUE(Log::Contains("This character cannot break such obstacle"));
  ASSERT_EQ(DialogHelper::lastRequests().size(), 1u);
  const DialogRequest& said = DialogHelper::lastRequests().back();
  EXPECT_EQ(said.speakerName, "_huge_obstacle");
  EXPECT_EQ(said.phrase2, "_too_huge_obstacle");
  EXPECT_TRUE(said.hasFace);
  EXPECT_EQ(said.speaker, nullptr);
  // Longer than a successful break needs to remove its object, which is under a second in the next
  // test, so a break that was only delayed would show here.
  Wait(1.5f);
  EXPECT_TRUE(Record() == before);
  EXPECT_FALSE(rock.object().destroying());
  EXPECT_EQ(Frame(rock), 0);
}

TEST_F(InteractibleTest, TheCharacterWithThePowerBreaksItIntoACloudThatVanishes) {
  Record().currentCharacter = kBeast;
  Interactible& rock = Barrel();
  rock.specialAbilityRequired = CharacterPowers::BreakObstacles;
  Step();
  // The handle turns false once the object is destroyed. It is what the test may still ask after
  // that point, when the rock reference no longer leads to a living object.
  platform::Handle<Object> gone = rock.object().handle();
  const int breaks = Record().achievements.breaks;
  rock.Interact();
  EXPECT_EQ(Record().achievements.breaks, breaks + 1);
  EXPECT_EQ(Count(Memory().interactedObjects, "Chest_3_3"), 1);
  EXPECT_FALSE(Record().HasObject("K"));
  EXPECT_FLOAT_EQ(rock.SecsPerFrame, 0.03f);
  EXPECT_EQ(rock.FrameCount(), 5);  // the cloud's frames

  // Tapped again while it vanishes: one break gives one reward.
  const PlayerData afterBreak = Record();
  rock.Interact();
  EXPECT_TRUE(Record() == afterBreak);

  // Five frames of 0.03 s make 0.15 s; at 0.25 s the object still exists, and half a second later
  // it must be gone.
  Wait(5 * 0.03f + 0.1f);
  ASSERT_TRUE(gone);
  Wait(0.5f);
  EXPECT_FALSE(gone);

  Rebuild();  // whole again
  Interactible& whole = Barrel();
  whole.specialAbilityRequired = CharacterPowers::BreakObstacles;
  Step();
  // The memory still lists "Chest_3_3", yet the object is whole: for a breakable object the entry
  // does not mean "already used" as it does for a chest.
  EXPECT_EQ(Frame(whole), 0);
  EXPECT_TRUE(whole.isBreakable);
}

// Each entry is equally likely, so repeats act as weights: 10 + 10 + 5 makes 25 entries, and the
// empty string stands for a break that gives nothing.
TEST_F(InteractibleTest, TheRandomContentListHoldsTenLivesTenCoinsFiveNothingsAndThreeOfEachAmmo) {
  std::map<std::string, int> counts;
  for (const auto& entry : Interactible::BreakableContentList(Record())) ++counts[entry];
  EXPECT_EQ(counts, (std::map<std::string, int>{{"life", 10}, {"coin", 10}, {"", 5}}));

  Record().unlockedCharacters[kHansel] = true;
  const auto withArrows = Interactible::BreakableContentList(Record());
  // Unlocking the character adds three arrows behind the first 25 entries. The size must hold
  // before the range from index 25 is read, hence the ASSERT.
  ASSERT_EQ(withArrows.size(), 28u);
  EXPECT_EQ(std::vector<std::string>(withArrows.begin() + 25, withArrows.end()),
            std::vector<std::string>(3, "projectile_arrow1"));
}

TEST_F(InteractibleTest, BreaksDrawTheirContentInTheListsProportions) {
  Record().unlockedCharacters[kHansel] = true;
  platform::Random::Seed(7);
  // A hundred breaks for each of the 28 entries, so the expected counts are the list's own counts
  // times 100. For life, p = 10/28 gives a standard deviation of about 25, and five of them are
  // roughly the 130 allowed. The fixed seed makes each run draw the same sequence.
  constexpr int kBreaks = 2800;
  std::map<std::string, int> counts;
  for (int i = 0; i < kBreaks; ++i) {
    Interactible& jar = Barrel();
    jar.Interact();
    EXPECT_EQ(jar.contentID, jar.actionCode);
    ++counts[jar.actionCode];
    jar.object().Destroy();
    // Running a frame now and then lets the engine clear away destroyed jars instead of piling up
    // all 2800.
    if (i % 100 == 0) Step();
  }
  // Expected 1000, 1000, 500 and 300; five standard deviations either side.
  EXPECT_NEAR(counts["life"], 1000, 130);
  EXPECT_NEAR(counts["coin"], 1000, 130);
  EXPECT_NEAR(counts[""], 500, 100);
  EXPECT_NEAR(counts["projectile_arrow1"], 300, 80);
  EXPECT_EQ(counts.size(), 4u);
  EXPECT_EQ(Record().currentMoney, counts["coin"]);
  // About 300 arrows are drawn, far more than fit, so the ammo must end exactly at its maximum.
  EXPECT_EQ(Record().ammo["projectile_arrow1"], Record().maxAmmo);
}

// A breakable object that its level fills gives that content on its first break; the level is
// whole again when entered again, and later breaks of it draw at random like any other.
TEST_F(InteractibleTest, ABreakWithAFixedContentGivesItOnceThenDrawsAtRandom) {
  platform::Random::Seed(3);
  Interactible& jar = Barrel();
  jar.actionCode = "potion";
  const std::int32_t potions = Record().currentPotions;
  jar.Interact();
  EXPECT_EQ(Record().currentPotions, potions + 1);
  EXPECT_EQ(jar.contentID, "potion") << "its picture, as none was named";
  EXPECT_EQ(Count(Memory().interactedObjects, "Chest_3_3"), 1);

  const auto randomList = Interactible::BreakableContentList(Record());
  // "potion" is not an entry of the random list, so a single visit that handed out the fixed
  // content again would fail the search as well as the final count. Twenty visits also cover
  // different draws.
  for (int visit = 0; visit < 20; ++visit) {
    Rebuild();
    Interactible& again = Barrel();
    again.actionCode = "potion";
    again.Interact();
    EXPECT_EQ(again.contentID, again.actionCode);
    EXPECT_NE(std::find(randomList.begin(), randomList.end(), again.actionCode), randomList.end())
        << again.actionCode;
  }
  EXPECT_EQ(Record().currentPotions, potions + 1) << "no potion came back with the jar";
}

TEST_F(InteractibleTest, AKeyInARockIsGivenWithThePictureTheLevelNames) {
  Record().currentCharacter = kBeast;
  Interactible& rock = Barrel();
  rock.specialAbilityRequired = CharacterPowers::BreakObstacles;
  rock.actionCode = "key_mine";
  rock.contentID = "generic_key";
  rock.Interact();
  EXPECT_EQ(Record().actionCodes, std::vector<std::string>{"key_mine"});
  // A picture the level names is kept; the code takes its place only when none was named, as with
  // the potion jar above.
  EXPECT_EQ(rock.contentID, "generic_key");
}

// No code, a blank one or the record's default leaves a break to chance.
TEST_F(InteractibleTest, WithoutACodeEveryBreakDrawsAtRandom) {
  const auto randomList = Interactible::BreakableContentList(Record());
  for (const char* code : {"", "  ", "generic_key"}) {
    Interactible& jar = Barrel({5, 2, 0});
    jar.actionCode = code;
    EXPECT_FALSE(jar.HoldsFixedContent()) << "\"" << code << "\"";
    jar.Interact();
    EXPECT_EQ(jar.contentID, jar.actionCode);
    EXPECT_NE(std::find(randomList.begin(), randomList.end(), jar.actionCode), randomList.end())
        << "\"" << code << "\" gave \"" << jar.actionCode << "\"";
    EXPECT_FALSE(Record().HasObject("generic_key"));
    Rebuild();
  }
}

// What each content code gives, from one record state.
struct ContentCase {
  // Ends the name of the generated test, so it must be unique and hold only letters, digits or
  // underscores: "Coin" gives Codes/ContentCodeTest.GivesWhatTheCodeNames/Coin.
  const char* what;
  std::string code;
  float lifeBefore;
  float lifeAfter;
  int moneyGained;
  int potionsGained;
  // A total, not a gain: each case starts with 19 arrows.
  int arrowsAfter;
  int codesAdded;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ContentCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const ContentCase& c, std::ostream* out) {
  *out << c.what;
}

class ContentCodeTest : public InteractibleTest,
                        public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ContentCodeTest, GivesWhatTheCodeNames) {
  const ContentCase& c = GetParam();
  PlayerData& r = Record();
  // With a maximum of 3, a life adds one whole point up to that cap: 1.5 becomes 2.5, while 2.5
  // would become 3.5 and stops at 3.
  r.maxLife = 3;
  r.currentLife = c.lifeBefore;
  r.unlockedCharacters[kHansel] = true;
  r.GetAmmoTypes();
  // One below the maximum, so that an arrow pickup shows as 20 and each other code must leave 19.
  r.ammo["projectile_arrow1"] = r.maxAmmo - 1;
  const int money = r.currentMoney, potions = r.currentPotions;
  const auto codes = r.actionCodes.size();
  const int coins = r.achievements.coins;

  // No frame runs between this call and the checks: the content is given inside Interact, not when
  // the animation or the picture ends.
  Chest(c.code).Interact();
  EXPECT_FLOAT_EQ(r.currentLife, c.lifeAfter);
  EXPECT_EQ(r.currentMoney - money, c.moneyGained);
  EXPECT_EQ(r.achievements.coins - coins, c.moneyGained);
  EXPECT_EQ(r.currentPotions - potions, c.potionsGained);
  EXPECT_EQ(r.ammo["projectile_arrow1"], c.arrowsAfter);
  EXPECT_EQ(r.actionCodes.size() - codes, static_cast<std::size_t>(c.codesAdded));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ContentCodeTest,
    ::testing::Values(ContentCase{"Coin", "coin", 2, 2, 1, 0, 19, 0},
                      ContentCase{"Potion", "potion", 2, 2, 0, 1, 19, 0},
                      ContentCase{"Life", "life", 1.5f, 2.5f, 0, 0, 19, 0},
                      ContentCase{"LifeAtFull", "life", 3, 3, 0, 0, 19, 0},
                      ContentCase{"LifeOverTheMaximum", "life", 2.5f, 3, 0, 0, 19, 0},
                      ContentCase{"ArrowsUpToMaxAmmo", "projectile_arrow1", 2, 2, 0, 0, 20, 0},
                      ContentCase{"Key", "gold_key", 2, 2, 0, 0, 19, 1},
                      ContentCase{"Nothing", "", 2, 2, 0, 0, 19, 0}),
    [](const auto& info) { return std::string(info.param.what); });

// A save file may bring any count: a coin or a potion more at the 32-bit maximum keeps it there.
TEST_F(InteractibleTest, MoneyAndPotionsStopAtTheLargestCount) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  int x = 1;  // a chest of its own for each case
  // Pointers to members let both counters go through the same check. From the maximum less one the
  // gain still fits; from the maximum itself a plain addition would overflow, which is undefined
  // for signed integers.
  for (const auto& [code, count] : {std::pair{"coin", &PlayerData::currentMoney},
                                    std::pair{"potion", &PlayerData::currentPotions}}) {
    for (const std::int32_t before : {kMax - 1, kMax}) {
      Record().*count = before;
      Chest(code, {x++, 4, 0}).Interact();
      EXPECT_EQ(Record().*count, kMax) << code << " from " << before;
    }
  }
}

TEST_F(InteractibleTest, ADecorationLoopsItsFramesAndWithAnActionCodeStaysStill) {
  Interactible& lamp = Add<Interactible>("Lamp", {2, 2, 0});
  lamp.actionCode = "";
  // Keeps the action code it was created with, which is enough to stop it being a decoration even
  // though nobody can use it.
  Interactible& still = Add<Interactible>("Lamp", {3, 2, 0});
  Step();
  EXPECT_TRUE(lamp.IsDecoration());
  std::vector<int> seen;
  for (int i = 0; i < 10; ++i) {
    Wait(0.1f);
    seen.push_back(Frame(lamp));
  }
  // Samples 0.1 s apart move on by one frame each and wrap from 3 to 0; the first sample still
  // sees frame 0.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1}));
  EXPECT_FALSE(still.IsDecoration());
  EXPECT_EQ(Frame(still), 0);
  EXPECT_FALSE(still.IsTaskRunning("AnimateSprite"));
}

TEST_F(InteractibleTest, BlinksWhiteWhileThePlayerWalksToItUntilStopped) {
  Interactible& chest = Chest();
  Interactible& statue = Add<Interactible>("Chest", {2, 4, 0});
  Step();
  const auto& look = *chest.object().GetComponent<platform::SpriteRenderer>();
  chest.StartBlink();
  statue.StartBlink();
  EXPECT_FALSE(statue.IsTaskRunning("BlinkSprite"));  // not usable: no blink
  Wait(0.1f);
  EXPECT_TRUE(look.flatColor);
  Wait(0.1f);
  EXPECT_FALSE(look.flatColor);
  Wait(0.1f);
  // The colour flips every tenth of a second: white, normal, white. Stopping in a white phase
  // means StopBlink itself must restore the normal look, as no later flip will.
  chest.StopBlink();
  EXPECT_FALSE(look.flatColor);
  EXPECT_FALSE(chest.IsTaskRunning("BlinkSprite"));
}

TEST_F(InteractibleTest, TheContentRisesOverThePlayerThenHides) {
  Interactible& chest = Chest();
  Step();
  Object& display = controller->Items().ItemDisplay();
  const float rest = display.transform.position.y;
  chest.Interact();
  // The picture waits about 0.4 s after the use: still hidden at 0.38 s, visible at 0.42 s. By
  // 0.82 s it has risen more than 0.2, and by 1.32 s it is hidden and back at its resting height,
  // ready for the next item.
  Wait(0.38f);
  EXPECT_FALSE(display.activeSelf());
  Wait(0.04f);
  ASSERT_TRUE(display.activeSelf());
  const auto& shown = display.GetComponent<platform::SpriteRenderer>()->sprite;
  EXPECT_TRUE(shown.valid());
  Wait(0.4f);
  EXPECT_GT(display.transform.position.y, rest + 0.2f);
  Wait(0.5f);
  EXPECT_FALSE(display.activeSelf());
  EXPECT_FLOAT_EQ(display.transform.position.y, rest);
}

TEST_F(InteractibleTest, TwoItemsInARowLeaveTheDisplayWhereItRests) {
  Object& display = controller->Items().ItemDisplay();
  const float rest = display.transform.position.y;
  const platform::Sprite picture = platform::Resources::LoadSprite("Items/generic_key");
  controller->ShowItem(picture);
  // Shorter than the time a picture stays up, so each new item cuts off the one before. If a show
  // took the display's current height as its resting place, the height would creep up with each
  // interruption.
  Wait(0.3f);
  controller->ShowItem(picture);
  Wait(0.3f);
  controller->ShowItem(picture);
  Wait(1.0f);
  EXPECT_FALSE(display.activeSelf());
  EXPECT_FLOAT_EQ(display.transform.position.y, rest);
}

TEST_F(InteractibleTest, AProjectilesPictureComesFromAttacksAnyOtherFromItems) {
  EXPECT_EQ(Interactible::ContentPicturePath("projectile_arrow1"), "Attacks/projectile_arrow1");
  EXPECT_EQ(Interactible::ContentPicturePath("generic_key"), "Items/generic_key");
}

TEST_F(InteractibleTest, AContentWithoutAPictureIsGivenAndNothingIsShown) {
  Interactible& chest = Chest("K");
  // A picture that cannot be loaded must not hold back the content: the code is given all the
  // same, and the display stays off.
  chest.contentID = "no_such_picture";
  chest.Interact();
  Wait(1.0f);
  EXPECT_TRUE(Record().HasObject("K"));
  EXPECT_FALSE(controller->Items().ItemDisplay().activeSelf());
}

TEST_F(InteractibleTest, AnObjectWithoutFramesDrawsNothingAndCanStillBeUsed) {
  Interactible& ghost = Add<Interactible>("", {5, 5, 0});
  ghost.isInteractible = true;
  ghost.actionCode = "K";
  Step();
  // With no frames there is no current frame, reported as -1. Use must not depend on frames, so
  // the code is given and no animation task is left running.
  EXPECT_EQ(Frame(ghost), -1);
  ghost.Interact();
  Wait(0.5f);
  EXPECT_TRUE(Record().HasObject("K"));
  EXPECT_FALSE(ghost.IsTaskRunning("AnimateSprite"));
}

}  // namespace
}  // namespace quillmoor

namespace quillmoor {
namespace {

// The whole road of a tap on a chest: blink while walking, open on arrival, picture shown.
TEST_F(InteractibleTest, ATapOnAChestWalksThereAndOpensIt) {
  engine.mainCamera()->orthographicSize = 10;
  // Puts the chest's cell in view, so that the screen point worked out below is one a finger could
  // touch.
  engine.mainCamera()->object().transform.position = {8, 6, -10};
  Interactible& chest = Chest();
  Step();
  controller->Prepare();
  const platform::Vec3 screen =
      engine.mainCamera()->WorldToScreen(grid->GetCellCenterWorld({6, 4, 0}));
  // Press and release fall on the same point but in separate frames, so the input code sees both
  // ends of the tap.
  engine.input().PushTouchDown(0, {screen.x, screen.y});
  Step();
  engine.input().PushTouchUp(0, {screen.x, screen.y});
  Step();
  EXPECT_TRUE(chest.IsTaskRunning("BlinkSprite"));
  // The tap only starts the walk: the chest blinks as the target, and nothing is given until the
  // player arrives.
  EXPECT_FALSE(Record().HasObject("K"));
  // Has to cover both the walk and the opening animation, since the last frame is checked as well.
  Wait(2.0f);
  EXPECT_TRUE(Record().HasObject("K"));
  EXPECT_FALSE(chest.IsTaskRunning("BlinkSprite"));
  EXPECT_EQ(Frame(chest), 3);
  EXPECT_FALSE(chest.object().GetComponent<platform::SpriteRenderer>()->flatColor);
}

}  // namespace
}  // namespace quillmoor
