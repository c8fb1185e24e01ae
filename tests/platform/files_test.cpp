/*
 * Checks writing, reading and listing against a real scratch folder. The fixture empties the log
 * before each test, so a logged line found later was written during that test.
 */
#include "platform/files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/log.hpp"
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
  // The longer text goes first: overwriting in place without truncating would leave "second and
  // longer".
  ASSERT_TRUE(Files::WriteAllText(Path("save.dat"), "first, and longer"));
  ASSERT_TRUE(Files::WriteAllText(Path("save.dat"), "second"));
  EXPECT_EQ(Files::ReadAllText(Path("save.dat")), "second");
  EXPECT_EQ(Files::ListFolder(folder.string()), (std::vector<std::string>{"save.dat"}));
}

TEST_F(FilesTest, BytesRoundTripIncludingZeros) {
  // Zeros at the start and in the middle would cut the data short if it were handled as a C
  // string.
  const std::vector<std::uint8_t> bytes{0, 1, 0xFF, 0, 0x7F};
  ASSERT_TRUE(Files::WriteAllBytes(Path("b.bin"), bytes));
  EXPECT_EQ(Files::ReadAllBytes(Path("b.bin")), bytes);
}

TEST_F(FilesTest, AFailedWriteSaysSoAndKeepsThePreviousFile) {
  ASSERT_TRUE(Files::WriteAllText(Path("keep.txt"), "good"));
  // The parent folders do not exist, and a write does not create them.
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
  // Made in the order z, m, so the expected order has to come from sorting. The listing gives bare
  // names, includes folders, and does not descend into "a".
  Files::WriteAllText(Path("z.txt"), "");
  Files::WriteAllText(Path("m.txt"), "");
  EXPECT_EQ(Files::ListFolder(folder.string()), (std::vector<std::string>{"a", "m.txt", "z.txt"}));
}

}  // namespace
}  // namespace quillmoor::platform
