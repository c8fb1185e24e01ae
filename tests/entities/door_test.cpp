/*
 * Puts doors into the running level scene and sends the player through them with MoveThrough(),
 * then checks locks, powers, used keys, speech, sound, fading, level memory and the save file.
 * MoveThrough() settles codes, memory and speech at once, while the level itself changes about
 * half a second later, so most tests wait 0.6 s before they ask Passed(). The game record outlives
 * Rebuild(), which is how a test returns to a level it left; door references do not, so a new door
 * is added each time.
 */
#include "entities/door.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entity_scene.hpp"
#include "game/characters.hpp"
#include "game/save_file.hpp"
#include "services/sound_manager.hpp"
#include "ui/screen_fade.hpp"

namespace quillmoor {
namespace {

using platform::Log;
using testing::EntityScene;

constexpr int kRedRidingHood = 0;  // no passage power
constexpr int kDwarf = 3;          // CreatePassages

class DoorTest : public EntityScene {
 protected:
  void TearDown() override {
    // PlaySmallCharacter() appends to this shared table, which outlives the test, so an entry left
    // behind would reach the tests that follow.
    Characters::list.clear();  // the table comes back as the game has it
    EntityScene::TearDown();
  }
  // Gives an unlocked door unless requirements are passed. The fields are filled before any
  // Step(), so a test can still change them before the door starts.
  Door& AddDoor(std::vector<std::string> requirements = {}, Cell cell = {7, 3, 0}) {
    Door& door = Add<Door>("Door", cell);
    door.isInteractible = true;
    door.actionCode = "";
    door.nextSceneID = "world00_0002";
    door.fromSceneID = "world00_0002";
    door.doorName = "_old_door";
    door.phrases = {"_locked_1", "_locked_2"};
    door.requirements = std::move(requirements);
    return door;
  }
  // A character that passes small doors, played from now on.
  void PlaySmallCharacter() {
    Characters::LoadListIfNull();
    // A copy, not a reference: push_back may move the table's storage, and the original entry has
    // to stay without the power.
    CharacterInfo small = Characters::list[kRedRidingHood];
    small.power2 = CharacterPowers::PassThroughSmallDoors;
    Characters::list.push_back(small);
    Record().currentCharacter = static_cast<std::int32_t>(Characters::list.size() - 1);
  }
  // The requests pile up until Rebuild() clears them, so a test that refuses twice sees both
  // phrases in order.
  std::vector<std::string> Said() const {
    std::vector<std::string> phrases;
    for (const DialogRequest& r : DialogHelper::lastRequests()) phrases.push_back(r.phrase2);
    return phrases;
  }
  // Holds only for doors to level 2, and only if the test set out from another level; a test that
  // leads elsewhere compares currentLevel itself.
  bool Passed() const { return Record().currentLevel == 2; }
  // The object ID "Door", then the two level IDs with "_x_" between them. AddDoor() gives both the
  // same level, so this value does not show which of them comes first.
  static constexpr const char* kID = "Door_world00_0002_x_world00_0002";
};

TEST_F(DoorTest, TheUniqueIDJoinsThePictureAndBothLevelIDs) {
  Door& door = AddDoor();
  EXPECT_EQ(door.GetDoorUniqueID(), kID);
  EXPECT_EQ(door.GetBaseName(), kID);
  door.SetName("_new_name");
  EXPECT_EQ(door.GetName(), "_new_name");
}

TEST_F(DoorTest, ALockedDoorSaysItsPhrasesOneAfterTheOtherThenFallsSilent) {
  Door& door = AddDoor({"K"});
  Step();
  door.MoveThrough();
  ASSERT_EQ(Said(), (std::vector<std::string>{"_locked_1"}));
  const DialogRequest& first = DialogHelper::lastRequests().front();
  EXPECT_EQ(first.speakerName, "_old_door");
  EXPECT_EQ(first.speaker, &door);
  EXPECT_TRUE(first.hasFace);
  // With two phrases, the first call brings "_locked_2" and the second finds none left, so the
  // list stays at two entries.
  door.ContinueDialog();  // what closing the box does
  door.ContinueDialog();
  EXPECT_EQ(Said(), (std::vector<std::string>{"_locked_1", "_locked_2"}));
  door.MoveThrough();  // a new arrival starts from the first phrase again
  EXPECT_EQ(Said().back(), "_locked_1");
  Wait(1.0f);
  EXPECT_FALSE(Passed());
  EXPECT_TRUE(Memory().openDoors.empty());
}

// A door that lets the player through sounds as it opens; one that stays locked rattles.
TEST_F(DoorTest, ADoorSoundsAsItOpensAndRattlesWhenLocked) {
  const SoundManager& sounds = *SoundManager::instance;
  const struct {
    const char* what;
    bool key;
    SoundManager::Clip sound;
  } cases[] = {{"without the key", false, sounds.lockedDoor}, {"with it", true, sounds.door}};
  for (const auto& c : cases) {
    // Replaces the clip left by the round before, so the check below can only pass if
    // MoveThrough() itself started the expected sound. No step runs in this loop, so the level
    // never changes.
    SoundManager::instance->PlaySound(sounds.coins[0]);  // anything else
    if (c.key) Record().AddObject("K");
    Door& door = AddDoor({"K"});
    door.MoveThrough();
    EXPECT_EQ(door.IsPassing(), c.key) << c.what;
    EXPECT_EQ(SoundManager::instance->source->clip(), c.sound) << c.what;
    door.object().Destroy();
  }
}

// The player lacks both the key and the power; only the lock's phrase may appear, and the message
// about the power must not be logged.
TEST_F(DoorTest, TheLockIsTestedBeforeThePowers) {
  Door& door = AddDoor({"K"});
  door.specialAbilityRequired = CharacterPowers::PassThroughSmallDoors;
  door.MoveThrough();
  EXPECT_EQ(Said(), (std::vector<std::string>{"_locked_1"}));
  EXPECT_FALSE(Log::Contains("This character cannot go through this small door"));
}

TEST_F(DoorTest, WithTheKeyTheDoorUsesItOpensAndLeadsToTheNextLevelSaved) {
  Record().AddObject("K");
  Record().AddObject("K");
  Door& door = AddDoor({"K"});
  Step();
  door.MoveThrough();
  EXPECT_EQ(Count(Record().actionCodes, "K"), 1);  // one key used up
  EXPECT_EQ(Count(Memory().openDoors, kID), 1);
  EXPECT_TRUE(door.IsPassing());
  door.MoveThrough();  // arriving again while it opens uses no second key
  EXPECT_EQ(Count(Record().actionCodes, "K"), 1);
  // Wait() counts steps of 0.02 s: 20 steps here still leave the old scene, and 10 more bring the
  // next one. Keys and memory were already settled above, before any of this time passed.
  Wait(0.4f);
  EXPECT_FALSE(Passed());
  EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kLevelEditor);
  Wait(0.2f);
  EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kLevel);
  EXPECT_EQ(Record().currentWorld, "world00");
  EXPECT_EQ(Record().currentLevel, 2);
  EXPECT_EQ(Record().previousSceneID, "world00_0001");

