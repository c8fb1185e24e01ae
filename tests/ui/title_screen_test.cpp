// The title screen behind the main menu: the scene drawn for the screen's orientation, covering
// it at a whole scale; the lettered name; the buttons drawn as plates that sink while held.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "scenes/scene_chain.hpp"
#include "support/recording_backend.hpp"
#include "support/scratch_folder.hpp"
#include "ui/main_menu_script.hpp"

namespace quillmoor {
namespace {

using platform::Object;
using platform::Rect;
using platform::Vec2;
using Drawn = testing::RecordingRenderer::Drawn;

// Drives a whole engine against a backend that records what is drawn, so the tests can measure the
// menu as rectangles on the screen. SetUp loads the start-up scene before EnterMenu loads the menu
// at a given size. Drawing then draws once and hands back the sprites, which Named and PlatesIn
// narrow down by name and by place.
class TitleScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameScenes(engine);
    engine.LoadSceneNow(SceneNames::kStartup2);  // the texts and the record
  }
  // The size is set before the scene loads, and one fixed step runs before anything is drawn or
  // touched.
  void EnterMenu(Vec2 screen) {
    backend.screen.size = screen;
    engine.LoadSceneNow(SceneNames::kMainMenu);
    engine.Frame(platform::GameClock::kFixedStepMicros);
  }
  // Returns a copy, so a list stays usable after a later draw. Tests that draw several times count
  // exact numbers of sprites, which relies on the recording holding the latest draw only.
  std::vector<Drawn> Drawing() {
    engine.Draw();
    return backend.screen.sprites;
  }
  // The drawn sprites whose names start with `prefix`.
  static std::vector<Drawn> Named(const std::vector<Drawn>& drawn, const std::string& prefix) {
    std::vector<Drawn> found;
    for (const Drawn& d : drawn) {
      // Searching backwards from position 0 can match only at the very start, so "title_scene"
      // finds both the tall and the wide picture.
      if (d.sprite.rfind(prefix, 0) == 0) found.push_back(d);
    }
    return found;
  }
  Rect RectOf(const char* name) {
    return platform::Ui::FindButton(engine.SceneRoot(), name)
        ->object()
        .GetComponent<platform::RectTransform>()
        ->ScreenRect();
  }
  // The plate parts drawn inside a button's rectangle.
  static std::vector<std::string> PlatesIn(const std::vector<Drawn>& drawn, Rect button) {
    std::vector<std::string> plates;
    for (const Drawn& d : Named(drawn, "menu_button")) {
      // A part belongs to the button that holds its middle, so one that reaches slightly over the
      // edge still counts, and once only.
      const Vec2 middle{d.destination.x + d.destination.w / 2,
                        d.destination.y + d.destination.h / 2};
      if (button.Contains(middle)) plates.push_back(d.sprite);
    }
    return plates;
  }

  testing::RecordingBackend backend;
  // The engine keeps company with the backend it is given by pointer, so the backend is declared
  // first: it is built before the engine and destroyed after it.
  platform::Engine engine{&backend};
};

struct Screen {
  const char* name;
  Vec2 size;
  const char* scene;  // the picture for its orientation
  int width, height;  // its size in picture pixels
};
// GoogleTest finds this by argument-dependent lookup and prints the name in messages instead of
// the struct's bytes.
void PrintTo(const Screen& screen, std::ostream* out) {
  *out << screen.name;
}

