/*
 * Builds the player interface in a bare scene, without loading a level, and checks what it shows
 * and how it sorts taps. The tests write values straight into the game control's record, call the
 * interface's refresh method or press its button, then read the result back from the object tree.
 * Tap tests queue input first and run one step, since the interface answers for the step just run.
 */
#include "ui/player_interface.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "scenes/scene_chain.hpp"
#include "ui/element_path.hpp"

namespace quillmoor {
namespace {

using platform::Engine;
using platform::GameClock;
using platform::Object;

// A level-like scene: the game control, a camera, the interface, and a player object.
class PlayerInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.CreateObject("GameControl").AddComponent<GameControl>();
    AddMainCamera(engine.SceneRoot());
    ui = &BuildPlayerInterface(engine.SceneRoot());
    const char* names[] = {"full", "three quarters", "half", "quarter", "empty"};
    // The index counts the missing quarters, 0 for a full heart and 4 for an empty one. The plain
    // names let Hearts() report pictures as words.
    for (int i = 0; i < 5; ++i) ui->hearts[i].name = names[i];
    Step();
  }
  // A reference to the live record: a write here changes the game's data, but the tests still call
  // a refresh method before they read the screen.
  PlayerData& record() { return GameControl::control->playerData; }
  void Step() { engine.Frame(GameClock::kFixedStepMicros); }
  // Reads the four hearts from left to right as picture names, with "hidden" for an inactive one.
  // They are children 1 to 4 of the lives box, so the loop skips child 0.
  std::vector<std::string> Hearts() {
    std::vector<std::string> shown;
    for (int i = 1; i <= 4; ++i) {
      Object* heart = ui->LivesBox()->child(i);
      shown.push_back(heart->activeSelf() ? heart->GetComponent<platform::UiImage>()->sprite.name
                                          : "hidden");
    }
    return shown;
  }
  Engine engine;
  PlayerInterface* ui = nullptr;
};

TEST_F(PlayerInterfaceTest, PanelsAreFoundByPositionAndTheTitleNamesTheLevel) {
  Object& root = ui->object();
  EXPECT_EQ(ui->dialog.get(), root.child(1));
  EXPECT_EQ(ui->playerInfo.get(), root.child(3));
  EXPECT_EQ(ui->death.get(), root.child(7));
  EXPECT_EQ(ui->worldMap.get(), root.child(8));
  EXPECT_EQ(PartOf<platform::Label>(PathOf(ui->playerInfo.get(), {0, 0}))->text, "world00 / 1");
}

// Each heart stands for one unit of life. With 2.75 of 4, two are full, the third holds the
// remaining 0.75 and the fourth is empty; with 1.5 of 3, the fourth lies beyond the maximum and is
// hidden. Life above four has no heart to show it.
TEST_F(PlayerInterfaceTest, HeartsShowQuartersExactlyAndHideBeyondTheMaximum) {
  const struct {
    float life;
    int max;
    std::vector<std::string> hearts;
  } cases[] = {
      {2.75f, 4, {"full", "full", "three quarters", "empty"}},
      {0.0f, 4, {"empty", "empty", "empty", "empty"}},
      {1.5f, 3, {"full", "half", "empty", "hidden"}},
      {0.25f, 4, {"quarter", "empty", "empty", "empty"}},
      {1.6f, 4, {"full", "full", "empty", "empty"}},  // not a quarter: reads as full
      {5.0f, 6, {"full", "full", "full", "full"}},
      {2.0f, 2, {"full", "full", "hidden", "hidden"}},
  };
  for (const auto& c : cases) {
    // An earlier case may have hidden hearts, so all four are shown again and no result depends on
    // the order of the cases.
    for (int i = 1; i <= 4; ++i) ui->LivesBox()->child(i)->SetActive(true);
    record().currentLife = c.life;
    record().maxLife = c.max;
    ui->DisplayLives();
    EXPECT_EQ(Hearts(), c.hearts) << c.life << " of " << c.max;
  }
}

