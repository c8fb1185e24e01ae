/*
 * Checks the line that names a gift over the level. Chests, a breakable thing, a monster and
 * villagers give action codes, and the strip's label and picture are read right after. SetUp draws
 * the item sheets first and then rebuilds the level so that it finds them. The second test lets
 * time pass to see the line go and a newer gift replace it.
 */
#include "ui/gift_line.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui.hpp"
#include "entities/creature_scene.hpp"
#include "ui/element_path.hpp"

namespace quillmoor {
namespace {

// Everything that gives says what it gave over the level, with the thing's picture, in the
// game's own words (the shipped English file).
class GiftLineTest : public testing::CreatureScene {
 protected:
  void SetUp() override {
    CreatureScene::SetUp();
    for (const char* item : {"Items/key_garden_gate", "Items/potion", "Items/wolf_tooth",
                             "Items/horseshoe", "Items/key"}) {
      Sheet(item, 1);
    }
    RebuildLevel();  // the sheets just drawn are the ones the level finds
  }
  GiftLine& Line() { return *engine.FindFirst<GiftLine>(); }
  // The line's text as drawn, or empty while it is hidden.
  std::string Said() {
    // A strip that does not exist counts as hidden.
    Object* strip = Line().line.get();
    if (!strip || !strip->activeInHierarchy()) return "";
    return PartOf<platform::Label>(strip->child(1))->text;
  }
  // Does not ask whether the strip is shown, so a picture left by an earlier gift would count too.
  bool ShowsAPicture() {
    const auto* image = PartOf<platform::UiImage>(ChildOf(Line().line.get(), 0));
    return image && image->sprite.valid();
  }
  Interactible& Chest(const std::string& code, const std::string& content = "") {
    auto& chest = Add<Interactible>("Chest", {4, 4});
    chest.isInteractible = true;
    chest.actionCode = code;
    chest.contentID = content;
    return chest;
  }
};

TEST_F(GiftLineTest, WhatAChestAThingAMonsterAndAVillagerGiveIsSaidWithItsPicture) {
  const struct {
    const char* what;
    std::function<void()> give;
    const char* said;  // empty: nothing is said
  } cases[] = {
      {"a chest's key", [this] { Chest("key_garden_gate", "key").Interact(); }, "Garden key"},
      {"a breakable thing's own content",
       [this] {
         // Made without Chest(), so contentID and isInteractible stay as they were created.
         Interactible& jar = Add<Interactible>("Chest", {4, 4});
         jar.isBreakable = true;
         jar.actionCode = "potion";
         jar.Interact();
       },
       "A potion"},
      {"a beaten monster's code",
       [this] {
         AddMonster({{6, 1}}, [](auto& d) { d.actionCode = "wolf_tooth"; }).Kill();
       },
       "Wolf’s tooth"},
      {"a villager's gift",
       [this] {
         AddVillager({"_hello"}, [](auto& d) { d.actionCodes = {"horseshoe"}; }).StartDialog();
       },
       "Lucky horseshoe"},
      {"a villager's sale",
       [this] {
         // Three coins just cover PAY3; the code after the colon is the thing sold.
         Record().currentMoney = 3;
         AddVillager({"_sold"}, [](auto& d) { d.actionCodes = {"PAY3:potion"}; }).StartDialog();
       },
       "A potion"},
      // Flags have no picture: they are not things to show.
      {"a lever's flag", [this] { Chest("lever_castle_gate").Interact(); }, ""},
      {"a code with its picture but no words", [this] { Chest("key").Interact(); }, ""},
  };
  // A new level and a fresh record for each case keep the last case's line, picture and codes out
  // of this one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RebuildLevel();
    Record() = PlayerData{};
    c.give();
    EXPECT_EQ(Said(), c.said);
    // True when the expected text is not empty: words and picture come together or not at all.
    // "key" has a sheet from SetUp but no words, so its picture must stay away too.
    EXPECT_EQ(ShowsAPicture(), *c.said != 0);
  }
}

TEST_F(GiftLineTest, TheLineGoesAfterAWhileAndANewGiftTakesItsPlace) {
  Chest("key_garden_gate", "key").Interact();
  Wait(GiftLine::kShownSeconds - 0.5f);
  EXPECT_EQ(Said(), "Garden key");
  AddMonster({{6, 1}}, [](auto& d) { d.actionCode = "wolf_tooth"; }).Kill();
  EXPECT_EQ(Said(), "Wolf’s tooth");
  // The tooth has now been up 0.5 s less than its limit. The key's time, counted from its own
  // gift, would have ended earlier for any limit above 1 s, so the newer gift must have started a
  // new count.
  Wait(GiftLine::kShownSeconds - 0.5f);
  EXPECT_EQ(Said(), "Wolf’s tooth") << "shown for its own while";
  // Takes the tooth 0.5 s past its limit.
  Wait(1.0f);
  EXPECT_EQ(Said(), "");
}

}  // namespace
}  // namespace quillmoor
