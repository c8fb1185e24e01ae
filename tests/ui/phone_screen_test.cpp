// The game on the screens it is played on: phones held upright and sideways, a laptop, a large
// phone. What is drawn is measured as the engine draws it.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>

#include "base/log.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/grid.hpp"
#include "engine/text_measure.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "game/level_id.hpp"
#include "localization/text_keys.hpp"
#include "scenes/scene_chain.hpp"
#include "support/recording_backend.hpp"
#include "ui/dialog_helper.hpp"
#include "ui/player_interface.hpp"

namespace quillmoor {
namespace {

using platform::Object;
using platform::Rect;
using platform::Vec2;

constexpr float kMinTextPixels = 14.0f;
constexpr float kMinButtonPixels = 44.0f;

class PhoneScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameScenes(engine);
    engine.LoadSceneNow(SceneNames::kStartup2);  // the game control and its record
    platform::Log::Clear();
  }
  void Enter(const char* scene) {
    engine.LoadSceneNow(scene);
    engine.Frame(platform::GameClock::kFixedStepMicros);
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 50.0f); ++i) {
      engine.Frame(platform::GameClock::kFixedStepMicros);
    }
  }
  void TapScreen(Vec2 point) {
    engine.input().PushTouchDown(7, point);
    engine.Frame(platform::GameClock::kFixedStepMicros);
    engine.input().PushTouchUp(7, point);
    engine.Frame(platform::GameClock::kFixedStepMicros);
  }
  // Every text drawn in the last frame is large enough to read, and every shown button large
  // enough for a fingertip, wholly on the screen.
  void ExpectReadableAndTouchable(const std::string& what) {
    SCOPED_TRACE(what);
    engine.Draw();
    const Vec2 screen = backend.screen.size;
    ASSERT_FALSE(backend.screen.texts.empty());
    for (const auto& text : backend.screen.texts) {
      EXPECT_GE(text.pixelSize, kMinTextPixels) << '"' << text.text << '"';
    }
    int buttons = 0;
    VisitShownButtons(engine.SceneRoot(), [&](const Object& o, Rect r) {
      ++buttons;
      // A veil that swallows taps around a question fills the screen: not a button to aim at.
      if (r.w >= screen.x && r.h >= screen.y) return;
      EXPECT_GE(std::min(r.w, r.h), kMinButtonPixels) << o.name();
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= screen.x + 0.5f &&
                  r.y + r.h <= screen.y + 0.5f)
          << o.name() << " at " << r.x << ", " << r.y << " " << r.w << "x" << r.h;
    });
    EXPECT_GT(buttons, 0);
  }
  // Every text drawn in the last frame fits its box: laid out in the game's font, wrapped at
  // the box's width, its lines are no taller than the box. Taller, the lines beyond it spill
  // over what stands next to it, or are cut off at the screen's edge.
  void ExpectTextsFit(const std::string& what) {
    SCOPED_TRACE(what);
    engine.Draw();
    ASSERT_FALSE(backend.screen.texts.empty());
    for (const auto& text : backend.screen.texts) {
      const Vec2 laid = platform::MeasureText(text.text, text.pixelSize, text.box.w);
      ASSERT_GT(laid.y, 0.0f) << "the game's font does not open";
      EXPECT_LE(laid.y, text.box.h + 1.0f)
          << '"' << text.text << "\" at " << text.pixelSize << " px needs " << laid.y
          << " px in a box " << text.box.w << "x" << text.box.h;
    }
  }
  template <class Visit>
  static void VisitShownButtons(const Object& o, Visit&& visit) {
    if (!o.activeSelf()) return;
    const auto* button = o.GetComponent<platform::Button>();
    const auto* rect = o.GetComponent<platform::RectTransform>();
    if (button && rect) visit(o, rect->ScreenRect());
    for (std::size_t i = 0; i < o.childCount(); ++i) VisitShownButtons(*o.child(i), visit);
  }
  float CellPixels() {
    const platform::Grid& grid = *engine.FindFirst<platform::Grid>();
    return grid.WorldCellSize().x * engine.mainCamera()->PixelsPerUnit();
  }

  testing::RecordingBackend backend;
  platform::Engine engine{&backend};
};

struct Screen {
  const char* name;
  Vec2 size;  // pixels
};
void PrintTo(const Screen& screen, std::ostream* out) {
  *out << screen.name << " " << screen.size.x << "x" << screen.size.y;
}

