#include "entities/non_player_character.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "creature_scene.hpp"
#include "game/scene_names.hpp"

namespace quillmoor {
namespace {

using testing::CreatureScene;

class NonPlayerCharacterTest : public CreatureScene {
 protected:
  // The phrases the dialog box was asked to say since the last clear, in order.
  static std::vector<std::string> Said() {
    std::vector<std::string> phrases;
    for (const DialogRequest& r : DialogHelper::lastRequests()) phrases.push_back(r.phrase2);
    return phrases;
  }
  // Talks to the villager to the end: starts, then closes the box after each phrase.
  void TalkTo(NonPlayerCharacter& npc) {
    DialogHelper::ClearRequests();
    npc.StartDialog();
    for (int i = 0; i < 10 && DialogHelper::lastRequests().size() > static_cast<std::size_t>(i);
         ++i) {
      npc.ContinueDialog();  // what closing the box does
    }
  }
  static const Quest* QuestOf(const std::string& id) { return Record().GetQuest(id); }
};

// Three phrases: the first opens quest Q, the third completes it but needs K. Talked to without
// K: P0 opens Q with P0 as its sentence, P1 follows, P2 is skipped and the talk is over. With K:
// P0 again (Q is not doubled), P1, and P2, which completes Q. Q's ID never becomes a code.
TEST_F(NonPlayerCharacterTest, PhrasesComeInOrderSkippingFailedOnesAndQuestsOpenAndClose) {
  NonPlayerCharacter& smith = AddVillager({"_p0", "_p1", "_p2"}, [](auto& d) {
    d.requirements = {"", " ", "K"};
    d.actionCodes = {"NOTQ", "", "COMPLETEQ"};
  });
  TalkTo(smith);
  EXPECT_EQ(Said(), (std::vector<std::string>{"_p0", "_p1"}));
  ASSERT_EQ(Record().quests.size(), 1u);
  const Quest opened = Record().quests[0];
  EXPECT_EQ(opened.questID, "Q");
  EXPECT_EQ(opened.npcID, "Smith");
  EXPECT_EQ(opened.npcName, "_smith");
  EXPECT_EQ(opened.questSentence, "_p0");
  EXPECT_FALSE(opened.status);
  EXPECT_EQ(opened.worldFrom, Record().currentWorld);
  EXPECT_EQ(opened.levelFrom, Record().currentLevel);

  Record().actionCodes.push_back("K");
  TalkTo(smith);
  EXPECT_EQ(Said(), (std::vector<std::string>{"_p0", "_p1", "_p2"}));
  ASSERT_EQ(Record().quests.size(), 1u);
  EXPECT_TRUE(Record().quests[0].status);
  EXPECT_FALSE(Record().HasObject("Q"));
  EXPECT_EQ(Record().actionCodes, (std::vector<std::string>{"K"}));
}

// Each phrase's code is applied when the phrase is said: a failed phrase gives nothing, an
// index beyond the requirements has no condition, one beyond the codes gives nothing; every
// talk gives the codes again.
TEST_F(NonPlayerCharacterTest, CodesComeWithTheirPhrasesOnly) {
  NonPlayerCharacter& smith = AddVillager({"_a", "_b", "_c", "_d"}, [](auto& d) {
    d.requirements = {"", "missing"};                 // none for _c and _d
    d.actionCodes = {"bread", "nails", "horseshoe"};  // none for _d
  });
  TalkTo(smith);
  EXPECT_EQ(Said(), (std::vector<std::string>{"_a", "_c", "_d"}));
  EXPECT_EQ(Record().actionCodes, (std::vector<std::string>{"bread", "horseshoe"}));
  TalkTo(smith);
  EXPECT_EQ(Record().actionCodes,
            (std::vector<std::string>{"bread", "horseshoe", "bread", "horseshoe"}));
}

// However many failed phrases stand in a row, all of them are skipped, and the first one whose
// requirement holds after them is said.
TEST_F(NonPlayerCharacterTest, FailedPhrasesInARowAreAllSkipped) {
  const struct {
    const char* name;
    std::vector<std::string> requirements;
    std::vector<std::string> said;
  } cases[] = {
      {"two failed first", {"x", "y", ""}, {"_c", "_d"}},
      {"two failed in the middle", {"", "x", "y", ""}, {"_a", "_d"}},
      {"three failed, then the last", {"x", "y", "z"}, {"_d"}},
      {"failed ones around one that holds", {"x", "", "y", "z"}, {"_b"}},
  };
  for (const auto& c : cases) {
    NonPlayerCharacter& smith =
        AddVillager({"_a", "_b", "_c", "_d"}, [&c](auto& d) { d.requirements = c.requirements; });
    TalkTo(smith);
    EXPECT_EQ(Said(), c.said) << c.name;
  }
}

// With every requirement failing nothing is shown, yet the talk counts as a discussion.
TEST_F(NonPlayerCharacterTest, NothingToSayStillCountsADiscussion) {
  NonPlayerCharacter& smith = AddVillager({"_a", "_b"}, [](auto& d) {
    d.requirements = {"x", "y"};
  });
  const int discussions = Record().achievements.discussions;
  TalkTo(smith);
  EXPECT_TRUE(Said().empty());
  EXPECT_EQ(Record().achievements.discussions, discussions + 1);
  NonPlayerCharacter& mute = AddVillager({});
  TalkTo(mute);
  EXPECT_TRUE(Said().empty());
  EXPECT_EQ(Record().achievements.discussions, discussions + 2);
}

// An empty phrase ends the talk there, after giving its code; the next talk starts over.
TEST_F(NonPlayerCharacterTest, AnEmptyPhraseEndsTheTalkAfterItsCode) {
  NonPlayerCharacter& smith = AddVillager({"_a", "", "_c"}, [](auto& d) {
    d.actionCodes = {"", "silent_gift", "late_gift"};
  });
  TalkTo(smith);
  EXPECT_EQ(Said(), (std::vector<std::string>{"_a"}));
  EXPECT_EQ(Record().actionCodes, (std::vector<std::string>{"silent_gift"}));
  EXPECT_EQ(smith.NextPhrase(), 1);
  TalkTo(smith);
  EXPECT_EQ(Said(), (std::vector<std::string>{"_a"}));
}

// Opening a quest that exists changes nothing; completing one never opened creates it, with
// no character, complete.
TEST_F(NonPlayerCharacterTest, QuestsAreNeverDoubledAndMayBeCompletedUnopened) {
  Record().quests.emplace_back("old", "Miller", "_miller", "_first", "world00", 3);
  NonPlayerCharacter& smith = AddVillager({"_a", "_b"}, [](auto& d) {
    d.actionCodes = {"NOTold", "COMPLETEfresh"};
  });
  TalkTo(smith);
  ASSERT_EQ(Record().quests.size(), 2u);
  EXPECT_EQ(Record().quests[0].npcID, "Miller");  // untouched
  EXPECT_FALSE(Record().quests[0].status);
  const Quest* fresh = QuestOf("fresh");
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->status);
  EXPECT_EQ(fresh->npcID, "");
  EXPECT_EQ(fresh->npcName, "");
  EXPECT_EQ(fresh->questSentence, "");
}

// A code holding "unlock_character" unlocks the character it names, with its own dialog; the
// phrase's dialog follows at once.
TEST_F(NonPlayerCharacterTest, AVillagerCanUnlockACharacter) {
  NonPlayerCharacter& smith =
      AddVillager({"_take_him"}, [](auto& d) { d.actionCodes = {"unlock_character2"}; });
  TalkTo(smith);
  EXPECT_TRUE(Record().unlockedCharacters[kHansel]);
  const auto& requests = DialogHelper::lastRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].phrase1, "_unlocked_new_character");
  EXPECT_EQ(requests[1].phrase2, "_take_him");
  EXPECT_EQ(requests[1].speaker, &smith);
}

