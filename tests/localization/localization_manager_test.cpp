/*
 * Checks the table that turns a key into the text of the loaded language, from reading a language
 * file to showing the text on a label. Most tests share a fixture that points the assets folder at
 * a scratch folder, adds a manager to an engine of its own, and writes a document there for the
 * manager to load. They then judge the load by three things: the ready flag, the text or "NF : "
 * plus the key that a lookup gives, and the exact log lines. The label tests need the table loaded
 * before the label wakes, and the last test runs the real start-up scene on the shipped files.
 */
#include "localization/localization_manager.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/engine.hpp"
#include "engine/ui.hpp"
#include "localization/localization_data.hpp"
#include "localization/localized_text.hpp"
#include "platform/device.hpp"
#include "scenes/scene_chain.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using platform::Files;
using platform::Log;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Holds three items in two groups, one with an empty text, and a "comment" field that the loader
// must pass over.
const char* const kTwoGroups = R"({"groups": [
  {"keyGroup": "menu", "items": [{"key": "_play", "value": "Play"},
                                 {"key": "_empty", "value": ""}]},
  {"keyGroup": "dialogs", "comment": "ignored", "items": [{"key": "_level", "value": "Level"}]}
]})";

// A table of its own over a scratch assets folder.
class LocalizationTest : public ::testing::Test {
 protected:
  // The log is cleared last, so that the tests count just the lines of their own loads.
  void SetUp() override {
    // The assets folder is shared by the whole process, so the earlier path is kept for TearDown.
    previousAssets_ = Files::AssetsFolder();
    Files::SetAssetsFolder(folder_.string());
    table = &engine.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
    Log::Clear();
  }
  void TearDown() override { Files::SetAssetsFolder(previousAssets_); }
  // An ASSERT in a helper leaves the helper alone: if the write fails, nothing is loaded, but the
  // calling test runs on.
  void Load(const std::string& content) {
    ASSERT_TRUE(Files::WriteAllText(Files::AssetPath("localization_xx.json"), content));
    table->LoadLocalizedText("localization_xx.json");
  }

  platform::Engine engine;
  // Points at the component inside the engine's object and owns nothing. Once that object is
  // destroyed and a frame has run, it must not be used.
  LocalizationManager* table = nullptr;

 private:
  std::string previousAssets_;
  testing::ScratchFolder folder_{"texts"};
};

TEST_F(LocalizationTest, TwoGroupsMakeOneFlatTable) {
  Load(kTwoGroups);
  EXPECT_TRUE(table->GetIsReady());
  EXPECT_THAT(Log::Lines(), ElementsAre("Data loaded, dictionary contains: 3 entries"));
  const struct {
    const char* key;
    const char* text;
  } cases[] = {
      {"_play", "Play"},
      {"_level", "Level"},
      {"_empty", ""},             // an empty text is a text
      {"menu", "NF : menu"},      // a group's name is no key
      {"_Level", "NF : _Level"},  // keys compare exactly
      {"", "NF : "},
  };
  for (const auto& c : cases) EXPECT_EQ(table->GetLocalizedValue(c.key), c.text) << c.key;
}

TEST_F(LocalizationTest, BeforeAnyLoadEveryKeyIsMissing) {
  EXPECT_FALSE(table->GetIsReady());
  // Before a load there is no table at all, which differs from the empty table that a missing file
  // leaves.
  EXPECT_FALSE(table->localizedText.has_value());
  EXPECT_EQ(table->GetLocalizedValue("_level"), "NF : _level");
}

TEST_F(LocalizationTest, AMissingOrEmptyFileLeavesAnEmptyTableThatIsReady) {
  for (bool written : {false, true}) {
    SCOPED_TRACE(written ? "empty file" : "no file");
    Log::Clear();
    if (written) {
      Load("");
    } else {
      table->LoadLocalizedText("localization_zz.json");
    }
    // Ready means that loading is over, not that texts were found, so code waiting for the flag
    // still goes on without a file.
    EXPECT_TRUE(table->GetIsReady());
    EXPECT_EQ(table->GetLocalizedValue("_level"), "NF : _level");
    ASSERT_EQ(Log::Count(), 2u);
    EXPECT_EQ(Log::Lines()[0], "Cannot find file!");
    EXPECT_THAT(Log::Lines()[1], HasSubstr(written ? "localization_xx.json" : "localization_zz"));
  }
}

