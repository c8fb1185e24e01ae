#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

struct ToolRun {
  int exitCode = -1;
  std::string out;
};

ToolRun RunTool(const std::string& args) {
  const std::string command = std::string(QUILLMOOR_TOOLS_BINARY) + " " + args + " 2>&1";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer{};
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
    run.out.append(buffer.data(), n);
  }
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

const fs::path kShipped = fs::path(QUILLMOOR_DEFAULT_ASSETS) / "Sounds";

TEST(MakeSoundsTest, TheShippedSoundsAreWhatTheRecipesMake) {
  const ToolRun run = RunTool("make-sounds --check " + kShipped.string());
  EXPECT_EQ(run.exitCode, 0) << run.out;
}

TEST(MakeSoundsTest, TheCheckNamesAChangedOrMissingFile) {
  const fs::path copy =
      fs::temp_directory_path() / ("quillmoor-sounds-" + std::to_string(::getpid()));
  fs::remove_all(copy);
  fs::copy(kShipped, copy);
  std::ofstream(copy / "coin_2.wav", std::ios::binary | std::ios::app) << "x";
  fs::remove(copy / "music.wav");
  const ToolRun run = RunTool("make-sounds --check " + copy.string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.out, HasSubstr("coin_2.wav differs from its recipe"));
  EXPECT_THAT(run.out, HasSubstr("music.wav is missing"));
  EXPECT_THAT(run.out, Not(HasSubstr("coin_1.wav")));
  // Writing them again restores the shipped bytes.
  EXPECT_EQ(RunTool("make-sounds " + copy.string()).exitCode, 0);
  EXPECT_EQ(RunTool("make-sounds --check " + copy.string()).exitCode, 0);
  fs::remove_all(copy);
}

}  // namespace