// The story's turns sound as the phrase that brings them is said: a quest given, a quest done,
// a companion joining. A quest given or done before sounds nothing again.
TEST_F(NonPlayerCharacterTest, AQuestGivenOrDoneAndACompanionJoiningEachHaveTheirSound) {
  const auto& sounds = *SoundManager::instance;
  NonPlayerCharacter& smith = AddVillager({"_p0", "_p1", "_p2"}, [](auto& d) {
    d.actionCodes = {"NOTQ", "COMPLETEQ", "unlock_character2"};
  });
  smith.StartDialog();
  EXPECT_EQ(LastSound(), sounds.questGiven);
  smith.ContinueDialog();
  EXPECT_EQ(LastSound(), sounds.questDone);
  smith.ContinueDialog();
  EXPECT_EQ(LastSound(), sounds.companionJoins);
  CloseDialog();
  const auto voice = [&] {
    return std::find(sounds.discussion.begin(), sounds.discussion.end(), LastSound()) !=
           sounds.discussion.end();
  };
  smith.StartDialog();  // the quest is the player's already
  EXPECT_TRUE(voice());
  smith.ContinueDialog();  // and done
  EXPECT_TRUE(voice());
}

// The type decides the voice and the mark on the ground: "Characters" and "Monsters" speak and
// show it, any other type is silent and shows none. The face in the box is the first idle-down
// picture.
TEST_F(NonPlayerCharacterTest, TheTypeDecidesTheVoiceAndTheMark) {
  const auto& sounds = *SoundManager::instance;
  struct Case {
    const char* type;
    const char* id;
    bool voice;
  };
  const Case cases[] = {
      {"Characters", "Smith", true}, {"Monsters", "Wolf", true}, {"Folk", "Fairy", false}};
  for (const Case& c : cases) {
    SoundManager::instance->PlaySound(sounds.killMonster);  // anything but a voice
    NonPlayerCharacter& npc = AddVillager({"_hi"}, [&](auto& d) {
      d.characterType = c.type;
      d.characterID = c.id;
    });
    EXPECT_EQ(npc.object().child(Movable::kDisplayChild)->activeSelf(), c.voice) << c.type;
    npc.StartDialog();
    const bool spoke = std::find(sounds.discussion.begin(), sounds.discussion.end(), LastSound()) !=
                       sounds.discussion.end();
    EXPECT_EQ(spoke, c.voice) << c.type;
    EXPECT_TRUE(DialogHelper::lastRequests().back().hasFace) << c.type;
    CloseDialog();
  }
}