// A language file that is no regular file, or one over the cap, is refused unread, as a missing
// one: the texts show as their keys, and the log says why.
TEST_F(LocalizationTest, ALanguageFileThatIsNoRegularFileOrTooLargeShowsTheKeys) {
  // The plants below put something other than a plain, small file at this path.
  const fs::path path = Files::AssetPath("localization_xx.json");
  const struct {
    const char* what;
    std::function<void()> plant;
    const char* fault;
  } cases[] = {
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }, "not a regular file"},
      {"a file over the cap",
       [&] {
         std::ofstream(path) << kTwoGroups;
         // Grows the file to one byte over the cap. It still begins with a good document, so the
         // missing "_play" shows that no part of it was used.
         fs::resize_file(path, LocalizationData::kMaxFileBytes + 1);
       },
       "larger than 16 MiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the former case's file, since neither a pipe nor a link can be made at a taken path.
    // For the link this removes the link itself, not /dev/zero.
    fs::remove(path);
    c.plant();
    Log::Clear();
    table->LoadLocalizedText("localization_xx.json");
    EXPECT_EQ(table->GetLocalizedValue("_play"), "NF : _play");
    EXPECT_THAT(Log::Lines(), ElementsAre("Cannot find file!", "Language file " + path.string() +
                                                                   " is unreadable (" + c.fault +
                                                                   "): texts show as their keys"));
  }
}

TEST_F(LocalizationTest, AKeyTwiceStopsTheLoadThereKeepingWhatCameBefore) {
  const struct {
    const char* where;
    const char* document;
  } cases[] = {
      {"in another group", R"({"groups": [
        {"keyGroup": "a", "items": [{"key": "_one", "value": "first"}, {"key": "_two", "value": "2"}]},
        {"keyGroup": "b", "items": [{"key": "_one", "value": "second"}, {"key": "_three", "value": "3"}]}]})"},
      {"in the same group", R"({"groups": [{"keyGroup": "a", "items": [
        {"key": "_one", "value": "first"}, {"key": "_two", "value": "2"},
        {"key": "_one", "value": "second"}, {"key": "_three", "value": "3"}]}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    Log::Clear();
    Load(c.document);
    // The ready flag stays false although the table is partly filled. In the first case "_one" and
    // "_two" are stored, the second "_one" ends the load, and "_three" is never reached.
    EXPECT_FALSE(table->GetIsReady());
    EXPECT_EQ(table->GetLocalizedValue("_one"), "first");
    EXPECT_EQ(table->GetLocalizedValue("_two"), "2");
    EXPECT_EQ(table->GetLocalizedValue("_three"), "NF : _three");
    ASSERT_EQ(Log::Count(), 1u);
    EXPECT_THAT(Log::Lines()[0], HasSubstr("localization_xx.json"));
    EXPECT_THAT(Log::Lines()[0], HasSubstr("\"_one\" comes a second time"));
  }
}

