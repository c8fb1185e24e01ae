// The windows over a level: inventory, collectibles and quests, the characters list and special
// vision, and the world map, on the real level scene over scratch pictures whose frame i starts
// at x = 32 i, so that the frame a window shows can be read off its picture.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../entities/entity_scene.hpp"
#include "engine/ui.hpp"
#include "engine/ui_layout.hpp"
#include "entities/monster.hpp"
#include "entities/non_player_character.hpp"
#include "game/characters.hpp"
#include "game/level_id.hpp"
#include "localization/localization_manager.hpp"
#include "map/map_whole_world.hpp"
#include "map/world_map_window.hpp"
#include "services/sound_manager.hpp"
#include "ui/dialog_helper.hpp"
#include "ui/picture_sets.hpp"
#include "ui/player_interface.hpp"

namespace quillmoor {
namespace {

// Runs each window of the PlayerInterface the way a player would: a test fills the record, calls
// the handler of a button, then reads names, labels and frames back from the object tree. Closing
// a window marks its entries for destruction and Step() lets them go, so the readers below skip
// children that are being destroyed. The derived fixtures add what the character slots and the
// world map need. Within a test the scene and the record are shared by all cases, so each case
// sets the fields it depends on before it opens a window.
class WindowsTest : public testing::EntityScene {
 protected:
  PlayerInterface& ui() { return *engine.FindFirst<PlayerInterface>(); }

