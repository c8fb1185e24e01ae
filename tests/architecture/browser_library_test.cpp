// The browser build (scripts/web.sh) compiles src/ against emscripten's libc++ 13, which lacks
// parts of C++20 this build has. Only that build would fail on them, and it runs in CI alone:
// this check sees them here first and names the stand-in to use.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

struct Gap {
  const char* pattern;  // matched against a line with its // comment removed
  const char* what;
  const char* instead;
};

// Each pattern holds "#" or "std::" as it stands: lines with neither are not searched.
const Gap kGaps[] = {
    {R"(#\s*include\s*<coroutine>)", "<coroutine>", "base/compat/coroutine.hpp"},
    {R"(\bstd::bit_cast\b)", "std::bit_cast", "base/compat/bit_cast.hpp (BitCast)"},
    {R"(\bstd::to_chars\b)", "std::to_chars (none for floats)",
     "platform::compat::ShortestText for floats, std::to_string for whole numbers"},
    {R"(#\s*include\s*<format>|\bstd::format\b)", "std::format", "std::to_string and +"},
    {R"(#\s*include\s*<source_location>)", "<source_location>", "__FILE__ and __LINE__"},
    {R"(#\s*include\s*<ranges>|\bstd::(ranges|views)::)", "ranges", "<algorithm> on iterators"},
};

// One message per use in src/ of what the browser's library lacks; base/compat/, which
// stands in for those parts, is left out.
std::vector<std::string> BrowserLibraryGaps(const fs::path& root) {
  std::vector<std::regex> patterns;
  for (const Gap& gap : kGaps) patterns.emplace_back(gap.pattern);
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".cpp" || ext == ".hpp")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> found;
  for (const fs::path& file : files) {
    const std::string where = "src/" + fs::relative(file, root / "src").generic_string();
    if (where.rfind("src/base/compat/", 0) == 0) continue;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::string code = line.substr(0, line.find("//"));
      // Most lines are neither an #include nor name anything in std::, and regex is slow.
      if (code.find('#') == std::string::npos && code.find("std::") == std::string::npos) continue;
      for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (!std::regex_search(code, patterns[i])) continue;
        found.push_back(where + ":" + std::to_string(number) + ": " + kGaps[i].what +
                        " is not in the browser's libc++ 13; use " + kGaps[i].instead);
      }
    }
  }
  return found;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

TEST(BrowserLibrary, TheGameUsesOnlyWhatTheBrowsersLibraryHas) {
  const std::vector<std::string> found = BrowserLibraryGaps(QUILLMOOR_SOURCE_DIR);
  EXPECT_TRUE(found.empty()) << Joined(found);
}

TEST(BrowserLibrary, TheCheckFindsTheGapsOutsideCommentsAndTheStandIns) {
  testing::ScratchFolder tree("browser-library");
  tree.Write("src/game/a.cpp",
             "#include <coroutine>\n"
             "auto n = std::bit_cast<int>(1.0f);  // not std::format\n"
             "// std::to_chars in a comment is fine\n"
             "auto r = std::to_chars(b, e, 0.5f);\n"
             "#include <charconv>\n");
  tree.Write("src/ui/b.hpp", "for (auto x : std::views::reverse(v)) {}\n");
  tree.Write("src/base/compat/c.hpp", "#include <bit>\nreturn std::bit_cast<T>(v);\n");
  const std::string advice = " is not in the browser's libc++ 13; use ";
  EXPECT_EQ(BrowserLibraryGaps(tree.path()),
            (std::vector<std::string>{
                "src/game/a.cpp:1: <coroutine>" + advice + "base/compat/coroutine.hpp",
                "src/game/a.cpp:2: std::bit_cast" + advice + "base/compat/bit_cast.hpp (BitCast)",
                "src/game/a.cpp:4: std::to_chars (none for floats)" + advice +
                    "platform::compat::ShortestText for floats, std::to_string for whole numbers",
                "src/ui/b.hpp:1: ranges" + advice + "<algorithm> on iterators",
            }));
}

}  // namespace
}  // namespace quillmoor