  // Reads the file back instead of the live record, to show that the save was made after the level
  // number changed and that the opened door is filed under the level left behind.
  const SaveFile::Loaded saved = SaveFile::ReadFile(GameControl::SaveFilePath());
  ASSERT_EQ(saved.status, SaveFile::Status::Ok) << saved.message;
  EXPECT_EQ(saved.record.currentLevel, 2);
  EXPECT_EQ(saved.record.previousSceneID, "world00_0001");
  const auto left = saved.record.visitedLevels.find("world00_0001");
  ASSERT_NE(left, saved.record.visitedLevels.end());
  EXPECT_EQ(left->second.openDoors, std::vector<std::string>{kID});
  EXPECT_EQ(Count(saved.record.actionCodes, "K"), 1);
}

// The level goes black within the door's delay, and the next one comes out of black at once.
TEST_F(DoorTest, GoingThroughFadesTheLevelOutAndTheNextOneIn) {
  Record().AddObject("K");
  Door& door = AddDoor({"K"});
  Wait(0.3f);  // the scene's own fade-in is over
  ScreenFade* fade = engine.FindFirst<ScreenFade>();
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->alpha, 0.0f);
  door.MoveThrough();
  // 13 steps of the roughly 25 that the door takes, so the fade is near one half. The next wait
  // brings it to 24 steps, just before the change, and the last one to 26, just after it.
  Wait(0.26f);
  EXPECT_NEAR(fade->alpha, 0.5f, 0.1f);
  Wait(0.22f);
  EXPECT_GT(fade->alpha, 0.9f);  // all but black, a step before the next level
  EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kLevelEditor);
  Wait(0.04f);
  ASSERT_EQ(engine.ActiveSceneName(), SceneNames::kLevel);
  // The change of scene brings its own ScreenFade, so it is looked up again; the earlier pointer
  // belongs to the level that was left.
  fade = engine.FindFirst<ScreenFade>();
  ASSERT_NE(fade, nullptr);
  EXPECT_GT(fade->alpha, 0.5f);
  Wait(ScreenFade::kFadeInSeconds + 0.02f);
  EXPECT_EQ(fade->alpha, 0.0f);
}

