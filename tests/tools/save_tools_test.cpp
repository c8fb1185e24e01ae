/*
 * Runs save-dump and save-from-json as separate processes and judges them by exit code, standard
 * output, standard error and the files they leave. The expected dumps are JSON files that lie
 * beside the .nrbf files in the test data, while files made by a test go to the fixture's scratch
 * folder. Several tests dump a file that save-from-json has just written, so the two commands
 * check each other. In the tables of cases, exit code 1 stands for a file that can't be used and 2
 * for a wrong command line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "game/save_file.hpp"
#include "support/run_program.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

using ToolRun = testing::ProgramRun;

std::string Data(const std::string& name) {
  return std::string(QUILLMOOR_TEST_DATA) + "/nrbf/" + name;
}

// Binary mode keeps the line ends as they are, since callers compare the text byte for byte. A
// file that can't be opened gives an empty string.
std::string TextOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs quillmoor-tools with `arguments` and collects its output and exit code.
class SaveToolsTest : public ::testing::Test {
 protected:
  // Output and errors stay apart here, so that a test can ask for an empty standard output beside
  // a message. The arguments go into the command line unquoted.
  static ToolRun Run(const std::string& arguments) {
    return testing::RunProgram(std::string(QUILLMOOR_TOOLS_BINARY) + " " + arguments);
  }
  std::string Path(const std::string& name) const { return folder.Path(name); }
  // GoogleTest makes a new fixture object for each test, so no test shares this member with
  // another.
  testing::ScratchFolder folder{"save-tools"};
};

TEST_F(SaveToolsTest, SaveDumpPrintsEachDotNetFileAsTheJsonBesideIt) {
  for (const char* name : {"default", "rich", "random-1"}) {
    const ToolRun run = Run("save-dump " + Data(std::string(name) + ".nrbf"));
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
    EXPECT_EQ(run.out, TextOf(Data(std::string(name) + ".json"))) << name;
  }
}

// Goes from JSON to a save file and back. The last comparison is on the exact text, so layout and
// order of the fields must survive too.
TEST_F(SaveToolsTest, SaveFromJsonWritesAFileThatDumpsBackTheSame) {
  const ToolRun write = Run("save-from-json " + Data("rich.json") + " " + Path("rich.dat"));
  ASSERT_EQ(write.exitCode, 0) << write.err;
  const ToolRun dump = Run("save-dump " + Path("rich.dat"));
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_EQ(dump.out, TextOf(Data("rich.json")));
}

TEST_F(SaveToolsTest, ProblemsGiveAMessageAndExitCodeOne) {
  std::ofstream(Path("garbage.dat")) << "not a stream";
  std::ofstream(Path("bad.json")) << "{\"currentLevel\": \"seven\"}";
  std::ofstream(Path("broken.json")) << "{\"currentLevel\": ";
  ASSERT_TRUE(platform::Files::WriteAllBytes(Path("half.dat"), [] {
    std::vector<std::uint8_t> bytes = SaveFile::Write(PlayerData{});
    // Cuts a valid stream short, so that reading starts well and fails later. On a stream of fewer
    // than 100 bytes, resize would add zeros instead.
    bytes.resize(100);
    return bytes;
  }()));
  const struct {
    std::string arguments;
    int exitCode;
    std::string message;  // a part of standard error
  } cases[] = {
      {"save-dump " + Path("none.dat"), 1, "cannot read " + Path("none.dat")},
      {"save-dump " + Path("garbage.dat"), 1, "does not start with its header"},
      {"save-dump " + Path("half.dat"), 1, "the stream ends inside"},
      {"save-dump " + Data("rich.json"), 1, Data("rich.json")},
      {"save-from-json " + Path("bad.json") + " " + Path("out.dat"), 1, "\"currentLevel\""},
      {"save-from-json " + Path("broken.json") + " " + Path("out.dat"), 1, "not JSON"},
      {"save-from-json " + Path("none.json") + " " + Path("out.dat"), 1, "cannot read"},
      {"save-from-json " + Data("rich.json") + " " + Path("no/such/folder/out.dat"), 1,
       "cannot write"},
      {"save-dump", 2, "usage: quillmoor-tools save-dump FILE"},
      {"save-from-json " + Data("rich.json"), 2, "usage: quillmoor-tools save-from-json"},
  };
  for (const auto& c : cases) {
    const ToolRun run = Run(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
    EXPECT_TRUE(run.out.empty()) << c.arguments;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n  said: " << run.err;
  }
  // Three of the cases name out.dat as their output and fail on their input, so the file must
  // never have been made.
  EXPECT_FALSE(fs::exists(Path("out.dat")));
}

// A file of another class: save-dump says what it holds.
TEST_F(SaveToolsTest, SaveDumpNamesARootOfAnotherClass) {
  // A stream whose root is one string: header, BinaryObjectString, end.
  std::vector<std::uint8_t> bytes = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0,   0,   0,
                                     0, 0, 0, 0, 6, 1,    0,    0,    0,    2, 'h', 'i', 11};
  ASSERT_TRUE(platform::Files::WriteAllBytes(Path("string.dat"), bytes));
  const ToolRun run = Run("save-dump " + Path("string.dat"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("the file holds a string, not a player record"), std::string::npos)
      << run.err;
}

// A record the game would refuse to read as a save file (more objects than a save holds) is not
// written: the tool says so and the output stays as it was.
TEST_F(SaveToolsTest, SaveFromJsonWritesNoSaveTheGameWouldRefuse) {
  std::string codes;
  // The number in each code makes all 300,000 differ, so the count of objects doesn't depend on
  // how equal strings are stored. The comma goes before each code but the first: "c0","c1","c2".
  for (int i = 0; i < 300'000; ++i)
    codes += std::string(i ? "," : "") + "\"c" + std::to_string(i) + "\"";
  std::ofstream(Path("many.json")) << "{\"actionCodes\": [" << codes << "]}";
  const ToolRun run = Run("save-from-json " + Path("many.json") + " " + Path("many.dat"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("the game would not read the save file back"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("nothing is written"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(Path("many.dat")));
}

// save-from-json replaces a save file, but never the file it reads nor, without --force, a file
// of another kind.
TEST_F(SaveToolsTest, SaveFromJsonOverwritesOnlySaveFilesUnlessForced) {
  const std::string rich = TextOf(Data("rich.json"));
  std::ofstream(Path("in.json")) << rich;
  // A second name for the input: comparing the two paths as text would not find that they are one
  // file.
  fs::create_symlink(Path("in.json"), Path("alias.json"));
  std::ofstream(Path("notes.txt")) << "my notes";
  // old.dat starts with the default record, so that the later dump, which must equal rich.json,
  // proves it was replaced.
  ASSERT_EQ(Run("save-from-json " + Data("default.json") + " " + Path("old.dat")).exitCode, 0);
  const struct {
    std::string arguments;
    int exitCode;
    std::string message;  // a part of standard error; empty: none
  } cases[] = {
      {"save-from-json " + Path("in.json") + " " + Path("in.json"), 1, "is the file read"},
      {"save-from-json --force " + Path("in.json") + " " + Path("alias.json"), 1,
       "is the file read"},
      {"save-from-json " + Path("in.json") + " " + Path("notes.txt"), 1,
       "notes.txt is there and is not a save file; --force replaces it"},
      {"save-from-json " + Path("in.json") + " " + Path("old.dat"), 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ToolRun run = Run(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    // Searching for an empty message gives position 0, so the case that succeeds passes whatever
    // standard error holds.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // These checks stand before the forced run below, which does replace notes.txt.
  EXPECT_EQ(TextOf(Path("in.json")), rich);
  EXPECT_EQ(TextOf(Path("notes.txt")), "my notes");
  EXPECT_EQ(Run("save-dump " + Path("old.dat")).out, rich);
  ASSERT_EQ(Run("save-from-json --force " + Path("in.json") + " " + Path("notes.txt")).exitCode, 0);
  EXPECT_EQ(Run("save-dump " + Path("notes.txt")).out, rich);
}

}  // namespace
}  // namespace quillmoor