class PhoneScreenSizes : public PhoneScreenTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(PhoneScreenSizes, MenuLevelPauseMenuAndDialogAreReadableAndTouchable) {
  backend.screen.size = GetParam().size;
  Enter(SceneNames::kMainMenu);
  ExpectReadableAndTouchable("main menu");
  platform::Ui::FindButton(engine.SceneRoot(), "Reset")->Press();
  ExpectReadableAndTouchable("the question before a new game");

  Enter(SceneNames::kLevel);
  EXPECT_GE(CellPixels(), 40.0f);
  ExpectReadableAndTouchable("level");
  platform::Ui::FindButton(engine.SceneRoot(), "Pause")->Press();
  ExpectReadableAndTouchable("pause menu");
  platform::Ui::FindButton(engine.SceneRoot(), "Resume")->Press();
  DialogHelper::ShowDialog({}, TextKeys::kGameTitle, TextKeys::kResetQuestion, nullptr);
  engine.FindFirst<DialogHelper>()->Close();  // the whole text at once
  ExpectReadableAndTouchable("dialog");
}

TEST_P(PhoneScreenSizes, EveryWindowIsReadableAndTouchable) {
  backend.screen.size = GetParam().size;
  PlayerData& record = GameControl::control->playerData;
  record.actionCodes = {"key"};
  record.ammo["projectile_arrow1"] = 12;
  record.collectibles["collectible_acorn"] = 2;
  record.collectibles["collectible_gem"] = 1;
  record.quests = {
      Quest("key", "Miller", "character03_hunter_name", "collectible_acorn_desc", "world00", 4)};
  record.unlockedCharacters[1] = true;
  Enter(SceneNames::kLevel);
  const auto press = [this](const char* name) {
    auto* button = platform::Ui::FindButton(engine.SceneRoot(), name);
    ASSERT_NE(button, nullptr) << name;
    button->Press();
  };
  press("Inventory");
  ExpectReadableAndTouchable("inventory");
  press("Collectibles");
  ExpectReadableAndTouchable("collectibles");
  press("CollectiblesClose");
  press("CloseInventory");
  press("Quests");
  ExpectReadableAndTouchable("quests");
  press("QuestsClose");
  press("Map");
  ExpectReadableAndTouchable("world map");
}

TEST_P(PhoneScreenSizes, NoWindowNorNoticeReachesThePauseButtonsCorner) {
  backend.screen.size = GetParam().size;
  Enter(SceneNames::kLevel);
  auto& ui = *engine.FindFirst<PlayerInterface>();
  const Rect pause = ui.overlayButtons.at(0)->GetComponent<platform::RectTransform>()->ScreenRect();
  const auto expectClear = [&](const platform::Handle<Object>& shown) {
    engine.Draw();  // laid out as drawn
    ASSERT_TRUE(shown && shown->activeInHierarchy());
    const Rect r = shown->GetComponent<platform::RectTransform>()->ScreenRect();
    EXPECT_TRUE(r.x >= pause.x + pause.w || r.y >= pause.y + pause.h)
        << shown->name() << " at " << r.x << ", " << r.y << " under the pause button, "
        << pause.x + pause.w << " by " << pause.y + pause.h;
  };
  ui.ButtonInventory();
  expectClear(ui.inventory);
  ui.ButtonCollectibles();
  expectClear(ui.collectibles);
  ui.ButtonCollectiblesClose();
  ui.ButtonCloseInventory();
  ui.ButtonQuests();
  expectClear(ui.quests);
  ui.ButtonQuestsClose();
  ui.ButtonMap();
  expectClear(ui.worldMap);
  ui.ButtonMapClose();
  ui.HideOrShowDeath(true);
  expectClear(ui.death);
  ui.HideOrShowDeath(false);
  DialogHelper::ShowDialog({}, TextKeys::kGameTitle, TextKeys::kResetQuestion, nullptr);
  expectClear(ui.dialog);
  ui.saveNotice->SetActive(true);
  expectClear(ui.saveNotice);
}