// Adds the parameter through the interface class, because TitleScreenTest already derives from
// Test and TestWithParam would bring in a second Test base.
class TitleScreenSizes : public TitleScreenTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(TitleScreenSizes, TheSceneCoversTheScreenInShapeAtAWholeScale) {
  const Screen& s = GetParam();
  EnterMenu(s.size);
  const std::vector<Drawn> scenes = Named(Drawing(), "title_scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].sprite, s.scene);
  const Rect r = scenes[0].destination;
  // Covering means starting at or before the top left corner and ending at or past the bottom
  // right. On 390 by 844 the 144 by 256 picture needs a scale of at least 4: at 3 it would be 432
  // by 768, too short.
  EXPECT_LE(r.x, 0.0f);
  EXPECT_LE(r.y, 0.0f);
  EXPECT_GE(r.x + r.w, s.size.x);
  EXPECT_GE(r.y + r.h, s.size.y);
  // One whole number of screen pixels per picture pixel, the same both ways.
  const float scale = r.w / static_cast<float>(s.width);
  EXPECT_EQ(scale, std::round(scale));
  EXPECT_EQ(r.h, scale * static_cast<float>(s.height));
  // Cut evenly at both sides, to the pixel.
  EXPECT_LE(std::abs(-r.x - (r.x + r.w - s.size.x)), 1.0f);
  // Compares what is cut off at the top with what is cut off at the bottom. One pixel of
  // difference is allowed because an odd excess cannot be halved: 5 splits into 2 and 3.
  EXPECT_LE(std::abs(-r.y - (r.y + r.h - s.size.y)), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TitleScreenSizes,
    ::testing::Values(Screen{"PhoneUpright", {390, 844}, "title_scene_tall", 144, 256},
                      Screen{"PhoneSideways", {844, 390}, "title_scene_wide", 288, 162},
                      Screen{"Laptop", {1280, 720}, "title_scene_wide", 288, 162},
                      Screen{"LargePhoneSideways", {2400, 1080}, "title_scene_wide", 288, 162}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitleScreenTest, TurningTheScreenShowsTheSceneDrawnForTheOtherOrientation) {
  EnterMenu({1280, 720});
  // The size changes with no reload and no frame in between, so the draw alone must bring up the
  // other picture.
  backend.screen.size = {720, 1280};
  const std::vector<Drawn> scenes = Named(Drawing(), "title_scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].sprite, "title_scene_tall");
}

TEST_F(TitleScreenTest, TheNameIsLetteredAndStaysAmongTheTexts) {
  EnterMenu({1280, 720});
  const std::vector<Drawn> name = Named(Drawing(), "title_name");
  ASSERT_EQ(name.size(), 1u);
  // The name must not be drawn as text as well as lettered, yet the label has to stay among the
  // visible texts.
  for (const auto& text : backend.screen.texts) EXPECT_NE(text.text, "Quillmoor");
  const auto texts = platform::Ui::VisibleTexts(engine.SceneRoot());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Quillmoor"), texts.end());
  // Inside the title's place, at a whole scale.
  const Object& title = *engine.SceneRoot().FindChild("MainMenuCanvas")->FindChild("Title");
  const Rect place = title.GetComponent<platform::RectTransform>()->ScreenRect();
  const Rect r = name[0].destination;
  EXPECT_TRUE(r.x >= place.x && r.y >= place.y && r.x + r.w <= place.x + place.w &&
              r.y + r.h <= place.y + place.h);
  const auto picture = platform::Resources::LoadSprite("Interface/title_name");
  const float scale = r.w / static_cast<float>(picture.rect.w);
  EXPECT_GE(scale, 2.0f);
  EXPECT_EQ(scale, std::round(scale));
}

TEST_F(TitleScreenTest, TheButtonsArePlatesThatSinkWhileAFingerHoldsThem) {
  EnterMenu({844, 390});
  std::vector<Drawn> drawn = Drawing();
  for (const char* name : {"Play", "Reset", "Music", "Effects", "SignIn", "Leaderboards"}) {
    // Comparing whole vectors checks the count and the state together: exactly nine parts, each
    // from the raised picture.
    EXPECT_EQ(PlatesIn(drawn, RectOf(name)), std::vector<std::string>(9, "menu_button_0")) << name;
  }
  // Held down, Play sinks; the finger slides off and lifts: Play rises again, nothing starts.
  const Rect play = RectOf("Play");
  const Vec2 middle{play.x + play.w / 2, play.y + play.h / 2};
  engine.input().PushTouchDown(1, middle);
  // The touch is only queued until a frame runs, so the frame must come before the draw.
  engine.Frame(platform::GameClock::kFixedStepMicros);
  drawn = Drawing();
  EXPECT_EQ(PlatesIn(drawn, play), std::vector<std::string>(9, "menu_button_1"));
  EXPECT_EQ(PlatesIn(drawn, RectOf("Reset")), std::vector<std::string>(9, "menu_button_0"));
  // The same finger number as the press, lifted near the screen's corner. The plates are looked
  // for in the rectangle measured before the press.
  engine.input().PushTouchUp(1, {2, 2});
  engine.Frame(platform::GameClock::kFixedStepMicros);
  EXPECT_EQ(PlatesIn(Drawing(), play), std::vector<std::string>(9, "menu_button_0"));
  EXPECT_EQ(engine.ActiveSceneName(), SceneNames::kMainMenu);
}

// With the pictures missing the menu keeps its plain look and still works.
TEST(TitleScreenWithoutPictures, TheMenuFallsBackToItsColoursAndItsTextTitle) {
  const testing::ScratchFolder assets("no-pictures");
  // The assets folder and the sprite cache are shared by the whole process, so the old folder is
  // kept to be put back for later tests.
  const std::string previous = platform::Files::AssetsFolder();
  platform::Files::SetAssetsFolder(assets.path().string());
  // Without this, pictures loaded by an earlier test could still be served from the cache. It is
  // cleared again at the end so nothing from the empty folder carries over.
  platform::Resources::ClearCache();
  // Emptied so that the lines checked below come from this menu alone.
  platform::Log::Clear();
  {
    testing::RecordingBackend backend;
    platform::Engine engine{&backend};
    // Builds the menu straight into the scene root, with no scenes registered and no start-up
    // scene loaded.
    BuildMainMenuLayout(engine.SceneRoot());
    engine.Frame(platform::GameClock::kFixedStepMicros);
    engine.Draw();
    EXPECT_TRUE(backend.screen.sprites.empty());
    const Object& title =
        *engine.SceneRoot().FindChild("MainMenuCanvas")->FindChild("Title")->child(0);
    // An alpha above zero means the text title can be seen, standing in for the lettered picture.
    EXPECT_GT(title.GetComponent<platform::Label>()->color.a, 0.0f);
    EXPECT_FALSE(platform::Log::Lines().empty());  // the missing pictures are named
    platform::Ui::FindButton(engine.SceneRoot(), "Reset")->Press();
    // The confirm button appearing shows that Reset still reacts without its plates.
    EXPECT_NE(platform::Ui::FindButton(engine.SceneRoot(), "Confirm"), nullptr);
  }
  platform::Files::SetAssetsFolder(previous);
  platform::Resources::ClearCache();
}

}  // namespace
}  // namespace quillmoor