// One with something to say shows the "Question" bubble until talked to; one whose first
// phrase is empty shows none.
TEST_F(NonPlayerCharacterTest, TheQuestionBubbleShowsUntilTheFirstTalk) {
  NonPlayerCharacter& talker = AddVillager({"_hi"});
  NonPlayerCharacter& quiet = AddVillager({"", "_later"});
  EXPECT_EQ(talker.SpeechShown(), "Question");
  EXPECT_EQ(quiet.SpeechShown(), "");
  talker.StartDialog();
  EXPECT_EQ(talker.SpeechShown(), "");
}

// A hidden villager starts when special vision first shows it: while hidden it shows no bubble
// and stands at the depth it was placed at, not at the one its route gives.
TEST_F(NonPlayerCharacterTest, AHiddenVillagerStartsWhenFirstShown) {
  NonPlayerCharacter& shown = AddVillager({"_hi"});
  NonPlayerCharacter& hidden = AddVillager({"_hi"}, [](auto& d) {
    d.characterID = "Fairy";
    d.isHidden = true;
  });
  for (int i = 0; i < 5; ++i) Step();
  ASSERT_FALSE(hidden.object().activeInHierarchy());
  EXPECT_EQ(hidden.SpeechShown(), "");
  EXPECT_NE(hidden.object().WorldPosition().z, shown.object().WorldPosition().z);
  hidden.object().SetActive(true);  // what special vision does
  Step();
  EXPECT_EQ(hidden.SpeechShown(), "Question");
  EXPECT_EQ(hidden.object().WorldPosition().z, shown.object().WorldPosition().z);
}

