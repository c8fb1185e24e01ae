/*
 * Drives the dialog box from the outside: a box is built on a canvas, opened through the static
 * DialogHelper::ShowDialog, stepped in 10 ms frames, and its labels, face and continue mark are
 * read back. The first fixture works on scratch assets with a small language file, so the typed
 * text can be foreseen unit by unit. The last fixture uses the shipped English texts and opens the
 * box through the player record. Texts have to be loaded and the box built before a phrase is
 * shown; without a box a request is only recorded and logged. Assets folder and language code are
 * set through static calls, so TearDown resets them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/engine.hpp"
#include "engine/image.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "localization/localization_manager.hpp"
#include "platform/device.hpp"
#include "scenes/scene_chain.hpp"
#include "support/scratch_folder.hpp"
#include "ui/dialog_helper.hpp"
#include "ui/type_writer.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using platform::Files;
using Timeline = std::vector<std::pair<int, std::string>>;  // milliseconds, label text

const char* const kTexts = R"({"groups": [{"keyGroup": "test", "items": [
  {"key": "_grandma", "value": "Grandma"},
  {"key": "_hello", "value": "Hello"},
  {"key": "_heading", "value": "Found!\n"},
  {"key": "_smile", "value": "a\ud83d\ude00b"},
  {"key": "_next", "value": "Again"}
]}]})";

// Counts the times the box calls it back, and may speak again then.
class FakeSpeaker : public platform::ComponentOf<FakeSpeaker>, public ISpeaker {
 public:
  void StartDialog() override {}
  // The count goes up before the check, so only the first call can open the box again; the second
  // finds continued at 2 and leaves it closed. ShowDialog then runs inside the box's own closing
  // tap, which must not hide the new phrase afterwards.
  void ContinueDialog() override {
    ++continued;
    if (continued == 1 && speakTwice) DialogHelper::ShowDialog({}, "_grandma", "_next", this);
  }
  std::vector<std::string> GetPhrases() const override { return {}; }
  std::string GetName() const override { return "_grandma"; }
  std::string GetBaseName() const override { return "Grandma_0_0"; }
  void SetName(const std::string&) override {}
  int continued = 0;
  bool speakTwice = false;
};

// A canvas with a dialog box, over scratch assets holding a language file and a player sheet.
class DialogBoxTest : public ::testing::Test {
 protected:
  // The order matters: the old folder is read before it is replaced, Characters is made before a
  // sheet is written into it, and the texts are loaded before a test asks for a phrase. Clearing
  // the cache keeps resources loaded from another assets folder from being found here.
  void SetUp() override {
    previousAssets_ = Files::AssetsFolder();
    fs::create_directories(folder_ / "Characters");
    Files::SetAssetsFolder(folder_.string());
    platform::Resources::ClearCache();
    ASSERT_TRUE(Files::WriteAllText(Files::AssetPath("localization_xx.json"), kTexts));
    engine.CreateObject("Texts").AddComponent<LocalizationManager>().LoadLocalizedText(
        "localization_xx.json");
    auto& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    box = &BuildDialogBox(canvas);
    platform::Log::Clear();
  }
  // Runs while folder_ still exists, as members are destroyed only after TearDown. The cache is
  // cleared again so that pictures from the scratch folder do not reach the next test.
  void TearDown() override {
    Files::SetAssetsFolder(previousAssets_);
    platform::Resources::ClearCache();
  }

  // These accessors go by child position and do not check for null, so they rely on the order that
  // the first test below pins down.
  platform::Object& Box() const { return box->object(); }
  platform::Label& Name() const { return *Box().child(1)->GetComponent<platform::Label>(); }
  platform::Label& Text() const { return *Box().child(2)->GetComponent<platform::Label>(); }
  TypeWriter& Writer() const { return *Box().child(2)->GetComponent<TypeWriter>(); }
  const platform::UiImage& Face() const {
    return *Box().child(0)->GetComponent<platform::UiImage>();
  }
  // FindButton gives null for a hidden box, so tapping a closed box fails the test. ASSERT_NE
  // leaves only Tap; the calling test runs on.
  void Tap() {
    auto* button = platform::Ui::FindButton(engine.SceneRoot(), "Dialog");
    ASSERT_NE(button, nullptr) << "the box is not shown";
    button->Press();
  }
  // The label's text each time it changes, over `seconds` of 10 ms frames.
  Timeline Watch(double seconds) {
    // Entry 0 is the text before the first frame. Times count from this call, not from ShowDialog,
    // so a second Watch on the same phrase starts at 0 again.
    Timeline seen{{0, Text().text}};
    for (int ms = 10; ms <= seconds * 1000; ms += 10) {
      // Frame takes microseconds: 10'000 is one 10 ms step.
      engine.Frame(10'000);
      if (Text().text != seen.back().second) seen.emplace_back(ms, Text().text);
    }
    return seen;
  }
  // Writes 8x8 frames side by side and a JSON list naming them red_0, red_1 and so on. Three
  // frames make a 24x8 picture and a buffer of 3 * 8 * 8 * 4 = 768 bytes, four to a pixel. Call it
  // after SetUp has set the folder and before the first dialog that needs the portrait.
  void WritePlayerSheet(int frames) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(frames) * 8 * 8 * 4, 200);
    ASSERT_TRUE(platform::Image::SavePng(Files::AssetPath("Characters/Player_RedRidingHood.png"),
                                         frames * 8, 8, rgba));
    std::string list = R"({"frames": [)";
    for (int i = 0; i < frames; ++i) {
      // The comma goes before every entry but the first. One side has to be a std::string, since
      // two plain literals cannot be added.
      list += (i ? "," : "") + std::string(R"({"filename": "red_)") + std::to_string(i) +
              R"(", "frame": {"x": )" + std::to_string(i * 8) + R"(, "y": 0, "w": 8, "h": 8}})";
    }
    ASSERT_TRUE(
        Files::WriteAllText(Files::AssetPath("Characters/Player_RedRidingHood.json"), list + "]}"));
  }

  platform::Engine engine;
  DialogHelper* box = nullptr;

 private:
  // Kept for TearDown, because the assets folder setting outlives the fixture.
  std::string previousAssets_;
  testing::ScratchFolder folder_{"dialog"};
};

TEST_F(DialogBoxTest, TheBoxStartsHiddenWithItsPartsInOrder) {
  EXPECT_FALSE(Box().activeSelf());
  EXPECT_EQ(Box().name(), "Dialog");
  EXPECT_EQ(Box().childCount(), 4u);  // face, name, text, continue mark
  EXPECT_EQ(platform::Ui::FindButton(engine.SceneRoot(), "Dialog"), nullptr);
}

TEST_F(DialogBoxTest, APhraseIsTypedBetweenApostrophesOneUnitATenthOfASecond) {
  DialogHelper::ShowDialog({}, "_grandma", "_hello", nullptr);
  EXPECT_TRUE(Box().activeSelf());
  EXPECT_EQ(Name().text, "Grandma");
  // Seven units at 0.1 s each: the opening apostrophe waits a full delay too, so the closing one
  // comes at 700 ms.
  EXPECT_EQ(Watch(1.0), (Timeline{{0, ""},
                                  {100, "'"},
                                  {200, "'H"},
                                  {300, "'He"},
                                  {400, "'Hel"},
                                  {500, "'Hell"},
                                  {600, "'Hello"},
                                  {700, "'Hello'"}}));
  // The flag is set even though no tap asked for completion; the writer got to the end by itself.
  EXPECT_TRUE(Writer().orderToCompleteText);
}

TEST_F(DialogBoxTest, TheContinueMarkShowsOnlyOnceTheTextIsComplete) {
  platform::Object& mark = *Box().child(DialogHelper::kContinueChild);
  DialogHelper::ShowDialog({}, "_grandma", "_hello", nullptr);
  Watch(0.5);  // "'Hello'" is seven units: 0.7 s
  EXPECT_FALSE(mark.activeSelf());
  // Together 0.8 s have now passed, beyond the 0.7 s the phrase needs.
  Watch(0.3);
  EXPECT_TRUE(mark.activeSelf());
  // A new phrase hides it until that one is typed too; a tap completing it shows it.
  DialogHelper::ShowDialog({}, "_grandma", "_next", nullptr);
  EXPECT_FALSE(mark.activeSelf());
  Watch(0.1);
  EXPECT_FALSE(mark.activeSelf());
  // Only the first apostrophe of "'Again'" is typed by now, so this tap completes the text and
  // does not close the box.
  Tap();
  Watch(0.03);
  EXPECT_TRUE(mark.activeSelf());
}

TEST_F(DialogBoxTest, TheWriterTakesItsDelayFromTheLayout) {
  // Set before ShowDialog. Seven units at 0.05 s end at 350 ms, and the timeline has eight
  // entries: the empty start and one for each unit.
  Writer().delay = 0.05f;
  DialogHelper::ShowDialog({}, "_grandma", "_hello", nullptr);
  const Timeline seen = Watch(1.0);
  EXPECT_EQ(seen.back(), (std::pair<int, std::string>{350, "'Hello'"}));
  EXPECT_EQ(seen.size(), 8u);
}

TEST_F(DialogBoxTest, AHeadingComesBeforeThePhrase) {
  // The heading stands before the opening apostrophe with nothing put between them; the line break
  // in the first case comes from the text itself. An empty key adds nothing, while an unknown one
  // shows as "NF : " and the key.
  const struct {
    const char* heading;
    const char* shown;
  } cases[] = {{"_heading", "Found!\n'Hello'"}, {"", "'Hello'"}, {"_gone", "NF : _gone'Hello'"}};
  for (const auto& c : cases) {
    DialogHelper::ShowDialog({}, "_grandma", c.heading, "_hello", nullptr);
    // The longest case has 10 + 7 = 17 units and needs 1.7 s.
    Watch(2.0);
    EXPECT_EQ(Text().text, c.shown) << c.heading;
  }
}

TEST_F(DialogBoxTest, MissingKeysShowAsTheirKeys) {
  DialogHelper::ShowDialog({}, "_nobody", "_nothing", nullptr);
  // "'NF : _nothing'" is 15 units, so it is complete after 1.5 s.
  Watch(3.0);
  EXPECT_EQ(Name().text, "NF : _nobody");
  EXPECT_EQ(Text().text, "'NF : _nothing'");
}

TEST_F(DialogBoxTest, ALetterOfTwoUnitsIsNeverShownByHalves) {
  // The timeline has no entry at 300 ms, when only half the letter is typed; it appears whole at
  // 400. The literals are split before "b" because a b straight after \x80 would be read as
  // another hex digit.
  DialogHelper::ShowDialog({}, "_grandma", "_smile", nullptr);
  // "'a" + U+1F600 + "b'" is six units: the smile's first half alone shows as nothing more.
  EXPECT_EQ(Watch(1.0), (Timeline{{0, ""},
                                  {100, "'"},
                                  {200, "'a"},
                                  {400, "'a\xF0\x9F\x98\x80"},
                                  {500,
                                   "'a\xF0\x9F\x98\x80"
                                   "b"},
                                  {600,
                                   "'a\xF0\x9F\x98\x80"
                                   "b'"}}));
}

TEST_F(DialogBoxTest, TheFirstTapCompletesTheTextAndTheSecondClosesTheBox) {
  DialogHelper::ShowDialog({}, "_grandma", "_hello", nullptr);
  // Units fall due at 100 and 200 ms, so 250 ms is safely between the second and the third.
  Watch(0.25);
  EXPECT_EQ(Text().text, "'H");
  Tap();
  EXPECT_EQ(Text().text, "'Hello'");
  EXPECT_TRUE(Box().activeSelf());
  Watch(1.0);  // typing does not start again
  EXPECT_EQ(Text().text, "'Hello'");
  Tap();
  EXPECT_FALSE(Box().activeSelf());
}

TEST_F(DialogBoxTest, ClosingCallsTheSpeakerBackWhoMaySpeakAgain) {
  auto& speaker = engine.CreateObject("Grandma").AddComponent<FakeSpeaker>();
  speaker.speakTwice = true;
  DialogHelper::ShowDialog({}, "_grandma", "_hello", &speaker);
  // Completes the phrase without a tap, so the one tap that follows already closes the box.
  Writer().FinishText();
  Tap();
  EXPECT_EQ(speaker.continued, 1);
  EXPECT_TRUE(Box().activeSelf());  // opened again with the next phrase
  // "'Again'" takes 0.7 s, so it is complete and the next tap closes instead of completing.
  Watch(1.0);
  EXPECT_EQ(Text().text, "'Again'");
  Tap();
  EXPECT_FALSE(Box().activeSelf());
  EXPECT_EQ(speaker.continued, 2);
}

TEST_F(DialogBoxTest, WithoutASpeakerClosingOnlyHides) {
  auto& speaker = engine.CreateObject("Grandma").AddComponent<FakeSpeaker>();
  DialogHelper::ShowDialog({}, "_grandma", "_hello", &speaker);
  DialogHelper::ShowDialog({}, "_grandma", "_next", nullptr);  // replaces the caller
  Writer().FinishText();
  Tap();
  EXPECT_FALSE(Box().activeSelf());
  EXPECT_EQ(speaker.continued, 0);
}

TEST_F(DialogBoxTest, ASpeakerThatIsGoneIsNotCalledBack) {
  auto& speaker = engine.CreateObject("Grandma").AddComponent<FakeSpeaker>();
  DialogHelper::ShowDialog({}, "_grandma", "_hello", &speaker);
  // The speaker goes while the box still holds it as caller. The tap must then hide the box
  // without calling into the destroyed object.
  speaker.object().Destroy();
  engine.Frame(10'000);
  Writer().FinishText();
  Tap();
  EXPECT_FALSE(Box().activeSelf());
  EXPECT_FALSE(box->caller);
}

TEST_F(DialogBoxTest, ANewPhraseReplacesTheOneBeingTyped) {
  DialogHelper::ShowDialog({}, "_grandma", "_hello", nullptr);
  Watch(0.35);
  DialogHelper::ShowDialog({}, "_grandma", "_next", nullptr);
  // "'He" was on the label when the phrase changed. "'Again'" has no H, so an H at any time, entry
  // 0 included, would be left over from the old phrase. Ending at 700 ms shows that the first
  // delay also starts afresh.
  const Timeline seen = Watch(1.0);
  EXPECT_EQ(seen.back(), (std::pair<int, std::string>{700, "'Again'"}));
  for (const auto& [ms, text] : seen) EXPECT_EQ(text.find('H'), std::string::npos) << ms;
}

TEST_F(DialogBoxTest, TheFaceIsTheGivenPictureOrThePlayersPortrait) {
  WritePlayerSheet(3);  // a short sheet: the portrait is its sprite 1
  DialogHelper::ShowDialog({}, "_grandma", "_hello", nullptr);
  EXPECT_TRUE(Face().enabled);
  EXPECT_EQ(Face().sprite.name, "red_1");
  // Sprite 2 differs from the portrait's sprite 1, so the two sources cannot be mistaken for each
  // other.
  const platform::Sprite given =
      platform::Resources::LoadAllSprites("Characters/Player_RedRidingHood")[2];
  DialogHelper::ShowDialog(given, "_grandma", "_hello", nullptr);
  EXPECT_EQ(Face().sprite.name, "red_2");
}

// No sheet is written here, so the portrait lookup comes back empty; the face is switched off and
// the dialog opens all the same.
TEST_F(DialogBoxTest, APortraitThatCannotBeFoundLeavesTheFaceEmpty) {
  DialogHelper::ShowDialog({}, "_grandma", "_hello", nullptr);
  EXPECT_FALSE(Face().enabled);
  EXPECT_TRUE(Box().activeSelf());
}

TEST(DialogWithoutABoxTest, IsRecordedAndLoggedAndShowsNothing) {
  platform::Engine engine;
  // The request list is static and is not tied to an engine, so it is emptied before and after the
  // test.
  DialogHelper::ClearRequests();
  platform::Log::Clear();
  DialogHelper::ShowDialog({}, "_grandma", "_hello", nullptr);
  ASSERT_EQ(DialogHelper::lastRequests().size(), 1u);
  EXPECT_EQ(DialogHelper::lastRequests()[0].phrase2, "_hello");
  // ElementsAre with one matcher also demands that exactly one line was logged.
  EXPECT_THAT(platform::Log::Lines(), ::testing::ElementsAre(::testing::HasSubstr("_hello")));
  // Twice the limit is added to the one request above, yet the list stays at kKeptRequests.
  for (std::size_t i = 0; i < 2 * DialogHelper::kKeptRequests; ++i) {
    DialogHelper::ShowDialog({}, "_grandma", "_hello", nullptr);
  }
  EXPECT_EQ(DialogHelper::lastRequests().size(), DialogHelper::kKeptRequests);
  DialogHelper::ClearRequests();
}

// --- The record's own dialogs, in the shipped language --------------------------------------

class RecordDialogTest : public ::testing::Test {
 protected:
  // The language is overridden before GameControl is added, since that is what loads the language
  // file. The assets folder is left alone, so the shipped texts are read.
  void SetUp() override {
    WireGame();  // the record's dialogs open the box, as in the game
    platform::Device::OverrideLanguageCode("en");  // the game control loads the English file
    engine.CreateObject("Texts").AddComponent<LocalizationManager>();
    engine.CreateObject("GameControl").AddComponent<GameControl>();
    auto& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    box = &BuildDialogBox(canvas);
  }
  void TearDown() override { platform::Device::OverrideLanguageCode(""); }
  // Completes the text at once, so these tests run no frames.
  std::string Said() {
    box->object().child(2)->GetComponent<TypeWriter>()->FinishText();
    return box->object().child(2)->GetComponent<platform::Label>()->text;
  }
  std::string Name() { return box->object().child(1)->GetComponent<platform::Label>()->text; }

  platform::Engine engine;
  DialogHelper* box = nullptr;
};

TEST_F(RecordDialogTest, UnlockingACharacterIntroducesIt) {
  GameControl::Record().AddObject("unlock_character2");
  EXPECT_TRUE(box->object().activeSelf());
  EXPECT_EQ(Name(), "Hansel the Hunter");
  EXPECT_EQ(Said(),
            "A new companion joins your journey!\n'He shoots arrows from afar. Keep an eye on his "
            "quiver.'");
}

TEST_F(RecordDialogTest, ACollectibleThatAlsoUnlocksShowsTheCollectibleLast) {
  // The code has both a collectible and an unlock part, and the box keeps the phrase shown last.
  // Its texts are missing, so the keys themselves are seen: the code with _name or _desc added.
  GameControl::Record().AddObject("collectible_unlock_character3");
  EXPECT_EQ(Name(), "NF : collectible_unlock_character3_name");
  EXPECT_EQ(Said(),
            "You found a new treasure for your collection!\n'NF : "
            "collectible_unlock_character3_desc'");
}

}  // namespace
}  // namespace quillmoor
