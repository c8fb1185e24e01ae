#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using testing::Errors;
using testing::RunProgram;

bool HaveClangFormat() {
  return RunProgram("clang-format --version", Errors::Dropped).exitCode == 0;
}

// The C++ files under `folders` of `root`, sorted.
std::vector<fs::path> SourcesUnder(const fs::path& root, const std::vector<std::string>& folders) {
  std::vector<fs::path> files;
  for (const auto& folder : folders) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".hpp" || ext == ".h")) {
        files.push_back(entry.path());
      }
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The files among `files` that clang-format, with the .clang-format above them, would change.
std::vector<std::string> Unformatted(const std::vector<fs::path>& files) {
  std::vector<std::string> drifted;
  for (const auto& file : files) {
    const auto run = RunProgram("clang-format --dry-run --Werror '" + file.string() + "'",
                                Errors::Dropped);
    if (run.exitCode != 0) drifted.push_back(file.filename().string());
  }
  return drifted;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += name + "\n";
  return text;
}

TEST(Style, EverySourceIsClangFormatted) {
  if (!HaveClangFormat()) GTEST_SKIP() << "clang-format is not installed (scripts/setup.sh)";
  const auto files =
      SourcesUnder(QUILLMOOR_SOURCE_DIR, {"src", "tools", "tests", "bench", "fuzz"});
  ASSERT_GT(files.size(), 100u);
  const auto drifted = Unformatted(files);
  EXPECT_TRUE(drifted.empty()) << "run clang-format -i on these:\n" << Joined(drifted);
}

// The check itself: a file laid out against the house style is found, one that follows it is
// not, so a missing or ignored .clang-format cannot make the check above pass by itself.
TEST(Style, TheCheckFindsAFileOffTheHouseStyle) {
  if (!HaveClangFormat()) GTEST_SKIP() << "clang-format is not installed (scripts/setup.sh)";
  testing::ScratchFolder tree("style");
  fs::copy_file(fs::path(QUILLMOOR_SOURCE_DIR) / ".clang-format", tree / ".clang-format");
  tree.Write("src/good.cpp", "int Twice(int x) { return 2 * x; }\n");
  tree.Write("src/bad.cpp", "int Twice( int x ){\nreturn 2*x;}\n");
  // Four spaces where the house indents by two.
  tree.Write("src/wide.hpp", "struct A {\n    int a;\n};\n");
  EXPECT_EQ(Unformatted(SourcesUnder(tree.path(), {"src"})),
            (std::vector<std::string>{"bad.cpp", "wide.hpp"}));
}

}  // namespace
}  // namespace quillmoor
