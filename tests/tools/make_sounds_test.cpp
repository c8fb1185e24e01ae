#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/files.hpp"
#include "support/run_program.hpp"
#include "support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

using ToolRun = quillmoor::testing::ProgramRun;

ToolRun RunTool(const std::string& args) {
  return quillmoor::testing::RunProgram(std::string(QUILLMOOR_TOOLS_BINARY) + " " + args,
                                        quillmoor::testing::Errors::IntoOut);
}

const fs::path kShipped = fs::path(QUILLMOOR_DEFAULT_ASSETS) / "Sounds";

TEST(MakeSoundsTest, TheShippedSoundsAreWhatTheRecipesMake) {
  const ToolRun run = RunTool("make-sounds --check " + kShipped.string());
  EXPECT_EQ(run.exitCode, 0) << run.out;
}

// An effect is checked byte for byte; a piece of music by the recipe it was made from and by
// the samples it decodes to.
TEST(MakeSoundsTest, TheCheckNamesAChangedOrMissingFile) {
  const quillmoor::testing::ScratchFolder scratch("sounds");
  const fs::path& copy = scratch.path();
  fs::copy(kShipped, copy);
  std::ofstream(copy / "coin_2.wav", std::ios::binary | std::ios::app) << "x";
  fs::remove(copy / "music_village.ogg");
  fs::copy_file(kShipped / "music_wild.ogg", copy / "music_castle.ogg",
                fs::copy_options::overwrite_existing);
  {
    // Past the headers, some of the audio is overwritten.
    std::fstream ending(copy / "music_ending.ogg", std::ios::binary | std::ios::in | std::ios::out);
    ending.seekp(40000);
    ending << std::string(64, 'x');
  }
  const ToolRun run = RunTool("make-sounds --check " + copy.string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.out, HasSubstr("coin_2.wav differs from its recipe"));
  EXPECT_THAT(run.out, HasSubstr("music_village.ogg is missing"));
  EXPECT_THAT(run.out, HasSubstr("music_castle.ogg was made from another recipe"));
  EXPECT_THAT(run.out, HasSubstr("music_ending.ogg is damaged"));
  EXPECT_THAT(run.out, Not(HasSubstr("coin_1.wav")));
  EXPECT_THAT(run.out, Not(HasSubstr("music_wild.ogg")));
  // Writing them again restores what the recipes make, and leaves alone the piece that was
  // whole, whatever bytes an encoder elsewhere gave it.
  const auto wild = quillmoor::platform::Files::ReadAllBytes((copy / "music_wild.ogg").string());
  const ToolRun written = RunTool("make-sounds " + copy.string());
  EXPECT_EQ(written.exitCode, 0) << written.out;
  EXPECT_THAT(written.out, HasSubstr("music_wild.ogg already holds its recipe"));
  EXPECT_EQ(quillmoor::platform::Files::ReadAllBytes((copy / "music_wild.ogg").string()), wild);
  const ToolRun again = RunTool("make-sounds --check " + copy.string());
  EXPECT_EQ(again.exitCode, 0) << again.out;
}

}  // namespace