// A peddler sells a potion for three coins: a player with fewer hears that it costs more and
// keeps his coins; one with enough (or just enough) pays and gets the potion.
TEST_F(NonPlayerCharacterTest, APeddlerSellsForCoinsAndRefusesThePoor) {
  struct Case {
    std::int32_t money;
    const char* answer;
    std::int32_t moneyAfter;
    std::int32_t potionsGained;
  };
  const Case cases[] = {
      {2, "_poor", 2, 0},
      {3, "_sold", 0, 1},
      {5, "_sold", 2, 1},
  };
  for (const Case& c : cases) {
    NonPlayerCharacter& peddler = AddVillager({"_hello", "_poor", "_sold"}, [](auto& d) {
      d.requirements = {"", "NOTCOINS3", "COINS3"};
      d.actionCodes = {"", "", "PAY3:potion"};
    });
    Record().currentMoney = c.money;
    const std::int32_t potions = Record().currentPotions;
    TalkTo(peddler);
    EXPECT_EQ(Said(), (std::vector<std::string>{"_hello", c.answer})) << c.money << " coins";
    EXPECT_EQ(Record().currentMoney, c.moneyAfter) << c.money << " coins";
    EXPECT_EQ(Record().currentPotions - potions, c.potionsGained) << c.money << " coins";
    EXPECT_TRUE(Record().actionCodes.empty()) << "the sale is no code held";
  }
}

// A sale whose phrase does not ask for the price still gives nothing for too few coins; what
// is sold is given as an object gives it (arrows by three) or as a plain code.
TEST_F(NonPlayerCharacterTest, ASaleGivesNothingForTooFewCoinsEvenUnasked) {
  Record().unlockedCharacters[kHansel] = true;
  NonPlayerCharacter& fletcher = AddVillager({"_arrows", "_key"}, [](auto& d) {
    d.actionCodes = {"PAY2:projectile_arrow1", "PAY2:key_moor_gate"};
  });
  Record().currentMoney = 3;
  TalkTo(fletcher);
  EXPECT_EQ(Said(), (std::vector<std::string>{"_arrows", "_key"}));
  EXPECT_EQ(Record().currentMoney, 1);
  EXPECT_EQ(Record().ammo["projectile_arrow1"], 3);
  EXPECT_FALSE(Record().HasObject("key_moor_gate"));
  EXPECT_TRUE(platform::Log::Contains("_smith asks 2 coins for key_moor_gate; the player holds 1"));
}

// The talk that gives the world's last code ends the journey: once its last phrase is closed
// the record is saved and the ending follows. Another world's code, or the same talk without
// it, ends nothing.
TEST_F(NonPlayerCharacterTest, TheWorldsLastCodeEndsTheJourneyWithTheEnding) {
  const std::string done = Record().currentWorld + "_done";
  NonPlayerCharacter& other =
      AddVillager({"_bye"}, [](auto& d) { d.actionCodes = {"world77_done"}; });
  TalkTo(other);
  EXPECT_EQ(Said(), (std::vector<std::string>{"_bye"}));
  EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kLevelEditor);

  NonPlayerCharacter& fairy = AddVillager({"_thanks", "_end"}, [&](auto& d) {
    d.actionCodes = {"", done};
  });
  DialogHelper::ClearRequests();
  fairy.StartDialog();
  fairy.ContinueDialog();  // the first phrase closed
  EXPECT_EQ(Said(), (std::vector<std::string>{"_thanks", "_end"}));
  Step();
  EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kLevelEditor) << "the last words wait for a tap";
  EXPECT_FALSE(std::filesystem::exists(GameControl::SaveFilePath()));

  fairy.ContinueDialog();  // the last phrase closed
  EXPECT_EQ(DialogHelper::lastRequests().size(), 2u) << "no box after the last words";
  Step();
  EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kEnding);
  EXPECT_TRUE(std::filesystem::exists(GameControl::SaveFilePath())) << "the last gifts are kept";
  EXPECT_TRUE(GameControl::control->playerData.HasObject(done));
}