TEST_P(PhoneScreenSizes, TheMapsGridAndTheCompanionsRowStandInTheMiddle) {
  backend.screen.size = GetParam().size;
  PlayerData& record = GameControl::control->playerData;
  record.currentLevel = 10;
  for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}) {
    record.visitedLevels[LevelID("world00", level)];
  }
  Enter(SceneNames::kLevel);
  auto& ui = *engine.FindFirst<PlayerInterface>();
  const auto middle = [](Rect r) { return Vec2{r.x + r.w / 2, r.y + r.h / 2}; };
  const auto rectOf = [](const Object& o) {
    return o.GetComponent<platform::RectTransform>()->ScreenRect();
  };

  ui.ButtonMap();
  engine.Draw();
  const Object& lines = *ui.MapLines();
  ASSERT_GT(lines.childCount(), 3u);
  const Rect grid = rectOf(lines), view = rectOf(*ui.MapContent()->parent());
  EXPECT_NEAR(middle(grid).x, middle(view).x, 1.0f);
  EXPECT_NEAR(middle(grid).y, middle(view).y, 1.0f);
  // The world's few rows fill the window, upright too, rather than its top alone.
  EXPECT_GE(grid.h, view.h / 2) << "a grid " << grid.h << " px tall in a view of " << view.h;
  ui.ButtonMapClose();

  ui.ButtonInventory();
  engine.Draw();
  float left = 1e9f, right = -1e9f;
  int shown = 0;
  for (int k = 1; k <= 8; ++k) {
    const Object* slot = ui.CharactersList()->FindChild("Slot" + std::to_string(k));
    if (!slot || !slot->activeSelf()) continue;
    ++shown;
    const Rect r = rectOf(*slot);
    left = std::min(left, r.x);
    right = std::max(right, r.x + r.w);
  }
  ASSERT_GT(shown, 1);
  EXPECT_NEAR((left + right) / 2, middle(rectOf(*ui.inventory)).x, 1.0f);
}

TEST_P(PhoneScreenSizes, TurningTheScreenKeepsTheSizes) {
  // The same run turned to the other orientation halfway: live resizing re-places everything.
  const Vec2 size = GetParam().size;
  backend.screen.size = size;
  Enter(SceneNames::kLevel);
  Seconds(0.2f);
  backend.screen.size = {size.y, size.x};
  Seconds(0.2f);
  EXPECT_GE(CellPixels(), 40.0f);
  ExpectReadableAndTouchable("level, turned");
}

