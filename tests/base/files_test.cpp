#include "base/files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "base/log.hpp"
#include "support/run_program.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor::platform {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
  std::string Path(const std::string& name) const { return (folder / name).string(); }
  testing::ScratchFolder folder{"files"};
};

TEST_F(FilesTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  ASSERT_TRUE(Files::WriteAllText(Path("save.dat"), "first, and longer"));
  ASSERT_TRUE(Files::WriteAllText(Path("save.dat"), "second"));
  EXPECT_EQ(Files::ReadAllText(Path("save.dat")), "second");
  EXPECT_EQ(Files::ListFolder(folder.string()), (std::vector<std::string>{"save.dat"}));
}

TEST_F(FilesTest, BytesRoundTripIncludingZeros) {
  const std::vector<std::uint8_t> bytes{0, 1, 0xFF, 0, 0x7F};
  ASSERT_TRUE(Files::WriteAllBytes(Path("b.bin"), bytes));
  EXPECT_EQ(Files::ReadAllBytes(Path("b.bin")), bytes);
}

TEST_F(FilesTest, AFailedWriteSaysSoAndKeepsThePreviousFile) {
  ASSERT_TRUE(Files::WriteAllText(Path("keep.txt"), "good"));
  EXPECT_FALSE(Files::WriteAllText(Path("missing/folder/x.txt"), "new"));
  EXPECT_FALSE(Log::Lines().empty());
  // A write that fails halfway never reaches the real name: a folder stands where it would go.
  fs::create_directory(folder / "taken");
  EXPECT_FALSE(Files::WriteAllText(Path("taken"), "new"));
  EXPECT_EQ(Files::ReadAllText(Path("keep.txt")), "good");
  EXPECT_FALSE(Files::Exists(Path("taken.tmp")));
}

TEST_F(FilesTest, ReadingWhatIsNotThereGivesNothing) {
  EXPECT_FALSE(Files::Exists(Path("none")));
  EXPECT_FALSE(Files::ReadAllText(Path("none")).has_value());
  EXPECT_FALSE(Files::ReadAllBytes(Path("none")).has_value());
  EXPECT_TRUE(Files::ListFolder(Path("none")).empty());
}

TEST_F(FilesTest, ListFolderIsSortedAndCreateFolderMakesParents) {
  ASSERT_TRUE(Files::CreateFolder(Path("a/b/c")));
  Files::WriteAllText(Path("z.txt"), "");
  Files::WriteAllText(Path("m.txt"), "");
  EXPECT_EQ(Files::ListFolder(folder.string()), (std::vector<std::string>{"a", "m.txt", "z.txt"}));
}

// A power loss after the rename may still find the old name in the folder until the folder
// itself is flushed. Seen from outside: a real save written by the tools, traced by strace.
TEST_F(FilesTest, AWriteFlushesItsFolderAfterTheRename) {
  using testing::Errors;
  if (testing::RunProgram("strace -o /dev/null true", Errors::Dropped).exitCode != 0) {
    GTEST_SKIP() << "strace is missing or may not trace here";
  }
  const std::string out = Path("save.dat"), trace = Path("trace.txt");
  const auto run =
      // The leak checker of a sanitized build cannot run under a tracer: it is turned off for
      // the traced program only.
      testing::RunProgram(
          "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" strace -e "
          "trace=openat,rename,renameat,renameat2,fsync -o '" +
          trace + "' '" + QUILLMOOR_TOOLS_BINARY + "' save-from-json '" + QUILLMOOR_TEST_DATA +
          "/nrbf/default.json' '" + out + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::ifstream lines(trace);
  bool renamed = false;
  std::string folderFd;
  bool folderFlushed = false;
  const std::regex openFolder("openat\\(AT_FDCWD, \"" + folder.string() +
                              "\", [^)]*O_DIRECTORY[^)]*\\) = ([0-9]+)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (line.find("rename") != std::string::npos && line.find(out + ".tmp") != std::string::npos) {
      renamed = true;
    } else if (renamed && std::regex_search(line, m, openFolder)) {
      folderFd = m[1];
    } else if (!folderFd.empty() && line.find("fsync(" + folderFd + ")") != std::string::npos) {
      folderFlushed = true;
    }
  }
  EXPECT_TRUE(renamed);
  EXPECT_TRUE(folderFlushed) << "no fsync of " << folder.string() << " after the rename";
}

}  // namespace
}  // namespace quillmoor::platform