// Its base name is its character ID and the first cell of its route.
TEST_F(NonPlayerCharacterTest, TheBaseNameIsTheIDAndTheFirstRouteCell) {
  NonPlayerCharacter& walker = AddVillager({}, [](auto& d) {
    d.pathToFollow = {TilePlot(-2, 3), TilePlot(4, 3), TilePlot(5, 3)};
  });
  EXPECT_EQ(walker.GetBaseName(), "Smith_-2_3");
  walker.pathToFollow.clear();
  EXPECT_EQ(walker.GetBaseName(), "Smith_");
}

// A walking villager is a moving mark. A tap on the cell it heads into, on the one it leaves, or
// on its picture where that reaches past its cell talks to it: the chest a cell from the tap does
// not take the tap, nor turns the walk that follows the villager aside.
TEST_F(NonPlayerCharacterTest, ATapOnTheCellsAWalkingVillagerCrossesTalksToIt) {
  enum class Tap { Ahead, Behind, Head };
  struct Case {
    const char* where;
    Tap tap;
  };
  for (const Case& c :
       {Case{"the cell it heads into", Tap::Ahead}, Case{"the cell it leaves", Tap::Behind},
        Case{"its head, drawn over the cell above it", Tap::Head}}) {
    SCOPED_TRACE(c.where);
    RebuildLevel();
    Memory().interactedObjects.clear();
    const bool walks = c.tap != Tap::Head;
    // Beside the cells tapped: ahead and behind of a walk from (1, 4) to (6, 4), and up right of
    // a head over (3, 3).
    for (const Cell chest :
         walks ? std::vector<Cell>{{5, 5, 0}, {1, 5, 0}} : std::vector<Cell>{{4, 4, 0}}) {
      Add<Interactible>("Chest", chest).isInteractible = true;
    }
    NonPlayerCharacter& smith = AddVillager({"_hello"}, [walks](auto& d) {
      d.movementSpeed = 2;  // a cell a second
      d.pathToFollow = walks ? std::vector<TilePlot>{TilePlot(1, 4), TilePlot(6, 4)}
                             : std::vector<TilePlot>{TilePlot(3, 2)};
    });
    platform::Vec3 point;
    if (walks) {
      Wait(1.7f);  // between cells 3 and 4, heading right
      const Cell here = smith.CurrentCell();
      const Cell tapped{here.x + (c.tap == Tap::Ahead ? 1 : -1), here.y, 0};
      point = grid->GetCellCenterWorld(tapped);
    } else {
      // Drawn two cells tall: its head lies on the lower half of (3, 3).
      smith.object().GetComponent<platform::SpriteRenderer>()->size = {1.0f, 2.0f};
      point = grid->GetCellCenterWorld({3, 3, 0});
      point.y -= 0.5f;
    }
    DialogHelper::ClearRequests();
    const platform::Vec3 screen = engine.mainCamera()->WorldToScreen(point);
    engine.input().PushTouchDown(0, {screen.x, screen.y});
    Step();
    engine.input().PushTouchUp(0, {screen.x, screen.y});
    EXPECT_EQ(controller->TargetNPC(), &smith);
    Until([] { return !DialogHelper::lastRequests().empty(); }, 6.0f);
    EXPECT_EQ(Said(), (std::vector<std::string>{"_hello"}));
    EXPECT_TRUE(Memory().interactedObjects.empty()) << "no chest was opened";
    EXPECT_TRUE(smith.IsPlayerNearby(1)) << "the talk starts beside the villager";
  }
}

}  // namespace
}  // namespace quillmoor