TEST_F(LocalizationTest, ABrokenDocumentLeavesTheTableEmptyAndNotReady) {
  const struct {
    const char* document;
    const char* says;
  } cases[] = {
      {"not json at all", "broken JSON"},
      {R"({"groups": [{"items": [{"key": "_a", "value": "A"}]})", "broken JSON"},
      {"[1, 2]", "not a JSON object"},
      {R"({"groups": 3})", "groups is not a list"},
      {R"({"groups": [5]})", "groups[0] is not an object"},
      {R"({"groups": [{"items": {"key": "_a"}}]})", "groups[0].items is not a list"},
      {R"({"groups": [{"items": [{"key": "_a", "value": "A"}, {"key": 7}]}]})",
       "groups[0].items[1].key is not a text"},
      {R"({"groups": [{"items": [{"key": "_a", "value": null}]}]})",
       "groups[0].items[0].value is not a text"},
      {R"({"groups": [{"keyGroup": [[[[[[[[[[[]]]]]]]]]]]}]})", "nested deeper"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    Log::Clear();
    // Gives each case the same start, so a true flag afterwards could come from this load alone.
    table->isReady = false;
    Load(c.document);
    EXPECT_FALSE(table->GetIsReady());
    // One document has a good "_a" before its faulty second item, and even that text is not kept.
    // A repeated key, in contrast, keeps what came before it.
    EXPECT_EQ(table->GetLocalizedValue("_a"), "NF : _a");
    ASSERT_EQ(Log::Count(), 1u);
    EXPECT_THAT(Log::Lines()[0], HasSubstr("localization_xx.json"));
    EXPECT_THAT(Log::Lines()[0], HasSubstr(c.says));
  }
}

TEST_F(LocalizationTest, MissingJsonKeysKeepTheirDefaults) {
  Load(R"({"groups": [{"keyGroup": "no items"}, {"items": [{"key": "_a"}]}]})");
  EXPECT_TRUE(table->GetIsReady());
  // An item without "value" counts as a key with an empty text, so the lookup gives "" and not "NF
  // : _a". The group without "items" simply adds nothing.
  EXPECT_EQ(table->GetLocalizedValue("_a"), "");
  Load("{}");
  EXPECT_TRUE(table->GetIsReady());
  EXPECT_THAT(Log::Lines().back(), "Data loaded, dictionary contains: 0 entries");
}

TEST_F(LocalizationTest, ASecondLoadReplacesTheWholeTable) {
  Load(kTwoGroups);
  Load(R"({"groups": [{"items": [{"key": "_play", "value": "Jouer"}]}]})");
  EXPECT_EQ(table->GetLocalizedValue("_play"), "Jouer");
  // "_level" was in the first document alone, so the second load does not merge into the old
  // table.
  EXPECT_EQ(table->GetLocalizedValue("_level"), "NF : _level");
}

TEST_F(LocalizationTest, ALaterManagerDestroysItselfAndTheFirstTableStays) {
  Load(kTwoGroups);
  auto& later = engine.CreateObject("Later").AddComponent<LocalizationManager>();
  // The object is already marked for destruction when AddComponent returns, without a frame in
  // between.
  EXPECT_TRUE(later.object().destroying());
  EXPECT_EQ(LocalizationManager::instance.get(), table);
  // The static Text() looks the key up in the first manager, whose table the later one has not
  // touched.
  EXPECT_EQ(LocalizationManager::Text("_play"), "Play");
}

TEST_F(LocalizationTest, GetGroupFindsTheFirstOfItsNameOrAppendsANewOne) {
  LocalizationData data;
  data.groups.emplace_back("menu");
  data.groups.emplace_back("menu");
  data.groups[0].items.emplace_back("_play", "Play");
  // Both groups are called "menu" but just the first has an item, so a count of 1 shows which was
  // found.
  EXPECT_EQ(data.GetGroup("menu").items.size(), 1u);
  LocalizationGroup& added = data.GetGroup("dialogs");
  EXPECT_EQ(added.keyGroup, "dialogs");
  EXPECT_TRUE(added.items.empty());
  EXPECT_EQ(data.groups.size(), 3u);
}

// --- Labels ------------------------------------------------------------------------------------

platform::Label& LabelWithKey(platform::Object& under, const std::string& key) {
  // The label has to be there before LocalizedText, which looks for it on waking. Under an active
  // parent that happens within AddComponent, so the text is already set on return.
  platform::Object& o = under.AddChild("Caption");
  auto& label = o.AddComponent<platform::Label>();
  o.AddComponent<LocalizedText>(key);
  return label;
}

TEST_F(LocalizationTest, ALabelShowsItsKeysTextOnceWhenItWakes) {
  Load(kTwoGroups);
  auto& root = engine.CreateObject("Canvas");
  EXPECT_EQ(LabelWithKey(root, "_play").text, "Play");
  EXPECT_EQ(LabelWithKey(root, "_nowhere").text, "NF : _nowhere");
  // A label in a hidden panel takes its text when the panel is first shown.
  auto& hidden = root.AddChild("Panel");
  // Hidden before the label is added, or the label would wake at once and the empty text below
  // could not be seen.
  hidden.SetActive(false);
  auto& later = LabelWithKey(hidden, "_level");
  EXPECT_EQ(later.text, "");
  hidden.SetActive(true);
  EXPECT_EQ(later.text, "Level");
  // It does not follow later loads.
  Load(R"({"groups": [{"items": [{"key": "_level", "value": "Niveau"}]}]})");
  // The label took a copy of the text when it woke, so it keeps "Level" while the table now says
  // "Niveau".
  EXPECT_EQ(later.text, "Level");
}

TEST_F(LocalizationTest, ALabelWithNoTableOrNoTextComponentSaysSo) {
  table->object().Destroy();
  // The destruction is finished by the time this frame ends, and the manager's instance is then
  // empty.
  engine.Frame(16'667);
  ASSERT_FALSE(LocalizationManager::instance);
  auto& root = engine.CreateObject("Canvas");
  EXPECT_EQ(LabelWithKey(root, "_play").text, "NF : _play");
  root.AddChild("Bare").AddComponent<LocalizedText>("_play");
  // The one line comes from the "Bare" object. The label above, without a table, shows its key and
  // logs nothing.
  EXPECT_THAT(Log::Lines(), ElementsAre(HasSubstr("has no label")));
}

// --- The shipped files through the start-up --------------------------------------------------

TEST(ShippedLanguageTest, TheStartUpLoadsTheFileOfTheDeviceLanguage) {
  // "fr_CA" shows that a region after the language does not matter, and "de" that a language other
  // than these two gets English.
  const struct {
    const char* code;
    const char* play;
  } cases[] = {{"fr", "Jouer"}, {"fr_CA", "Jouer"}, {"en", "Play"}, {"de", "Play"}};
  for (const auto& c : cases) {
    // A new engine for each code: if the former manager were still alive, the new one would
    // destroy itself and the old language would stay.
    platform::Engine engine;
    RegisterGameScenes(engine);
    // Set before the scene is loaded, because the start-up chooses its file during that load.
    platform::Device::OverrideLanguageCode(c.code);
    Log::Clear();
    engine.LoadSceneNow(SceneNames::kStartup2);
    ASSERT_TRUE(LocalizationManager::instance) << c.code;
    EXPECT_TRUE(LocalizationManager::instance->GetIsReady()) << c.code;
    EXPECT_EQ(LocalizationManager::Text("_menu_play"), c.play) << c.code;
    EXPECT_THAT(Log::Lines(), ::testing::Contains(HasSubstr("Data loaded"))) << c.code;
  }
  platform::Device::OverrideLanguageCode("");
}

}  // namespace
}  // namespace quillmoor