// The door still has "world00_0002" as its fromSceneID, so the expected "world00_0003" can only
// come from the record's current level. That level is set before Rebuild() so that the scene is
// built for it.
TEST_F(DoorTest, LeavingLevelThreeNamesItAsThePreviousLevel) {
  Record().currentLevel = 3;
  Rebuild();
  Door& door = AddDoor();
  door.nextSceneID = "world00_0004";
  door.MoveThrough();
  Wait(0.6f);
  EXPECT_EQ(Record().previousSceneID, "world00_0003");
  EXPECT_EQ(Record().currentLevel, 4);
}

// Whether a door with these requirements lets the player holding `held` through, and what the
// player holds afterwards.
struct LockCase {
  const char* what;
  // A plain code must be held; a code with NOT in front must be absent, so "NOTK" fails exactly
  // when "K" is held.
  std::vector<std::string> requirements;
  std::vector<std::string> held;
  bool passes;
  // Compared as a whole list, so the codes that remain must also keep their order.
  std::vector<std::string> heldAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LockCase; a failure then prints the case's name instead of raw bytes.
void PrintTo(const LockCase& c, std::ostream* out) {
  *out << c.what;
}

// WithParamInterface adds the parameter to the existing fixture, so these cases share the helpers
// of DoorTest.
class DoorLockTest : public DoorTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(DoorLockTest, PassesOnlyWhenEveryRequirementHolds) {
  const LockCase& c = GetParam();
  Record().actionCodes = c.held;
  AddDoor(c.requirements).MoveThrough();
  // Waited for in the refused cases too, so that a door opening late would be noticed.
  Wait(0.6f);
  EXPECT_EQ(Passed(), c.passes);
  EXPECT_EQ(Record().actionCodes, c.heldAfter);
}

// All requirements are tested before anything is taken: with K and L required and only K held, the
// door refuses and K stays. With both held, in whatever order, both go. The names become parts of
// test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Requirements, DoorLockTest,
                         ::testing::Values(LockCase{"NoRequirement", {}, {"A"}, true, {"A"}},
                                           LockCase{"KeyMissing", {"K"}, {}, false, {}},
                                           LockCase{"KeyHeld", {"K"}, {"A", "K"}, true, {"A"}},
                                           LockCase{"OneKeyOfTwo", {"K", "L"}, {"K"}, false, {"K"}},
                                           LockCase{"BothKeys", {"K", "L"}, {"L", "K"}, true, {}},
                                           // Passing removes nothing.
                                           LockCase{"NotAndAbsent", {"NOTK"}, {"A"}, true, {"A"}},
                                           LockCase{"NotAndHeld", {"NOTK"}, {"K"}, false, {"K"}}),
                         [](const auto& info) { return std::string(info.param.what); });

// An open door skips the lock but not the exchange of codes: K is removed and "stamp" added on the
// first passage. On the second no K is held, the door still lets the player through, and a second
// "stamp" joins the first.
TEST_F(DoorTest, AnOpenDoorStillUsesUpTheRequiredCodesHeldAndGivesItsCodeEveryTime) {
  Door& door = AddDoor({"K"});
  door.open = true;
  door.actionCode = "stamp";
  Record().actionCodes = {"K"};
  door.MoveThrough();
  EXPECT_EQ(Record().actionCodes, std::vector<std::string>{"stamp"});
  Wait(0.6f);
  ASSERT_TRUE(Passed());

  // Back in level 1 through the same door: recorded twice, the code given twice.
  Record().currentLevel = 1;
  Rebuild();
  Door& again = AddDoor({"K"});
  again.actionCode = "stamp";
  Step();
  EXPECT_TRUE(again.open);  // from the level memory, shown on its last frame
  EXPECT_EQ(Frame(again), 2);
  // Counted without waiting, because Memory() follows the current level and would show level 2
  // once the passage is complete.
  again.MoveThrough();
  EXPECT_EQ(Count(Memory().openDoors, kID), 2);
  EXPECT_EQ(Count(Record().actionCodes, "stamp"), 2);
}

