/*
 * Runs the tools program's make-sounds command and judges it by its exit code and printed text.
 * With --check the command compares a folder with the recipes; without it, it writes the files, so
 * the second test can damage a folder, have it reported and then have it restored.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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

TEST(MakeSoundsTest, TheCheckNamesAChangedOrMissingFile) {
  const quillmoor::testing::ScratchFolder scratch("sounds");
  const fs::path& copy = scratch.path();
  fs::copy(kShipped, copy);
  // Append mode keeps the shipped bytes and adds one, so a single extra byte must count as a
  // difference.
  std::ofstream(copy / "coin_2.wav", std::ios::binary | std::ios::app) << "x";
  fs::remove(copy / "music.wav");
  const ToolRun run = RunTool("make-sounds --check " + copy.string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.out, HasSubstr("coin_2.wav differs from its recipe"));
  EXPECT_THAT(run.out, HasSubstr("music.wav is missing"));
  // The untouched file must go unnamed; otherwise a check that listed every file would pass too.
  EXPECT_THAT(run.out, Not(HasSubstr("coin_1.wav")));
  // Writing them again restores the shipped bytes.
  EXPECT_EQ(RunTool("make-sounds " + copy.string()).exitCode, 0);
  EXPECT_EQ(RunTool("make-sounds --check " + copy.string()).exitCode, 0);
}

}  // namespace