  // The names of a list's entries, those on their way out left aside.
  static std::vector<std::string> Entries(const Object* list) {
    // A null list reads as an empty one, since the loop condition tests the pointer first.
    std::vector<std::string> names;
    for (std::size_t i = 0; list && i < list->childCount(); ++i) {
      if (!list->child(i)->destroying()) names.push_back(list->child(i)->name());
    }
    return names;
  }
  // Counts live entries only, so index 0 is the first entry still in the list even when leftovers
  // of an earlier opening stand before it. Gives null when there are fewer live entries than asked
  // for.
  static const Object* Entry(const Object* list, std::size_t index) {
    std::size_t at = 0;
    for (std::size_t i = 0; list && i < list->childCount(); ++i) {
      if (list->child(i)->destroying()) continue;
      if (at++ == index) return list->child(i);
    }
    return nullptr;
  }
  // The fallback text differs from an empty label, so a test that expects "" fails when the label
  // component is absent.
  static std::string LabelOf(const Object* o) {
    const auto* label = o ? o->GetComponent<platform::Label>() : nullptr;
    return label ? label->text : "(no label)";
  }
  // The frame an image shows, -1 for none.
  static int FrameOf(const Object* o) {
    // Frame i starts at x = 32 i, so a sprite whose rect starts at 352 reads as frame 11. A null
    // object, a missing or disabled image and an invalid sprite all give -1.
    const auto* image = o ? o->GetComponent<platform::UiImage>() : nullptr;
    return image && image->enabled && image->sprite.valid() ? image->sprite.rect.x / 32 : -1;
  }
  // Only the id, the giver and the completion vary. The title key, the description key and level 4
  // are fixed, and the quest list test spells out its expected labels from them.
  static Quest QuestOf(const std::string& id, const std::string& npc, bool complete) {
    Quest quest(id, npc, "character03_hunter_name", "collectible_gem_desc", "world00", 4);
    quest.status = complete;
    return quest;
  }
};

// --- Inventory and collectibles ---------------------------------------------------------------

TEST_F(WindowsTest, ItemsAreTheCodesWithAPictureLessThoseOfCompleteQuestsAndHandedOver) {
  // A code drops out of the list when a complete quest bears either the code itself or "quest_"
  // followed by the whole code. So "quest_generic_key" removes generic_key, while "quest_generic"
  // leaves it although it is a prefix.
  const struct {
    const char* what;
    std::string code;
    std::vector<Quest> quests;
    std::vector<std::string> listed;
  } cases[] = {
      {"no quest", "generic_key", {}, {"generic_key"}},
      {"its quest open", "generic_key", {QuestOf("generic_key", "x", false)}, {"generic_key"}},
      {"its quest complete", "generic_key", {QuestOf("generic_key", "x", true)}, {}},
      {"another quest complete", "generic_key", {QuestOf("other", "x", true)}, {"generic_key"}},
      // A quest named after the thing it asks for: the thing is handed over once it completes.
      {"asked for, not yet",
       "generic_key",
       {QuestOf("quest_generic_key", "x", false)},
       {"generic_key"}},
      {"handed over", "generic_key", {QuestOf("quest_generic_key", "x", true)}, {}},
      {"another's handed over",
       "generic_key",
       {QuestOf("quest_generic", "x", true)},
       {"generic_key"}},
      {"no picture", "door_open_flag", {}, {}},
      {"not a plain name", "../Items/generic_key", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Record().actionCodes = {c.code};
    Record().quests = c.quests;
    ui().ButtonInventory();
    EXPECT_EQ(Entries(ui().ItemsList()), c.listed);
    if (!c.listed.empty()) {
      EXPECT_EQ(FrameOf(Entry(ui().ItemsList(), 0)), 0);
      // An item carries no count, unlike ammunition and treasures, whose labels read "x12" or
      // "x3".
      EXPECT_EQ(LabelOf(Entry(ui().ItemsList(), 0)->child(0)), "");
    }
    ui().ButtonCloseInventory();
    // Lets the entries of this case leave the tree before the next case fills the list again.
    Step();
  }
}

TEST_F(WindowsTest, CollectiblesOpenOverTheInventoryAndGoBackToItUnchanged) {
  // Gives "gem" a picture of one frame, which is why frame 0 is expected for its entry further
  // down.
  Sheet("Items/gem", 1);
  Record().ammo["projectile_arrow1"] = 12;
  Record().ammo["no_such_arrow"] = 2;
  Record().collectibles["gem"] = 3;
  ui().ButtonInventory();
  EXPECT_FALSE(ui().playerInfo->activeSelf());
  EXPECT_EQ(ui().ShownWindows(), std::vector<std::string>{"Inventory"});
  // The expected order is that in which the ammunition was put into the record, not the
  // alphabetical one, which would put no_such_arrow first.
  EXPECT_EQ(Entries(ui().AmmoList()),
            (std::vector<std::string>{"projectile_arrow1", "no_such_arrow"}));
  EXPECT_EQ(LabelOf(Entry(ui().AmmoList(), 0)->child(0)), "x12");
  // An ammunition without a picture is listed with its count and no picture.
  EXPECT_EQ(FrameOf(Entry(ui().AmmoList(), 1)), -1);
  EXPECT_EQ(LabelOf(Entry(ui().AmmoList(), 1)->child(0)), "x2");
  EXPECT_EQ(Entries(ui().TreasuresList()), std::vector<std::string>{"gem"});
  EXPECT_EQ(LabelOf(Entry(ui().TreasuresList(), 0)->child(0)), "x3");

  ui().ButtonCollectibles();
  // The inventory gives way while the collectibles are open: ShownWindows names one window, not
  // two.
  EXPECT_EQ(ui().ShownWindows(), std::vector<std::string>{"Collectibles"});
  EXPECT_FALSE(ui().playerInfo->activeSelf());
  const Object* entry = Entry(ui().CollectiblesList(), 0);
  ASSERT_NE(entry, nullptr);
  // In a collectible's entry the picture sits one level deeper, inside the frame that is child 0.
  // Child 1 is the bare count, "3" and not "x3", and child 2 the text found under the name with
  // "_desc" added.
  EXPECT_EQ(FrameOf(entry->child(0)->child(0)), 0);
  EXPECT_EQ(LabelOf(entry->child(1)), "3");
  EXPECT_EQ(LabelOf(entry->child(2)), LocalizationManager::Text("gem_desc"));

  ui().ButtonCollectiblesClose();
  Step();
  EXPECT_EQ(ui().ShownWindows(), std::vector<std::string>{"Inventory"});
  EXPECT_TRUE(Entries(ui().CollectiblesList()).empty());
  // Going back must neither clear the inventory's lists nor fill them a second time: two
  // ammunitions before, two after.
  EXPECT_EQ(Entries(ui().AmmoList()).size(), 2u);
  EXPECT_EQ(Entries(ui().TreasuresList()), std::vector<std::string>{"gem"});

  ui().ButtonCloseInventory();
  Step();
  EXPECT_TRUE(ui().ShownWindows().empty());
  EXPECT_TRUE(ui().playerInfo->activeSelf());
  // The lists are emptied on closing, so the next opening builds them from the record as it stands
  // then.
  for (const Object* list : {ui().ItemsList(), ui().AmmoList(), ui().TreasuresList()}) {
    EXPECT_TRUE(Entries(list).empty()) << list->name();
  }
}

TEST_F(WindowsTest, EveryWindowSoundsAsItOpensAndCloses) {
  SoundManager* sounds = SoundManager::instance.get();
  ASSERT_NE(sounds, nullptr);
  using Action = void (PlayerInterface::*)();
  // Pointers to the handlers let one loop drive all four windows. The collectibles are opened
  // directly here, without the inventory beneath them.
  const struct {
    Action open, close;
  } windows[] = {{&PlayerInterface::ButtonInventory, &PlayerInterface::ButtonCloseInventory},
                 {&PlayerInterface::ButtonCollectibles, &PlayerInterface::ButtonCollectiblesClose},
                 {&PlayerInterface::ButtonQuests, &PlayerInterface::ButtonQuestsClose},
                 {&PlayerInterface::ButtonMap, &PlayerInterface::ButtonMapClose}};
  for (const auto& w : windows) {
    (ui().*w.open)();
    // The source keeps the last clip it was given. From the second window on that is the closing
    // sound of the window before, so this check cannot pass on a leftover.
    EXPECT_EQ(sounds->source->clip(), sounds->windowOpen);
    (ui().*w.close)();
    EXPECT_EQ(sounds->source->clip(), sounds->windowClose);
  }
}

// A new companion's arrival stays on screen until it is read: the panel's openers wait for the
// box to close, and then open their window as usual.
TEST_F(WindowsTest, WhileTheDialogBoxIsShownThePanelsWindowsDoNotOpen) {
  using Action = void (PlayerInterface::*)();
  const struct {
    const char* window;
    Action open, close;
  } windows[] = {
      {"Inventory", &PlayerInterface::ButtonInventory, &PlayerInterface::ButtonCloseInventory},
      {"Quests", &PlayerInterface::ButtonQuests, &PlayerInterface::ButtonQuestsClose},
      {"Map", &PlayerInterface::ButtonMap, &PlayerInterface::ButtonMapClose}};
  // The box is looked up anew on each tap. The ASSERT inside leaves only this lambda, not the
  // test, so a missing box is caught again by the assertion that no window is shown.
  const auto tapTheBox = [this] {
    auto* box = platform::Ui::FindButton(engine.SceneRoot(), "Dialog");
    ASSERT_NE(box, nullptr);
    box->Press();
    Step();
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.window);
    // Companion 1 is locked again in each round. Otherwise the unlocking code would bring no new
    // arrival from the second round on, and no box would appear to block the button.
    Record().unlockedCharacters[1] = false;
    Record().AddObject("unlock_character2");
    ASSERT_EQ(ui().ShownWindows(), std::vector<std::string>{"Dialog"});

    (ui().*w.open)();
    EXPECT_EQ(ui().ShownWindows(), std::vector<std::string>{"Dialog"});
    EXPECT_TRUE(ui().playerInfo->activeSelf()) << "the panel stays with its buttons";
    // A refused opening is silent as well: the source must not have been given the opening sound.
    EXPECT_NE(SoundManager::instance->source->clip(), SoundManager::instance->windowOpen);

    tapTheBox();  // the whole text
    tapTheBox();  // closed
    ASSERT_TRUE(ui().ShownWindows().empty());
    (ui().*w.open)();
    // The same button works once the box is closed, which shows that the refusal came from the box
    // and not from the state of the record.
    EXPECT_EQ(ui().ShownWindows(), std::vector<std::string>{w.window});
    (ui().*w.close)();
    Step();
  }
}

TEST_F(WindowsTest, AListLongerThanItsWindowIsDraggedAlong) {
  Sheet("Items/gem", 1);
  // Thirty different names are needed, because the list has one entry per name: thirty of a single
  // gem would be one entry with a larger count.
  for (int i = 0; i < 30; ++i) Record().collectibles["gem" + std::to_string(i)] = 1;
  ui().ButtonInventory();
  ui().ButtonCollectibles();
  engine.Draw();  // lays the entries out
  Object& list = *ui().CollectiblesList();
  auto& group = *list.GetComponent<platform::LayoutGroup>();
  // Without an overflow there would be nothing to scroll and the drag checks below would mean
  // nothing.
  ASSERT_GT(group.MaxScroll(), 0.0f);
  // Dragging towards negative y moves on through the list, so the scroll grows from 0.
  list.GetComponent<platform::ScrollView>()->DragBy({0, -200});
  EXPECT_GT(group.scroll, 0.0f);
  // Far more than the list is long, so the scroll has to be held at MaxScroll.
  list.GetComponent<platform::ScrollView>()->DragBy({0, -100000});
  EXPECT_EQ(group.scroll, group.MaxScroll()) << "it stops at the last entry";
}

// --- Quests -----------------------------------------------------------------------------------

TEST_F(WindowsTest, QuestsListsTheOpenOnesWithTheGiversFaceAndTheLevel) {
  Sheet("Monsters/Grunt", 13);  // found under Monsters/ when Characters/ has no such set
  // Three cases in one record: q1 is open with a known giver, q2 is complete and must be left out,
  // and q3 is open with a giver that has no pictures anywhere.
  Record().quests = {QuestOf("q1", "Grunt", false), QuestOf("q2", "Grunt", true),
                     QuestOf("q3", "Ghost", false)};
  // Cleared just before the opening, so that the single line counted below can come only from this
  // window.
  platform::Log::Clear();
  ui().ButtonQuests();
  EXPECT_EQ(ui().ShownWindows(), std::vector<std::string>{"Quests"});
  EXPECT_EQ(Entries(ui().QuestList()), (std::vector<std::string>{"q1", "q3"}));
  const Object* first = Entry(ui().QuestList(), 0);
  // The set has 13 sprites, more than 12, so the face is sprite 11.
  EXPECT_EQ(FrameOf(first->child(0)->child(0)), 11);
  EXPECT_EQ(LabelOf(first->child(1)), LocalizationManager::Text("character03_hunter_name") + " [" +
                                          LocalizationManager::Text("_level") + " : 4]");
  EXPECT_EQ(LabelOf(first->child(2)), LocalizationManager::Text("collectible_gem_desc"));
  // A giver without pictures: its quest is still listed, without a face, and the log says why.
  EXPECT_EQ(FrameOf(Entry(ui().QuestList(), 1)->child(0)->child(0)), -1);
  // One line, for Ghost alone. Finding Grunt under Monsters/ after missing it under Characters/ is
  // not worth a log line.
  EXPECT_EQ(platform::Log::Lines().size(), 1u);
  EXPECT_FALSE(ui().NoQuestNotice()->activeSelf());

  ui().ButtonQuestsClose();
  Step();
  EXPECT_TRUE(Entries(ui().QuestList()).empty());
  EXPECT_TRUE(ui().playerInfo->activeSelf());
}

TEST_F(WindowsTest, WithoutAnOpenQuestOnlyTheNoticeShows) {
  // An empty list and a list holding only a complete quest must look the same. The notice is
  // checked to be hidden after each closing, so the second round does not inherit it from the
  // first.
  for (const auto& quests : {std::vector<Quest>{}, std::vector<Quest>{QuestOf("q", "x", true)}}) {
    Record().quests = quests;
    ui().ButtonQuests();
    EXPECT_TRUE(Entries(ui().QuestList()).empty());
    EXPECT_TRUE(ui().NoQuestNotice()->activeSelf());
    ui().ButtonQuestsClose();
    EXPECT_FALSE(ui().NoQuestNotice()->activeSelf());
  }
}

TEST_F(WindowsTest, AGiversFaceIsSprite11OfASetOfMoreThan12ElseSprite1) {
  // The sizes stand on both sides of the limits: 12 sprites still give sprite 1 and 13 give sprite
  // 11, while a set of one has no sprite 1 and so no face. "Both" shows that Characters/ wins over
  // Monsters/ even though the Monsters/ set is the one long enough for sprite 11.
  Sheet("Characters/Twelve", 12);
  Sheet("Characters/Thirteen", 13);
  Sheet("Characters/Both", 2);
  Sheet("Monsters/Both", 13);
  Sheet("Objects/Lamp2", 2);
  Sheet("Characters/Single", 1);
  const struct {
    const char* npc;
    int frame;
  } cases[] = {{"Twelve", 1}, {"Thirteen", 11}, {"Both", 1},
               {"Lamp2", 1},  {"Single", -1},   {"Nobody", -1}};
  for (const auto& c : cases) {
    const platform::Sprite face = PictureSets::Face(c.npc);
    EXPECT_EQ(face.valid() ? face.rect.x / 32 : -1, c.frame) << c.npc;
  }
}

// --- Characters -------------------------------------------------------------------------------

class CharacterSlotsTest : public WindowsTest {
 protected:
  // The base scene comes first, because the sheets and the record used here belong to it.
  void SetUp() override {
    WindowsTest::SetUp();
    // Full sheets for three of the four playable characters, a short one for the second.
    for (const CharacterInfo& c : Characters::List()) {
      // Portraits and slots use sprite 11, enlarged, only for sets of more than 20 sprites. 21 is
      // the smallest such set, and 12 falls below the limit.
      Sheet("Characters/" + c.spriteName, c.spriteName == "Player_Hansel" ? 12 : 21);
    }
    // Rows 0 and 2 are unlocked, rows 1 and 3 locked, so both states occur whatever the scene
    // started with.
    Record().unlockedCharacters = {};
    Record().unlockedCharacters[0] = Record().unlockedCharacters[2] = true;
  }
  // Child 0 of the list is the marker, so the slots are children 1 to 8 and row r of the table
  // stands in slot r + 1. Children 9 and 10 hold the name and the description of the chosen one.
  Object* Slot(int i) { return ui().CharactersList()->child(static_cast<std::size_t>(i)); }
  Object* Portrait() { return ui().CharacterBox()->child(0); }
  // The marker moves 80 units per slot: row 0 puts it at 80 and row 2 at 80 * 3 = 240.
  float MarkerX() {
    return ui()
        .CharactersList()
        ->child(0)
        ->GetComponent<platform::RectTransform>()
        ->anchoredPosition.x;
  }
};

TEST_F(CharacterSlotsTest, SlotsShowTheTableUnlockedInColourAndTheCurrentOneChosen) {
  // The slot table below and the hidden slots 5 to 8 both rest on a table of exactly four rows.
  ASSERT_EQ(Characters::List().size(), 4u);
  Record().currentCharacter = 2;
  ui().ButtonInventory();
  EXPECT_EQ(MarkerX(), 240.0f);
  EXPECT_EQ(ui().characterSelectedIndex, 2);
  EXPECT_EQ(LabelOf(ui().CharactersList()->child(9)),
            LocalizationManager::Text(Characters::List()[2].localeKey + "_name"));
  EXPECT_EQ(LabelOf(ui().CharactersList()->child(10)),
            LocalizationManager::Text(Characters::List()[2].localeKey + "_desc"));
  // Slot 2 has the short sheet, hence sprite 1 at its own size. Slot 4 has a full sheet but is
  // locked: its picture is chosen like the others and only blackened, so lock and sheet length act
  // independently.
  const struct {
    int slot;
    int frame;
    float scale;
    bool unlocked;
  } slots[] = {{1, 11, 1.5f, true}, {2, 1, 1.0f, false}, {3, 11, 1.5f, true}, {4, 11, 1.5f, false}};
  for (const auto& s : slots) {
    SCOPED_TRACE(s.slot);
    Object* slot = Slot(s.slot);
    EXPECT_TRUE(slot->activeSelf());
    EXPECT_EQ(FrameOf(slot), s.frame);
    EXPECT_EQ(slot->transform.scale.x, s.scale);
    EXPECT_EQ(slot->GetComponent<platform::UiImage>()->color,
              s.unlocked ? platform::Color::White() : platform::Color::Black());
    EXPECT_EQ(slot->GetComponent<platform::Button>()->interactable, s.unlocked);
  }
  for (int i = 5; i <= 8; ++i) EXPECT_FALSE(Slot(i)->activeSelf()) << "slot " << i;

  // A locked slot cannot be chosen; an unlocked one can, and closing without confirming keeps
  // the played character.
  platform::Ui::FindButton(engine.SceneRoot(), "Slot2")->Press();
  EXPECT_EQ(ui().characterSelectedIndex, 2);
  platform::Ui::FindButton(engine.SceneRoot(), "Slot1")->Press();
  EXPECT_EQ(MarkerX(), 80.0f);
  EXPECT_EQ(ui().characterSelectedIndex, 0);
  ui().ButtonCloseInventory();
  EXPECT_EQ(Record().currentCharacter, 2);
}

// A damaged save may name a row the table does not have: the list shows the row played instead,
// the first one, and the record keeps what it holds until a choice is confirmed.
TEST_F(CharacterSlotsTest, ARowOutOfTheTableShowsTheFirstOneChosen) {
  // -1 lies just before the table and 4 just past its four rows; the other two are far outside.
  // All of them must be caught before the value is used as an index.
  for (const std::int32_t damaged : {-1, 4, 268435456, std::numeric_limits<std::int32_t>::max()}) {
    SCOPED_TRACE(damaged);
    Record().currentCharacter = damaged;
    ui().ButtonInventory();
    EXPECT_EQ(MarkerX(), 80.0f);
    EXPECT_EQ(ui().characterSelectedIndex, 0);
    // Opening the list must not write the replacement row back into the record.
    EXPECT_EQ(Record().currentCharacter, damaged);
    ui().ButtonCloseInventory();
  }
}

TEST_F(CharacterSlotsTest, ConfirmingMakesTheChosenOneThePlayerAndThePortrait) {
  Record().currentCharacter = 2;
  // With no choice made, confirming must leave the played character as it is rather than store -1.
  ui().characterSelectedIndex = -1;  // the list never shown
  ui().ButtonSelectCharacter();
  EXPECT_EQ(Record().currentCharacter, 2);

  ui().ButtonInventory();
  // SelectCharacter takes the slot number, counted from 1, so slot 1 becomes row 0 in the record.
  ui().SelectCharacter(1);
  ui().ButtonSelectCharacter();
  EXPECT_EQ(Record().currentCharacter, 0);
  EXPECT_TRUE(ui().ShownWindows().empty());
  EXPECT_EQ(controller->characterID, "Player_RedRidingHood");
  EXPECT_EQ(FrameOf(Portrait()), 11);
  // The portrait is drawn at twice the size, where the slots of the list use 1.5.
  EXPECT_EQ(Portrait()->transform.scale.x, 2.0f);
  EXPECT_EQ(LabelOf(ui().CharacterBox()->child(1)),
            LocalizationManager::Text(Characters::List()[0].localeKey + "_name"));
  EXPECT_EQ(ui().GetCharacterSprite().rect,
            Portrait()->GetComponent<platform::UiImage>()->sprite.rect);

  // The dialog box shows whatever the portrait shows as the player's face.
  Portrait()->GetComponent<platform::UiImage>()->sprite =
      platform::Resources::LoadAllSprites("Characters/Player_RedRidingHood")[5];
  // Sprite 5 is not one the portrait would pick by itself, so seeing it in the box proves that the
  // face is read from the portrait at this moment and not worked out again.
  DialogHelper::ShowDialog({}, "_speaker", "_phrase", nullptr);
  EXPECT_EQ(FrameOf(ui().dialog->child(DialogHelper::kFaceChild)), 5);

  // A character whose set has 20 sprites or fewer is drawn from sprite 1 at its own size.
  Record().currentCharacter = 1;
  // Row 1 is locked in this fixture, yet it loads: the lock is checked when choosing a slot, not
  // when loading the character in the record.
  ui().LoadCharacterInformationAndImages();
  EXPECT_EQ(FrameOf(Portrait()), 1);
  EXPECT_EQ(Portrait()->transform.scale.x, 1.0f);
}

// --- Special vision ---------------------------------------------------------------------------

TEST_F(WindowsTest, SpecialVisionShowsAndHidesOnlyTheHiddenThings) {
  // Four objects separate the conditions: a hidden chest and a hidden character that must follow
  // the vision, a plain chest that must stay visible throughout, and an inactive monster that must
  // stay inactive.
  Interactible& hidden = Add<Interactible>("hidden_chest", {2, 2});
  hidden.isHidden = true;
  hidden.object().SetActive(false);
  Interactible& plain = Add<Interactible>("plain_chest", {3, 2});
  Object& npcObject = grid->object().child(GridManager::INDEX_NPC)->AddChild("ghost");
  npcObject.SetActive(false);
  npcObject.AddComponent<NonPlayerCharacter>().isHidden = true;
  Object& monster = grid->object().child(GridManager::INDEX_MONSTERS)->AddChild("wolf");
  monster.SetActive(false);
  monster.AddComponent<Monster>();

  ui().HideOrShowSpecialVisionObjects(true);
  EXPECT_TRUE(ui().specialVision->activeSelf());
  EXPECT_TRUE(hidden.object().activeSelf());
  EXPECT_TRUE(npcObject.activeSelf());
  EXPECT_TRUE(plain.object().activeSelf());
  EXPECT_FALSE(monster.activeSelf()) << "monsters are not touched";

  // The played character has no such power: loading it hides them again.
  ASSERT_FALSE(Characters::Current().HasAbility(CharacterPowers::SpecialVision));
  ui().LoadCharacterInformationAndImages();
  EXPECT_FALSE(ui().specialVision->activeSelf());
  EXPECT_FALSE(hidden.object().activeSelf());
  EXPECT_FALSE(npcObject.activeSelf());
  EXPECT_TRUE(plain.object().activeSelf());
}

// --- World map --------------------------------------------------------------------------------

class WorldMapWindowTest : public WindowsTest {
 protected:
  // Writes the text as it is, so a test can also store a broken file. The folder has to exist
  // before the file can be written.
  void Map(const std::string& text) {
    std::filesystem::create_directories(folder / MapWholeWorld::kFolder);
    ASSERT_TRUE(platform::Files::WriteAllText(MapWholeWorld::Path(), text));
  }
  // A world of levels at (x, y), numbered from 1.
  void World(const std::vector<std::pair<int, int>>& places) {
    // The first number of a place is the line, growing downwards, and the second the cell within
    // the line. {0, 0} and {0, 1} therefore stand side by side.
    MapWholeWorld map;
    for (std::size_t i = 0; i < places.size(); ++i) {
      map.Set("world00", static_cast<std::int32_t>(i + 1), "Ground_Grass", places[i].first,
              places[i].second);
    }
    Map(map.ToJson());
  }
  // Indexing is enough to mark the level as visited, since it inserts the key when it is not there
  // yet.
  void Visit(int level) { Record().visitedLevels[LevelID("world00", level)]; }
  // The cells line by line: the level number shown, "*" after it on the marked one, "." empty.
  std::vector<std::string> Cells() {
    std::vector<std::string> lines;
    const Object* holder = ui().MapLines();
    for (std::size_t i = 0; i < holder->childCount(); ++i) {
      const Object& line = *holder->child(i);
      if (line.destroying()) continue;
      std::string cells;
      for (std::size_t j = 0; j < line.childCount(); ++j) {
        const Object& cell = *line.child(j);
        const Object& number = *cell.child(1);
        // A cell's child 0 is the mark of the current level and child 1 the number. Both always
        // exist and are only switched on or off, so activeSelf decides what is shown.
        cells += number.activeSelf() ? LabelOf(&number) : ".";
        if (cell.child(0)->activeSelf()) cells += "*";
      }
      lines.push_back(cells);
    }
    return lines;
  }
  platform::Vec2 Placed() {
    return ui().MapContent()->GetComponent<platform::RectTransform>()->anchoredPosition;
  }
  // What Cells() gives for `lines` lines of `cells` empty cells but the texts given by place.
  static std::vector<std::string> Drawn(
      std::size_t lines, std::size_t cells,
      const std::map<std::pair<std::size_t, std::size_t>, std::string>& shown) {
    std::vector<std::string> drawn;
    for (std::size_t i = 0; i < lines; ++i) {
      std::string line;
      for (std::size_t j = 0; j < cells; ++j) {
        // Places are given as (line, cell), both counted from 0 with the border included. A text
        // may be longer than one sign, such as "2*" for a marked cell.
        const auto found = shown.find({i, j});
        line += found == shown.end() ? "." : found->second;
      }
      drawn.push_back(line);
    }
    return drawn;
  }
  // The marked cell lies wholly inside the part of the window the map is seen through.
  // The lines' surface lies wholly inside the view.
  bool SurfaceInView() {
    const platform::Rect area =
        ui().MapContent()->parent()->GetComponent<platform::RectTransform>()->ScreenRect();
    const platform::Rect r =
        ui().MapContent()->GetComponent<platform::RectTransform>()->ScreenRect();
    return r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w &&
           r.y + r.h <= area.y + area.h;
  }
  bool CurrentInView() {
    // The parent of the moved surface is the fixed view it is seen through. The first marked cell
    // of a live line decides, and a map without a mark gives false.
    const Object* view = ui().MapContent()->parent();
    const platform::Rect area = view->GetComponent<platform::RectTransform>()->ScreenRect();
    const Object* lines = ui().MapLines();
    for (std::size_t i = 0; i < lines->childCount(); ++i) {
      for (std::size_t j = 0; j < lines->child(i)->childCount(); ++j) {
        const Object& cell = *lines->child(i)->child(j);
        if (lines->child(i)->destroying() || !cell.child(0)->activeSelf()) continue;
        const platform::Rect r = cell.GetComponent<platform::RectTransform>()->ScreenRect();
        return r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w &&
               r.y + r.h <= area.y + area.h;
      }
    }
    return false;
  }
  void Open() {
    // Closing first makes this usable whether or not the map is open, so a loop can call it once
    // per case.
    ui().ButtonMapClose();
    Step();  // the lines of the last opening are gone
    ui().ButtonMap();
  }
};

TEST_F(WorldMapWindowTest, ShowsTheVisitedAndCurrentLevelsInsideAnEmptyBorder) {
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> places;
    std::vector<int> visited;
    int current;
    std::vector<std::string> cells;
    platform::Vec2 placed;
  } cases[] = {
      {"two visited side by side",
       {{0, 0}, {0, 1}},
       {1, 2},
       9,
       {"....", ".12.", "...."},
       {-16, -16}},
      {"one neither visited nor current",
       {{0, 0}, {0, 1}},
       {1},
       9,
       {"....", ".1..", "...."},
       {-16, -16}},
      {"the current one, not yet visited",
       {{1, 2}, {3, 5}},
       {1},
       2,
       {"......", ".1....", "......", "....2*.", "......"},
       {48, 32}},
      {"the current one off the map",
       {{1, 2}, {3, 5}},
       {},
       9,
       {"......", "......", "......", "......", "......"},
       {16 * (-1 - 2), 16 * (-1 - 1)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World(c.places);
    Record().visitedLevels = {};
    for (int level : c.visited) Visit(level);
    Record().currentLevel = c.current;
    Open();
    EXPECT_EQ(Cells(), c.cells);
    EXPECT_EQ(Placed().x, c.placed.x);
    EXPECT_EQ(Placed().y, c.placed.y);
  }
}

// A world spread wider than the window draws (a level placed far off, or at the very ends of
// the positions) shows the cells around the current level, or the first visited one, and opens
// at once.
TEST_F(WorldMapWindowTest, AWorldTooLargeToDrawShowsThePartAroundTheCurrentLevel) {
  constexpr int kLow = std::numeric_limits<std::int32_t>::min();
  constexpr int kHigh = std::numeric_limits<std::int32_t>::max();
  // The most lines or cells drawn, border included. A level at the far end is at index kSpan - 2,
  // with one border cell after it. The line names are written out for a span of 41: 100000 - 39 =
  // 99961 and 2147483647 - 39 = 2147483608. If kMapSpan changes, these names must change too. At
  // the lowest position the border line lies one below the 32-bit range.
  constexpr auto kSpan = static_cast<std::size_t>(kMapSpan);
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> places;
    int current;
    std::vector<std::string> cells;
    const char* firstLine;
    std::optional<platform::Vec2> placed;  // none: wherever keeps the current level in view
  } cases[] = {
      {"a level far along its line, current",
       {{0, 0}, {0, 100000}},
       2,
       Drawn(3, kSpan, {{{1, kSpan - 2}, "2*"}}),
       "Line-1",
       {}},
      {"a level far along its line, the current one off the map",
       {{0, 0}, {0, 100000}},
       9,
       Drawn(3, kSpan, {{{1, 1}, "1"}}),
       "Line-1",
       platform::Vec2{-16, -16}},
      {"a level far down, current",
       {{0, 0}, {100000, 0}},
       2,
       Drawn(kSpan, 3, {{{kSpan - 2, 1}, "2*"}}),
       "Line99961",
       {}},
      {"the first and last positions, at the first",
       {{kLow, kLow}, {kHigh, kHigh}},
       1,
       Drawn(kSpan, kSpan, {{{1, 1}, "1*"}}),
       "Line-2147483649",
       {}},
      {"the first and last positions, at the last",
       {{kLow, kLow}, {kHigh, kHigh}},
       2,
       Drawn(kSpan, kSpan, {{{kSpan - 2, kSpan - 2}, "2*"}}),
       "Line2147483608",
       {}},
      // The surface would stand a million units off; smaller than the view, it stands in its
      // middle wherever it is put.
      {"a world far from the origin, the current one off the map",
       {{100000, 100000}},
       9,
       Drawn(3, 3, {{{1, 1}, "1"}}),
       "Line99999",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World(c.places);
    Record().visitedLevels = {};
    // Both levels are visited in every case, so one that is not drawn is absent because of its
    // distance and not for want of a visit.
    Visit(1);
    Visit(2);
    Record().currentLevel = c.current;
    Open();
    EXPECT_EQ(Cells(), c.cells);
    // A line is named after its position, which tells which part of the world was cut out.
    // Subtracting the number of live lines from the child count skips any lines still on their way
    // out.
    EXPECT_EQ(ui().MapLines()->child(ui().MapLines()->childCount() - Cells().size())->name(),
              c.firstLine);
    if (c.placed) {
      EXPECT_EQ(Placed().x, c.placed->x);
      EXPECT_EQ(Placed().y, c.placed->y);
    } else if (c.current == 9) {
      EXPECT_TRUE(SurfaceInView());
    } else {
      EXPECT_TRUE(CurrentInView());
    }
  }
}

// The surface stands where the current level's position puts it, unless that hides the level.
TEST_F(WorldMapWindowTest, TheCurrentLevelStaysInViewOnAWideOrTallWorld) {
  for (const bool tall : {false, true}) {
    std::vector<std::pair<int, int>> places;
    // Thirty levels and the border make 32 cells, below the span, so nothing is cut off and only
    // the placing of the surface is tested.
    for (int i = 0; i < 30; ++i) places.push_back(tall ? std::pair{i, 0} : std::pair{0, i});
    World(places);
    Record().visitedLevels = {};
    for (int level = 1; level <= 30; ++level) Visit(level);
    for (const int current : {1, 12, 30}) {
      SCOPED_TRACE((tall ? "tall, at " : "wide, at ") + std::to_string(current));
      Record().currentLevel = current;
      Open();
      EXPECT_TRUE(CurrentInView());
      // At the first level the rule gives 16 * (0 - 0) = 0 on both axes and the level is already
      // in view, so the place must not be corrected.
      if (current == 1) {
        EXPECT_EQ(Placed().x, 0.0f);
        EXPECT_EQ(Placed().y, 0.0f);
      }
    }
  }
}

TEST_F(WorldMapWindowTest, AShownLevelHasItsGroundsPictureAndOpeningAgainBuildsTheSameCells) {
  World({{0, 0}});
  Record().currentLevel = 1;
  Open();
  const Object* cell = ui().MapLines()->child(1)->child(1);
  const platform::Tile* grass = nullptr;
  for (const auto& tile : engine.FindFirst<LevelGenerator>()->grounds) {
    if (tile->name == "Ground_Grass") grass = tile.get();
  }
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(cell->GetComponent<platform::UiImage>()->sprite.rect, grass->sprite.rect);
  const auto first = Cells();
  // Opening again must replace the lines and not add to them, or the second reading would be
  // longer than the first.
  Open();
  EXPECT_EQ(Cells(), first);
  EXPECT_EQ(first, (std::vector<std::string>{"...", ".1*.", "..."}));
}

TEST_F(WorldMapWindowTest, AMissingOrBrokenMapFileShowsThreeByThreeEmptyCells) {
  for (const char* text : {"", "{\"worlds\": [ {\"levels\": 3"}) {
    SCOPED_TRACE(text);
    // The empty text stands for no file at all: the one from an earlier round is removed and
    // nothing is written in its place.
    std::filesystem::remove(MapWholeWorld::Path());
    if (*text) Map(text);
    platform::Log::Clear();
    Open();
    EXPECT_EQ(Cells(), (std::vector<std::string>{"...", "...", "..."}));
    // An empty map is placed like one whose lowest place is 0 with the current level off it: 16 *
    // (-1 - 0) = -16.
    EXPECT_EQ(Placed().x, -16.0f);
    const auto log = platform::Log::Lines();
    // A missing file is an ordinary state and is not logged, whereas a file that cannot be read
    // gives exactly one line naming it.
    EXPECT_EQ(log.size(), *text ? 1u : 0u);
    // EXPECT_EQ does not stop the test, so the log is checked again for being empty before its
    // first line is read.
    if (*text && !log.empty()) {
      EXPECT_NE(log[0].find("worlds.json"), std::string::npos) << log[0];
    }
  }
}

}  // namespace
}  // namespace quillmoor
