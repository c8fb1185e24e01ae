#include "base/files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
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
  EXPECT_EQ(Files::ListFolder(folder.string()), (std::vector<std::string>{"keep.txt", "taken"}));
}

// Whatever lies where an older writer put its temporary file (a link to another file, a
// folder, a file a crash left), and a link at the target itself: the write makes the target a
// file of its own, and the file a link pointed to stays as it was.
TEST_F(FilesTest, AWriteNeverGoesThroughALinkAndNoLeftoverStopsIt) {
  const struct {
    const char* what;
    std::function<void(const fs::path& target, const fs::path& victim)> plant;
  } cases[] = {
      {"a link at the old temporary name",
       [](const fs::path& target, const fs::path& victim) {
         fs::create_symlink(victim, target.string() + ".tmp");
       }},
      {"a link to nowhere at the old temporary name",
       [](const fs::path& target, const fs::path&) {
         fs::create_symlink(target.parent_path() / "nowhere", target.string() + ".tmp");
       }},
      {"a folder at the old temporary name",
       [](const fs::path& target, const fs::path&) {
         fs::create_directory(target.string() + ".tmp");
       }},
      {"the target a link",
       [](const fs::path& target, const fs::path& victim) { fs::create_symlink(victim, target); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ScratchFolder scratch{"files-links"};
    const fs::path target = scratch / "save.dat", victim = scratch / "elsewhere.txt";
    std::ofstream(victim) << "not yours";
    c.plant(target, victim);
    ASSERT_TRUE(Files::WriteAllText(target.string(), "saved"));
    ASSERT_TRUE(Files::WriteAllText(target.string(), "saved again"));
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(Files::ReadAllText(target.string()), "saved again");
    EXPECT_EQ(Files::ReadAllText(victim.string()), "not yours");
    for (const std::string& name : Files::ListFolder(scratch.string())) {
      EXPECT_FALSE(name.starts_with("save.dat.tmp-")) << name << " left behind";
    }
  }
}

// Reads take regular files only, never wait on one that is not, and stop one byte past their
// cap whatever size the file says it has (the files of /proc say 0).
TEST_F(FilesTest, ReadsTakeRegularFilesWithinTheirCapOnly) {
  const std::string fifo = Path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(folder / "folder");
  std::ofstream(Path("ten.txt")) << "0123456789";
  fs::create_symlink(Path("ten.txt"), Path("link.txt"));
  const struct {
    std::string path;
    std::size_t cap;
    std::optional<std::string> text;
    std::string fault;
  } cases[] = {
      {Path("ten.txt"), 10, "0123456789", ""},
      {Path("link.txt"), 10, "0123456789", ""},  // a link to a regular file is read
      {Path("ten.txt"), 9, std::nullopt, "larger than 9 bytes"},
      {Path("none"), 10, std::nullopt, "missing"},
      {fifo, 10, std::nullopt, "not a regular file"},  // no writer: opening it would wait
      {Path("folder"), 10, std::nullopt, "not a regular file"},
      {"/dev/zero", 4096, std::nullopt, "not a regular file"},          // endless
      {"/proc/self/status", 16, std::nullopt, "larger than 16 bytes"},  // its size says 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string fault;
    EXPECT_EQ(Files::ReadAllText(c.path, c.cap, fault), c.text);
    EXPECT_EQ(fault, c.fault);
    // The same file as a stream: refused alike, or read to the same end.
    platform::InputFile in(c.path, c.cap);
    const std::string streamed =
        in.IsOpen() ? std::string(std::istreambuf_iterator<char>(in.Stream()), {}) : "";
    EXPECT_EQ(in.Fault(), c.fault);
    EXPECT_EQ(in.Missing(), c.fault == "missing");
    EXPECT_EQ(streamed, c.text.value_or(streamed));
  }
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
