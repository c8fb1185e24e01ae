// What texts-export and texts-import write, and where: never through a link, never a file the
// game would refuse, never over a file of another kind.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/files.hpp"
#include "support/run_program.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::ProgramRun;

std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

ProgramRun Tool(const std::string& args) {
  return testing::RunProgram(std::string(QUILLMOOR_TOOLS_BINARY) + " " + args,
                             testing::Errors::IntoOut);
}

std::string Read(const fs::path& file) {
  return platform::Files::ReadAllText(file.string()).value_or("<none>");
}

constexpr const char* kEnglish =
    R"({"groups":[{"keyGroup":"menu","items":[{"key":"_play","value":"Play"}]}]})";
constexpr const char* kFrench =
    R"({"groups":[{"keyGroup":"menu","items":[{"key":"_play","value":"Jouer"}]}]})";

class TextsToolsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch.Write("texts/localization_en.json", kEnglish);
    scratch.Write("texts/localization_fr.json", kFrench);
  }

  testing::ScratchFolder scratch{"texts-files"};
  fs::path texts = scratch / "texts";
};

// Links planted at the temporary names older writers used, beside the language files and beside
// an export: the files are written as files of their own, and what the links point to stays.
TEST_F(TextsToolsFiles, NoWriteGoesThroughALinkAtATemporaryName) {
  const fs::path victim = scratch.Write("elsewhere.txt", "not the game's");
  scratch.Write("in.csv", "group,key,en,fr\nmenu,_play,Play!,Jouer !\n");
  for (const char* name : {"localization_en.json.tmp", "localization_fr.json.tmp"}) {
    fs::create_symlink(victim, texts / name);
  }
  fs::create_symlink(victim, scratch / "out.po.part");
  fs::create_symlink(victim, scratch / "out.csv.tmp");
  for (const std::string& command : {"texts-import --csv " + Quoted(scratch / "in.csv"),
                                     "texts-export --po fr " + Quoted(scratch / "out.po"),
                                     "texts-export --csv " + Quoted(scratch / "out.csv")}) {
    SCOPED_TRACE(command);
    const ProgramRun ran = Tool(command + " " + Quoted(texts));
    EXPECT_EQ(ran.exitCode, 0) << ran.out;
  }
  EXPECT_THAT(Read(texts / "localization_fr.json"), HasSubstr("Jouer !"));
  EXPECT_THAT(Read(scratch / "out.po"), HasSubstr("msgstr \"Jouer !\""));
  EXPECT_THAT(Read(scratch / "out.csv"), HasSubstr("\"Jouer !\""));
  for (const fs::path& written : {texts / "localization_en.json", texts / "localization_fr.json",
                                  scratch / "out.po", scratch / "out.csv"}) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(written))) << written;
  }
  EXPECT_EQ(Read(victim), "not the game's");
}

// A CSV that would make a language file larger than the game reads (17,000 English texts of a
// kilobyte): the import says so and writes neither file.
TEST_F(TextsToolsFiles, AnImportWritesNoLanguageFileTheGameWouldRefuse) {
  std::string csv = "group,key,en,fr\nmenu,_play,Play,Jouer\n";
  for (int i = 0; i < 17'000; ++i) {
    csv += "menu,_text" + std::to_string(i) + "," + std::string(1000, 'a') + ",\n";
  }
  scratch.Write("huge.csv", csv);
  const ProgramRun ran =
      Tool("texts-import --csv " + Quoted(scratch / "huge.csv") + " " + Quoted(texts));
  EXPECT_EQ(ran.exitCode, 1);
  EXPECT_THAT(ran.out, HasSubstr("localization_en.json would not be read by the game ("));
  EXPECT_THAT(ran.out, HasSubstr("); no language file is written"));
  EXPECT_EQ(Read(texts / "localization_en.json"), kEnglish);
  EXPECT_EQ(Read(texts / "localization_fr.json"), kFrench);
}

// An export replaces an export of its kind, never a language file it reads, and a file of
// another kind only with --force.
TEST_F(TextsToolsFiles, AnExportOverwritesOnlyItsOwnKindUnlessForced) {
  const fs::path notes = scratch.Write("notes.txt", "my notes");
  const fs::path english = texts / "localization_en.json";
  const std::string folder = " " + Quoted(texts);
  ASSERT_EQ(Tool("texts-export --csv " + Quoted(scratch / "old.csv") + folder).exitCode, 0);
  ASSERT_EQ(Tool("texts-export --po fr " + Quoted(scratch / "old.po") + folder).exitCode, 0);
  const struct {
    std::string args;
    int exitCode;
    const char* says;
  } cases[] = {
      {"--csv " + Quoted(english), 1, "localization_en.json is the file read"},
      {"--force --po fr " + Quoted(english), 1, "localization_en.json is the file read"},
      {"--csv " + Quoted(notes), 1, "notes.txt is there and is not a CSV of the texts; --force"},
      {"--po fr " + Quoted(notes), 1, "notes.txt is there and is not a PO file; --force"},
      {"--csv " + Quoted(scratch / "old.po"), 1, "old.po is there and is not a CSV of the texts"},
      {"--csv " + Quoted(scratch / "old.csv"), 0, "old.csv: 1 keys"},
      {"--po fr " + Quoted(scratch / "old.po"), 0, "old.po: 1 keys"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const ProgramRun ran = Tool("texts-export " + c.args + folder);
    EXPECT_EQ(ran.exitCode, c.exitCode);
    EXPECT_THAT(ran.out, HasSubstr(c.says));
  }
  EXPECT_EQ(Read(english), kEnglish);
  EXPECT_EQ(Read(notes), "my notes");
  ASSERT_EQ(Tool("texts-export --force --csv " + Quoted(notes) + folder).exitCode, 0);
  EXPECT_THAT(Read(notes), HasSubstr("\"menu\",\"_play\",\"Play\",\"Jouer\""));
}

}  // namespace
}  // namespace quillmoor
