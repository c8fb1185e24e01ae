// The side-by-side texts of translators: the language files of a folder merged into one key with
// its English and French texts, and split back into the files.

#include "localization/localization_edit_data.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/files.hpp"
#include "base/log.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using platform::Files;
using platform::Log;
using ::testing::HasSubstr;

}  // namespace

// GoogleTest finds this printer by argument-dependent lookup in the namespace of
// LocalizationEditKey. Functions in an unnamed namespace are not found that way, so the one above
// is closed first and opened again below.
void PrintTo(const LocalizationEditKey& k, std::ostream* out) {
  *out << "{" << k.key << ", en \"" << k.en << "\", fr \"" << k.fr << "\"}";
}

namespace {

LocalizationEditKey Key(const std::string& key, const std::string& en, const std::string& fr) {
  LocalizationEditKey record(key);
  record.en = en;
  record.fr = fr;
  return record;
}

// Builds one language's data from (group, item) pairs. Pairs with the same group name land in the
// same group, and the groups stand in the order in which their names first appear.
LocalizationData File(std::initializer_list<std::pair<const char*, LocalizationItem>> items) {
  LocalizationData data;
  for (const auto& [group, item] : items) data.GetGroup(group).items.push_back(item);
  return data;
}

// A folder holding language files, written from their JSON text.
class LocalizationFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
  std::string Text(const std::string& name) const {
    return Files::ReadAllText(folder.Path(name)).value_or("<none>");
  }

  testing::ScratchFolder folder{"texts"};
};

TEST(LocalizationEditData, LanguagesMergeSideBySideKeyByKey) {
  LocalizationEditData edit;
  edit.Load({
      {"en", File({{"menu", {"_play", "Play"}},
                   {"menu", {"_quit", "Quit"}},
                   {"menu", {"_play", "Play now"}},  // a later item of the same key wins
                   {"levels", {"_gate", "Gate"}}})},
      {"fr", File({{"menu", {"_play", "Jouer"}},
                   {"menu", {"_only_fr", "Seulement"}},  // a key only in French
                   {"levels", {"_gate", "Portail"}},
                   {"people", {"_gate", "Gardien"}}})},  // the same key in another group
      {"de", File({{"german", {"_hallo", "Hallo"}}})},   // no field of its own: records only
  });
  // Languages merge in the order of their codes: "de" first.
  const std::vector<std::string> expected = {"german", "menu", "levels", "people"};
  // An ASSERT, because the indexes 0 to 3 below need four groups.
  ASSERT_EQ(edit.groups.size(), expected.size());
  // "_play" keeps the place of its first item but takes the text of its last one, "Play now".
  // French then fills in "Jouer" beside it, and "_only_fr", unknown to English, is appended with
  // an empty English text.
  EXPECT_EQ(edit.groups[1].keys,
            (std::vector{Key("_play", "Play now", "Jouer"), Key("_quit", "Quit", ""),
                         Key("_only_fr", "", "Seulement")}));
  EXPECT_EQ(edit.groups[2].keys, (std::vector{Key("_gate", "Gate", "Portail")}));
  // The German text "Hallo" has no place in the record, so just its key survives, with both texts
  // empty.
  EXPECT_EQ(edit.groups[0].keys, (std::vector{Key("_hallo", "", "")}));
  // Keys are matched within their group: the French "_gate" of "people" makes its own record and
  // leaves "Portail" in "levels" alone.
  EXPECT_EQ(edit.groups[3].keys, (std::vector{Key("_gate", "", "Gardien")}));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(edit.groups[i].keyGroup, expected[i]);
  }
}

TEST(LocalizationEditData, EachLanguageGetsOnlyTheKeysWithItsText) {
  LocalizationEditData edit;
  // The four groups cover the cases: "menu" goes to both languages, though "_english" goes to
  // English alone, two groups go to one language each, and "no text" goes to neither.
  edit.GetGroup("menu").keys = {Key("_play", "Play", "Jouer"), Key("_english", "Only", "")};
  edit.GetGroup("english only").keys = {Key("_a", "A", ""), Key("_b", "B", "")};
  edit.GetGroup("french only").keys = {Key("_c", "", "C")};
  edit.GetGroup("no text").keys = {Key("_d", "", "")};
  const LanguageFiles files = edit.Save();
  ASSERT_EQ(files.size(), 2u);
  // Comparing the whole compact JSON also proves the order of groups and keys, and that a group
  // with no text in this language is left out rather than written with an empty list.
  EXPECT_EQ(files.at("en").ToCompactJson(),
            R"({"groups":[{"keyGroup":"menu","items":[{"key":"_play","value":"Play"},)"
            R"({"key":"_english","value":"Only"}]},{"keyGroup":"english only","items":[)"
            R"({"key":"_a","value":"A"},{"key":"_b","value":"B"}]}]})");
  EXPECT_EQ(files.at("fr").ToCompactJson(),
            R"({"groups":[{"keyGroup":"menu","items":[{"key":"_play","value":"Jouer"}]},)"
            R"({"keyGroup":"french only","items":[{"key":"_c","value":"C"}]}]})");
  // Without any text there is no entry for a language at all, not two entries with empty data.
  EXPECT_TRUE(LocalizationEditData{}.Save().empty());
}