TEST_F(PlayerInterfaceTest, PotionRefillsLifeAndGreysTheButtonWhenNoneIsLeft) {
  record().currentLife = 1.0f;
  record().currentPotions = 1;
  auto* button = platform::Ui::FindButton(engine.SceneRoot(), "Potion");
  ASSERT_NE(button, nullptr);
  button->Press();
  EXPECT_EQ(record().currentLife, 3.0f);
  EXPECT_EQ(record().currentPotions, 0);
  EXPECT_FALSE(button->interactable);
  auto* icon = ui->PotionButton()->child(0)->GetComponent<platform::UiImage>();
  EXPECT_EQ(icon->color, platform::Color::Grey());

  record().currentLife = 1.0f;
  ui->ButtonPotion();  // none left: only the button state is refreshed
  EXPECT_EQ(record().currentLife, 1.0f);
  EXPECT_EQ(record().currentPotions, 0);
  // The count is changed behind the interface's back, so the button needs CheckIfPotionsLeft to
  // catch up.
  record().currentPotions = 2;
  ui->CheckIfPotionsLeft();
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(icon->color, platform::Color::White());
}

TEST_F(PlayerInterfaceTest, MoneyLabelShowsTheNumberAlone) {
  record().currentMoney = 1234;
  ui->UpdateMoney();
  // The whole list is compared, so a caption beside the number or a separator within it would
  // fail.
  const auto texts = platform::Ui::VisibleTexts(*ui->playerInfo->child(1));
  EXPECT_EQ(texts, (std::vector<std::string>{"1234"}));
}

TEST_F(PlayerInterfaceTest, OnlyTheFirstNewTouchOfAStepIsATap) {
  engine.input().PushTouchDown(1, {100, 200});
  engine.input().PushTouchDown(2, {300, 400});
  Step();
  const auto camera = engine.mainCamera();
  EXPECT_EQ(ui->ManageClick(), camera->ScreenToWorld({100, 200, 0}));
  Step();  // the fingers stay down: no new tap
  // Only z is compared, as the mark of a step without a tap.
  EXPECT_EQ(ui->ManageClick().z, PlayerInterface::kNoTap.z);
}

TEST_F(PlayerInterfaceTest, TapsFromThePanelsLeftEdgeOnAreForTheInterface) {
  // The panel is 220 reference pixels wide at the right of a 1280x720 screen.
  const struct {
    float x;
    bool forInterface;
  } cases[] = {{1059.0f, false}, {1060.0f, true}, {1279.0f, true}, {10.0f, false}};
  // 1280 - 220 = 1060 is the panel's first pixel, so 1059 still belongs to the level.
  for (const auto& c : cases) {
    engine.input().PushMouseDown({c.x, 300});
    Step();
    EXPECT_EQ(ui->IsModalWindowVisible(), c.forInterface) << c.x;
    // The release gets its own step, so that the next case's press counts as a new one.
    engine.input().PushMouseUp({c.x, 300});
    Step();
  }
}

TEST_F(PlayerInterfaceTest, AShownWindowIsModalWhateverTheTap) {
  EXPECT_FALSE(ui->IsModalWindowVisible());
  EXPECT_FALSE(PlayerInterface::ModalWindowVisible());  // no player yet
  Object& player = engine.CreateObject("Player");
  GameControl::control->playerReference = player.handle();
  ui->HideOrShowDeath(true);
  EXPECT_TRUE(ui->IsModalWindowVisible());
  EXPECT_TRUE(PlayerInterface::ModalWindowVisible());
  ui->HideOrShowDeath(false);
  ui->specialVision->SetActive(true);  // the overlay is not modal
  EXPECT_FALSE(ui->IsModalWindowDisplayed());
  // Shown directly, without its button: the window's active state alone makes it modal.
  ui->inventory->SetActive(true);
  EXPECT_TRUE(PlayerInterface::ModalWindowVisible());
}

}  // namespace
}  // namespace quillmoor