// Being open does not stand in for this power, unlike with a passage. The refusal names the door
// but passes no speaker, and it leaves the door usable for a character who fits.
TEST_F(DoorTest, ASmallDoorRefusesACharacterWithoutThePowerEvenWhenOpen) {
  Door& door = AddDoor();
  door.open = true;
  door.specialAbilityRequired = CharacterPowers::PassThroughSmallDoors;
  Step();
  door.MoveThrough();
  EXPECT_TRUE(Log::Contains("This character cannot go through this small door"));
  ASSERT_EQ(Said(), (std::vector<std::string>{"_too_big_for_this_door"}));
  EXPECT_EQ(DialogHelper::lastRequests().back().speakerName, "_old_door");
  EXPECT_EQ(DialogHelper::lastRequests().back().speaker, nullptr);
  Wait(0.6f);
  EXPECT_FALSE(Passed());
  EXPECT_TRUE(Memory().openDoors.empty());

  PlaySmallCharacter();
  door.MoveThrough();
  Wait(0.6f);
  EXPECT_TRUE(Passed());
}

TEST_F(DoorTest, APassageOpenedOnceByACharacterWithThePowerLetsEveryoneThrough) {
  // Each call adds a new door with the same unique ID, so all of them share one entry in the level
  // memory. The explicit return type keeps the result a reference.
  auto passage = [this]() -> Door& {
    Door& door = AddDoor();
    door.specialAbilityRequired = CharacterPowers::CreatePassages;
    return door;
  };
  passage().MoveThrough();
  EXPECT_TRUE(Log::Contains("This character cannot go through this passage not yet open"));
  EXPECT_EQ(Said(), (std::vector<std::string>{"_cannot_create_passage"}));
  Wait(0.6f);
  ASSERT_FALSE(Passed());

  Record().currentCharacter = kDwarf;
  passage().MoveThrough();
  Wait(0.6f);
  ASSERT_TRUE(Passed());

  // Back in level 1 without the power: the door reads its open state from the memory the dwarf
  // left, and so no longer asks for the power.
  Record().currentLevel = 1;
  Record().currentCharacter = kRedRidingHood;
  Rebuild();
  Door& opened = passage();
  Step();
  EXPECT_TRUE(opened.open);
  EXPECT_EQ(Frame(opened), 2);
  opened.MoveThrough();
  Wait(0.6f);
  EXPECT_TRUE(Passed());
  EXPECT_TRUE(Said().empty());
}

TEST_F(DoorTest, ADoorToNoLevelKeepsThePlayerAndTheKey) {
  // Each names no level once its folders are dropped, or a level without a file; the door says
  // so before taking anything or saving.
  for (const char* target : {"nowhere", "Levels/.._0002", "a/b..c_0002.json", "world00_",
                             "world00_0009", "world42_0002"}) {
    Rebuild();
    Record().actionCodes = {"K"};
    Door& door = AddDoor({"K"});
    door.actionCode = "gift";
    door.nextSceneID = target;
    // Cleared after the door is set up, so the single line expected below is the one MoveThrough()
    // writes.
    Log::Clear();
    door.MoveThrough();
    Wait(0.6f);
    EXPECT_EQ(Record().actionCodes, std::vector<std::string>{"K"}) << target;
    EXPECT_TRUE(Memory().openDoors.empty()) << target;
    EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kLevelEditor) << target;
    EXPECT_EQ(Record().currentLevel, 1) << target;
    EXPECT_EQ(Log::Lines().size(), 1u) << target;
    // SetUp() removed any save file, so one found here could only come from this door.
    EXPECT_FALSE(std::filesystem::exists(GameControl::SaveFilePath())) << target;
  }
}

TEST_F(DoorTest, AFolderBeforeTheLevelIDIsDroppedWhateverItHolds) {
  for (const char* target : {"../Levels/world00_0002.json", "C:\\x\\..\\world00_0002"}) {
    // The round before ended in level 2, so Passed() would hold from the start without this reset.
    Record().currentLevel = 1;
    Rebuild();
    Record().actionCodes = {"K"};
    Door& door = AddDoor({"K"});
    door.nextSceneID = target;
    door.MoveThrough();
    Wait(0.6f);
    EXPECT_TRUE(Passed()) << target;
    EXPECT_TRUE(Record().actionCodes.empty()) << target;
  }
}

TEST_F(DoorTest, ALockedDoorWithoutPhrasesOnlyStopsBlinking) {
  Door& door = AddDoor({"K"});
  door.phrases.clear();
  Step();
  // Starts the task that MoveThrough() has to stop; without it the last check would hold in any
  // case.
  door.StartBlink();
  door.MoveThrough();
  EXPECT_TRUE(Said().empty());
  EXPECT_FALSE(door.IsTaskRunning("BlinkSprite"));
}

}  // namespace
}  // namespace quillmoor