TEST_F(LocalizationFolderTest, TheShippedFilesComeBackWithTheSameContent) {
  for (const char* code : {"en", "fr"}) {
    // Works on copies, so that the save below overwrites these and not the shipped files.
    fs::copy_file(fs::path(QUILLMOOR_DEFAULT_ASSETS) / LocalizationHelper::FileName(code),
                  folder / LocalizationHelper::FileName(code));
  }
  const LocalizationEditData edit = LocalizationHelper::LoadLocalizationData(folder.string());
  ASSERT_FALSE(edit.groups.empty());
  ASSERT_TRUE(LocalizationHelper::SaveLocalizationData(folder.string(), edit));
  for (const char* code : {"en", "fr"}) {
    const std::string name = LocalizationHelper::FileName(code);
    std::string error;
    const auto shipped = LocalizationData::Parse(
        Files::ReadAllText(std::string(QUILLMOOR_DEFAULT_ASSETS) + "/" + name).value_or(""), error);
    ASSERT_TRUE(shipped) << error;
    // The shipped file is parsed and written compact before the comparison, so its own spacing
    // does not count, while its texts and their order do.
    EXPECT_EQ(Text(name), shipped->ToCompactJson()) << name;
    EXPECT_THAT(Text(name), ::testing::Not(HasSubstr("\n  "))) << "written compact";
  }
  EXPECT_EQ(LocalizationHelper::LoadLocalizationData(folder.string()), edit);
}

TEST_F(LocalizationFolderTest, OnlyTheFoldersOwnJsonFilesAreReadByTheirTwoLetters) {
  folder.Write("localization_en.json", R"({"groups":[{"keyGroup":"g","items":[
      {"key":"_k","value":"Key"}]}]})");
  folder.Write("texts_fr.json", R"({"groups":[{"keyGroup":"g","items":[
      {"key":"_k","value":"Clé"}]}]})");  // any name: the two letters before ".json" count
  // None of the three "not read" contents is JSON. Reading one of them would therefore show up as
  // an error below, not just as a missing key.
  folder.Write("localization_en.json.bak", "not read");
  folder.Write("localization_en.txt", "not read");
  folder.Write("Map/localization_fr.json", "not read: in a sub-folder");
  std::string error;
  const LocalizationEditData edit =
      LocalizationHelper::LoadLocalizationData(folder.string(), &error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(edit.groups.size(), 1u);
  EXPECT_EQ(edit.groups[0].keys, (std::vector{Key("_k", "Key", "Clé")}));
}

TEST_F(LocalizationFolderTest, AFolderThatCannotBeReadWhollyGivesNothingAndSaysWhichFile) {
  const struct {
    const char* name;
    const char* second;  // beside a good English file
    const char* says;
  } cases[] = {
      {"two files of one language", "old_en.json",
       "old_en.json: a second file of the language \"en\", after "},
      {"a file that is no language file", "localization_fr.json",
       "localization_fr.json: not a language file: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so the second file of the case before is not found again.
    testing::ScratchFolder texts{"texts-broken"};
    texts.Write("localization_en.json", R"({"groups":[{"keyGroup":"g","items":[]}]})");
    // "old_en.json" gets a valid document, which leaves its repeated language as the one fault.
    // The other file has the number 5 where a list belongs.
    texts.Write(c.second,
                c.second == std::string("old_en.json") ? R"({"groups":[]})" : R"({"groups": 5})");
    Log::Clear();
    std::string error;
    const LocalizationEditData edit =
        LocalizationHelper::LoadLocalizationData(texts.string(), &error);
    // The good English file holds the group "g", yet nothing of it is returned: one bad file voids
    // the whole load.
    EXPECT_TRUE(edit.groups.empty());
    EXPECT_THAT(error, HasSubstr(c.says));
    // The reason reaches the caller through the error text and the log through a single line.
    ASSERT_EQ(Log::Count(), 1u);
    EXPECT_THAT(Log::Lines()[0], HasSubstr(c.says));
  }
}

TEST_F(LocalizationFolderTest, ALanguageWithoutTextWritesNoFileAndLeavesItsFileAlone) {
  const std::string oldFrench =
      R"({"groups":[{"keyGroup":"g","items":[{"key":"_k","value":"V"}]}]})";
  folder.Write("localization_fr.json", oldFrench);
  LocalizationEditData edit;
  edit.GetGroup("g").keys = {Key("_k", "Key", "")};
  ASSERT_TRUE(LocalizationHelper::SaveLocalizationData(folder.string(), edit));
  EXPECT_EQ(Text("localization_en.json"),
            R"({"groups":[{"keyGroup":"g","items":[{"key":"_k","value":"Key"}]}]})");
  // The French text of "_k" is now empty, so Save() yields no "fr" entry and the old file keeps
  // its "V". Clearing a language's last text does not clear its file.
  EXPECT_EQ(Text("localization_fr.json"), oldFrench);

  // An empty folder gives empty data, which writes nothing.
  testing::ScratchFolder empty{"texts-empty"};
  const LocalizationEditData none = LocalizationHelper::LoadLocalizationData(empty.string());
  EXPECT_TRUE(none.groups.empty());
  ASSERT_TRUE(LocalizationHelper::SaveLocalizationData(empty.string(), none));
  EXPECT_TRUE(fs::is_empty(empty.path()));
}

TEST_F(LocalizationFolderTest, AnEmptyFolderPathMeansTheAssetsFolder) {
  Files::SetAssetsFolder(folder.string());
  folder.Write("localization_fr.json", R"({"groups":[{"keyGroup":"g","items":[
      {"key":"_k","value":"Clé"}]}]})");
  LocalizationEditData edit = LocalizationHelper::LoadLocalizationData("");
  // Put back before the first ASSERT, which would leave the test early on a failure. The fixture
  // has no TearDown to do it, and later tests would look for their assets in the scratch folder.
  Files::SetAssetsFolder(QUILLMOOR_DEFAULT_ASSETS);
  ASSERT_EQ(edit.groups.size(), 1u);
  EXPECT_EQ(edit.groups[0].keys, (std::vector{Key("_k", "", "Clé")}));
}

}  // namespace
}  // namespace quillmoor
