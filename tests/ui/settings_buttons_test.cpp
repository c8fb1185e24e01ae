// The settings buttons: a new language on every text shown, an open dialog box's included; the
// text speed in the time typing takes; the settings kept across a start.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/utf16.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "game/player_settings.hpp"
#include "localization/localization_manager.hpp"
#include "localization/text_keys.hpp"
#include "platform/device.hpp"
#include "scenes/scene_chain.hpp"
#include "support/recording_backend.hpp"
#include "support/touch_button.hpp"
#include "ui/dialog_helper.hpp"
#include "ui/main_menu_script.hpp"
#include "ui/settings_caption.hpp"
#include "ui/type_writer.hpp"

namespace quillmoor {
namespace {

using platform::Utf16;

// One run of the game, from the start-up scene to `scene`, on a recording screen.
class Game {
 public:
  explicit Game(const char* scene) {
    RegisterGameScenes(engine);
    engine.LoadSceneNow(SceneNames::kStartup2);
    engine.LoadSceneNow(scene);
    Frames(5);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
  // A press and release on the button's middle, as a finger gives them.
  void Touch(const char* name) { testing::TouchButton(engine, name); }
  std::vector<std::string> Texts() { return platform::Ui::VisibleTexts(engine.SceneRoot()); }
  DialogHelper& Box() { return *engine.FindFirst<DialogHelper>(); }
  platform::Label& Said() {
    return *Box().object().child(DialogHelper::kTextChild)->GetComponent<platform::Label>();
  }
  platform::Label& Name() {
    return *Box().object().child(DialogHelper::kNameChild)->GetComponent<platform::Label>();
  }
  TypeWriter& Writer() {
    return *Box().object().child(DialogHelper::kTextChild)->GetComponent<TypeWriter>();
  }
  PlayerSettings& Settings() { return GameControl::control->settings; }

  testing::RecordingBackend backend;
  platform::Engine engine{&backend};
};

class SettingsButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove(PlayerSettings::FilePath().c_str());
    platform::Device::OverrideLanguageCode("en");
  }
  void TearDown() override {
    platform::Device::OverrideLanguageCode("");
    platform::AudioDevice::SetPaused(false);
    std::remove(PlayerSettings::FilePath().c_str());
  }
};

std::string Said(const char* key) {
  return "'" + LocalizationManager::Text(key) + "'";
}

TEST_F(SettingsButtonsTest, ALanguageSwitchWithADialogOpenSaysItAgainInTheNewLanguage) {
  Game game(SceneNames::kLevel);
  DialogHelper::ShowDialog({}, TextKeys::kPauseTitle, TextKeys::kTooBigForThisDoor, nullptr);
  game.Frames(40);  // some letters typed, not all
  const std::string english = Said(TextKeys::kTooBigForThisDoor);
  const std::u16string typed = Utf16::FromUtf8(game.Said().text);
  ASSERT_GT(typed.size(), 2u);
  ASSERT_LT(typed.size(), Utf16::FromUtf8(english).size());
  ASSERT_EQ(Utf16::FromUtf8(english).compare(0, typed.size(), typed), 0);

  game.Touch("Pause");
  game.Touch("Language");  // "en": the same texts as the device's
  EXPECT_EQ(Utf16::FromUtf8(game.Said().text), typed);
  game.Touch("Language");  // "fr"
  EXPECT_EQ(game.Settings().language, "fr");
  const std::string french = Said(TextKeys::kTooBigForThisDoor);
  ASSERT_NE(french, english);
  // The box says the French phrase, typed as far as the English one was.
  EXPECT_EQ(game.Said().text,
            Utf16::ToUtf8(Utf16::WholePrefix(Utf16::FromUtf8(french), typed.size())));
  EXPECT_EQ(game.Name().text, LocalizationManager::Text(TextKeys::kPauseTitle));
  EXPECT_THAT(game.Texts(), ::testing::IsSupersetOf({"Reprendre", "Langue\u00a0: Français"}));

  game.Touch("Resume");
  game.Touch("Dialog");  // completes it
  EXPECT_EQ(game.Said().text, french);
}

// Every text shown after the switch is the text a game started in French shows in that place,
// also once a window the switch was made over is closed (`then`).
TEST_F(SettingsButtonsTest, EveryShownTextFollowsTheLanguageAtOnce) {
  const struct {
    const char* what;
    const char* scene;
    std::function<void(Game&)> open;
    std::function<void(Game&)> then = [](Game&) {};
  } cases[] = {
      {"the main menu", SceneNames::kMainMenu, [](Game&) {}},
      {"the level", SceneNames::kLevel, [](Game&) {}},
      {"the inventory", SceneNames::kLevel, [](Game& g) { g.Touch("Inventory"); }},
      {"the quests window", SceneNames::kLevel, [](Game& g) { g.Touch("Quests"); }},
      {"the pause menu", SceneNames::kLevel, [](Game& g) { g.Touch("Pause"); }},
      {"the inventory, once the collectibles over it close", SceneNames::kLevel,
       [](Game& g) {
         g.Touch("Inventory");
         g.Touch("Collectibles");
       },
       [](Game& g) { g.Touch("CollectiblesClose"); }},
  };
  for (const auto& c : cases) {
    std::remove(PlayerSettings::FilePath().c_str());
    std::vector<std::string> switched;
    {
      Game game(c.scene);
      c.open(game);
      const auto english = game.Texts();
      PressSetting(SettingKind::Language);
      PressSetting(SettingKind::Language);
      c.then(game);
      switched = game.Texts();
      EXPECT_NE(switched, english) << c.what;
    }
    Game french(c.scene);  // reads the settings file: French from the start
    ASSERT_EQ(french.Settings().language, "fr") << c.what;
    c.open(french);
    c.then(french);
    EXPECT_EQ(switched, french.Texts()) << c.what;
  }
}

TEST_F(SettingsButtonsTest, TheTextSpeedSetsHowLongTypingTakes) {
  Game game(SceneNames::kLevel);
  // Seconds a letter at each speed, the writer's own 0.1 s at normal.
  const struct {
    const char* speed;
    double perUnit;
  } cases[] = {{"normal", 0.1}, {"fast", 0.1 / 3}, {"instant", 0.0}, {"normal", 0.1}};
  const auto units = static_cast<double>(Utf16::FromUtf8(Said(TextKeys::kPauseTitle)).size());
  for (const auto& c : cases) {
    ASSERT_EQ(game.Settings().textSpeed, c.speed);
    const double start = game.engine.clock().seconds();
    DialogHelper::ShowDialog({}, TextKeys::kPauseTitle, TextKeys::kPauseTitle, nullptr);
    int frames = 0;
    while (!game.Writer().orderToCompleteText && frames++ < 200) game.Frames(1);
    // Within the frame (0.02 s) in which the last letter was due.
    EXPECT_NEAR(game.engine.clock().seconds() - start, units * c.perUnit, 0.02) << c.speed;
    EXPECT_EQ(game.Said().text, Said(TextKeys::kPauseTitle)) << c.speed;
    game.Touch("Dialog");  // closes it
    // The next speed, from the pause menu, as the player would.
    game.Touch("Pause");
    game.Touch("TextSpeed");
    game.Touch("Resume");
  }
  EXPECT_EQ(game.Settings().textSpeed, "fast");
}

TEST_F(SettingsButtonsTest, TheCaptionsNameTheValueAndTheFileKeepsIt) {
  Game game(SceneNames::kMainMenu);
  const auto caption = [&](const char* button) {
    return platform::Ui::FindButton(game.engine.SceneRoot(), button)
        ->object()
        .child(0)
        ->GetComponent<platform::Label>()
        ->text;
  };
  EXPECT_EQ(caption("TextSpeed"), "Text: normal");
  EXPECT_EQ(caption("Language"), "Language: device");
  EXPECT_EQ(caption("Defeat"), "Defeat: classic");
  EXPECT_EQ(caption("Vibration"), "Vibration: on");
  game.Touch("TextSpeed");
  game.Touch("TextSpeed");
  game.Touch("Language");
  game.Touch("Defeat");
  game.Touch("Vibration");
  EXPECT_EQ(caption("TextSpeed"), "Text: instant");
  EXPECT_EQ(caption("Language"), "Language: English");
  EXPECT_EQ(caption("Defeat"), "Defeat: gentle");
  EXPECT_EQ(caption("Vibration"), "Vibration: off");
  std::string problem;
  const auto text = platform::Files::ReadAllText(PlayerSettings::FilePath());
  ASSERT_TRUE(text);
  EXPECT_EQ(PlayerSettings::FromJson(*text, problem),
            (PlayerSettings{"instant", "en", "gentle", false}));
  // Round the whole circle: back where it began.
  game.Touch("TextSpeed");
  game.Touch("Language");
  game.Touch("Language");
  game.Touch("Defeat");
  game.Touch("Vibration");
  EXPECT_EQ(game.Settings(), PlayerSettings{});
  EXPECT_EQ(caption("TextSpeed"), "Text: normal");
  EXPECT_EQ(caption("Defeat"), "Defeat: classic");
  EXPECT_EQ(caption("Vibration"), "Vibration: on");
}

// The pause menu's Defeat and Vibration are the same settings: the game follows them, and the
// file keeps them.
TEST_F(SettingsButtonsTest, ThePauseMenuChangesTheDefeatAndTheVibrationToo) {
  const struct {
    const char* button;
    const char* caption;
    std::function<bool(const PlayerSettings&)> changed;
  } cases[] = {
      {"Defeat", "Defeat: gentle", [](const PlayerSettings& s) { return s.GentleDefeat(); }},
      {"Vibration", "Vibration: off", [](const PlayerSettings& s) { return !s.vibration; }},
  };
  for (const auto& c : cases) {
    std::remove(PlayerSettings::FilePath().c_str());
    Game game(SceneNames::kLevel);
    game.Touch("Pause");
    game.Touch(c.button);
    EXPECT_TRUE(c.changed(game.Settings())) << c.button;
    const auto* button = platform::Ui::FindButton(game.engine.SceneRoot(), c.button);
    ASSERT_NE(button, nullptr) << c.button;
    EXPECT_EQ(button->object().child(0)->GetComponent<platform::Label>()->text, c.caption);
    EXPECT_TRUE(c.changed(PlayerSettings::Load())) << c.button;
  }
}

TEST_F(SettingsButtonsTest, ABrokenSettingsFileStartsWithTheDefaultsAndOneLogLine) {
  ASSERT_TRUE(platform::Files::WriteAllText(PlayerSettings::FilePath(), "{\"language\": \"fr\""));
  platform::Log::Clear();
  Game game(SceneNames::kMainMenu);
  EXPECT_EQ(game.Settings(), PlayerSettings{});
  EXPECT_EQ(LocalizationManager::instance->requestedFile, "localization_en.json");
  int lines = 0;
  for (const std::string& line : platform::Log::Lines()) {
    lines += line.find(PlayerSettings::fileName.substr(1)) != std::string::npos;
  }
  EXPECT_EQ(lines, 1);
  EXPECT_THAT(game.Texts(), ::testing::Contains("Play"));
}

}  // namespace
}  // namespace quillmoor