TEST_P(PhoneScreenSizes, EveryTextFitsItsBoxInBothLanguages) {
  backend.screen.size = GetParam().size;
  for (const char* language : {"en", "fr"}) {
    const std::string in = std::string(" in ") + language;
    GameControl::control->settings.language = language;
    GameControl::control->ApplyLanguage();
    Enter(SceneNames::kMainMenu);
    ExpectTextsFit("main menu" + in);
    Enter(SceneNames::kLevel);
    ExpectTextsFit("level" + in);
    platform::Ui::FindButton(engine.SceneRoot(), "Pause")->Press();
    ExpectTextsFit("pause menu" + in);
    platform::Ui::FindButton(engine.SceneRoot(), "Resume")->Press();
    DialogHelper::ShowDialog({}, TextKeys::kGameTitle, TextKeys::kTooBigForThisDoor, nullptr);
    engine.FindFirst<DialogHelper>()->Close();  // the whole text at once
    ExpectTextsFit("dialog" + in);
    engine.FindFirst<DialogHelper>()->Close();
    for (const char* window : {"Inventory", "Quests", "Map"}) {
      Enter(SceneNames::kLevel);
      platform::Ui::FindButton(engine.SceneRoot(), window)->Press();
      ExpectTextsFit(window + in);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PhoneScreenSizes,
                         ::testing::Values(Screen{"PhoneUpright", {390, 844}},
                                           Screen{"PhoneSideways", {844, 390}},
                                           Screen{"Laptop", {1280, 720}},
                                           Screen{"LargePhoneSideways", {2400, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A phone's browser gives the page 390x844 points of 1, 2 or 3 pixels each: a cell is 40 points
// wide whatever the ratio, and a tap on its middle, in the screen's pixels, lands on it.
TEST_F(PhoneScreenTest, ACellIsFortyPointsAndATapReachesItAtEveryPixelRatio) {
  for (const float ratio : {1.0f, 2.0f, 3.0f}) {
    SCOPED_TRACE(ratio);
    backend.window = Vec2{390, 844};
    backend.screen.size = {390 * ratio, 844 * ratio};
    GameControl::control->playerData = PlayerData{};
    Enter(SceneNames::kLevel);
    Seconds(2.0f);  // the view settles on the hero
    EXPECT_FLOAT_EQ(CellPixels(), 40.0f * ratio);
    const platform::Grid& grid = *engine.FindFirst<platform::Grid>();
    const auto playerCell = [&] {
      return grid.WorldToCell(GameControl::control->playerReference->WorldPosition());
    };
    for (const auto& [dx, dy] : {std::pair{-2, 0}, std::pair{0, -2}}) {
      const platform::Cell from = playerCell(), to{from.x + dx, from.y + dy, 0};
      const platform::Vec3 middle = engine.mainCamera()->WorldToScreen(grid.GetCellCenterWorld(to));
      TapScreen({middle.x, middle.y});
      Seconds(1.5f);
      EXPECT_EQ(playerCell(), to) << "from " << from.x << ", " << from.y;
    }
  }
}

// Level 1 does not fit a phone held upright at 40 px a cell: the camera follows the hero.
class UprightPhoneTest : public PhoneScreenTest {
 protected:
  void SetUp() override {
    PhoneScreenTest::SetUp();
    backend.screen.size = {390, 844};
    Enter(SceneNames::kLevel);
    Seconds(2.0f);  // the view settles on the hero
  }
  Object& player() { return *GameControl::control->playerReference; }
  platform::Cell PlayerCell() {
    return engine.FindFirst<platform::Grid>()->WorldToCell(player().WorldPosition());
  }
  // The middle of the hero's picture as it was drawn in the last frame.
  Vec2 DrawnHero() {
    engine.Draw();
    for (const auto& d : backend.screen.sprites) {
      if (d.sprite.rfind("Player_", 0) == 0) {
        return {d.destination.x + d.destination.w / 2, d.destination.y + d.destination.h / 2};
      }
    }
    ADD_FAILURE() << "the hero was not drawn";
    return {};
  }
  // The view lies inside the level's frame (the ground and its margin).
  void ExpectViewInsideTheLevel() {
    const platform::Camera& camera = *engine.mainCamera();
    const Vec2 view = camera.ViewSize();
    const platform::Vec3 topLeft = camera.ScreenToWorld({0, 0, 0});
    const platform::Vec3 bottomRight = camera.ScreenToWorld({view.x, view.y, 0});
    const Rect frame = *camera.fitWorldRect;
    EXPECT_GE(topLeft.x, frame.x - 0.01f);
    EXPECT_LE(bottomRight.x, frame.x + frame.w + 0.01f);
  }
};

TEST_F(UprightPhoneTest, TheCameraFollowsTheHeroInsideTheLevel) {
  const platform::Camera& camera = *engine.mainCamera();
  ASSERT_TRUE(camera.zoomedIn());
  EXPECT_EQ(CellPixels(), 40.0f);
  ExpectViewInsideTheLevel();
  // Walking to the far side of the level, the view goes with the hero and stops at the edge.
  const float startX = camera.object().WorldPosition().x;
  TapScreen({DrawnHero().x, DrawnHero().y + 2 * CellPixels()});  // below the pond
  Seconds(1.0f);
  for (int i = 0; i < 6; ++i) {
    TapScreen({DrawnHero().x + 3 * CellPixels(), DrawnHero().y});
    Seconds(1.5f);
  }
  EXPECT_GT(camera.object().WorldPosition().x, startX);
  ExpectViewInsideTheLevel();
  const Vec2 hero = DrawnHero();
  EXPECT_TRUE(hero.x > 0 && hero.x < camera.ViewSize().x && hero.y > 0 &&
              hero.y < camera.ViewSize().y)
      << hero.x << ", " << hero.y;
}

TEST_F(UprightPhoneTest, ATapLandsOnTheCellDrawnUnderIt) {
  // Cells beside the hero, measured on the drawn picture, wherever the camera has gone; none
  // within a cell of the chest above the hero, which a tap would pick.
  const struct { int dx, dy; } steps[] = {{0, -2}, {2, 0}, {0, 1}, {-1, 0}};
  for (const auto& step : steps) {
    const platform::Cell from = PlayerCell();
    const Vec2 hero = DrawnHero();
    TapScreen({hero.x + static_cast<float>(step.dx) * CellPixels(),
               hero.y + static_cast<float>(-step.dy) * CellPixels()});
    Seconds(1.5f);
    EXPECT_EQ(PlayerCell(), (platform::Cell{from.x + step.dx, from.y + step.dy, 0}))
        << "from " << from.x << ", " << from.y;
  }
}

TEST_F(UprightPhoneTest, ATapOnThePanelAtTheBottomDoesNotMoveTheHero) {
  const platform::Cell from = PlayerCell();
  TapScreen({100, 844 - 20});
  Seconds(1.0f);
  EXPECT_EQ(PlayerCell(), from);
}

}  // namespace
}  // namespace quillmoor
