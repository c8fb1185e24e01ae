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

}  // namespace
}  // namespace quillmoor
