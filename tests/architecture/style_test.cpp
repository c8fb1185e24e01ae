#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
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

// The names of the files among `files` that clang-format, with the .clang-format above them,
// would change. Many files a run: one process per file would be most of the test's time.
std::vector<std::string> Unformatted(const std::vector<fs::path>& files) {
  std::set<std::string> drifted;
  constexpr std::size_t kPerRun = 64;
  for (std::size_t first = 0; first < files.size(); first += kPerRun) {
    std::string command = "clang-format --dry-run";
    std::map<std::string, std::string> names;  // full path: file name
    for (std::size_t i = first; i < std::min(files.size(), first + kPerRun); ++i) {
      command += " '" + files[i].string() + "'";
      names[files[i].string()] = files[i].filename().string();
    }
    // Each change it would make is a line "path:line:column: warning: ...".
    std::istringstream lines(RunProgram(command, Errors::IntoOut).out);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t warning = line.find(": warning:");
      if (warning == std::string::npos) continue;
      const std::string where = line.substr(0, warning);
      const std::size_t column = where.rfind(':');
      const std::size_t row = column == std::string::npos ? column : where.rfind(':', column - 1);
      if (row == std::string::npos) continue;
      if (auto found = names.find(where.substr(0, row)); found != names.end()) {
        drifted.insert(found->second);
      }
    }
  }
  return {drifted.begin(), drifted.end()};
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += name + "\n";
  return text;
}

TEST(Style, EverySourceIsClangFormatted) {
  if (!HaveClangFormat()) GTEST_SKIP() << "clang-format is not installed (scripts/setup.sh)";
  const auto files = SourcesUnder(QUILLMOOR_SOURCE_DIR, {"src", "tools", "tests", "bench", "fuzz"});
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
  tree.Write("src/good.cpp", "int Twice(int x) {\n  return 2 * x;\n}\n");
  tree.Write("src/bad.cpp", "int Twice( int x ){\nreturn 2*x;}\n");
  // Four spaces where the house indents by two.
  tree.Write("src/wide.hpp", "struct A {\n    int a;\n};\n");
  EXPECT_EQ(Unformatted(SourcesUnder(tree.path(), {"src"})),
            (std::vector<std::string>{"bad.cpp", "wide.hpp"}));
}

}  // namespace
}  // namespace quillmoor
