#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

// Namespace-scope variables of the files under `folder` that are there for what their
// initialiser does: one set by calling a lambda (`const bool kHook = [] { ...; }();`), one marked
// [[maybe_unused]] (nothing reads it, so only its initialiser counts), and a function run at load
// (`__attribute__((constructor))`). Such an initialiser runs only when the linker keeps its
// object file, which a program that uses nothing else of the file does not: what it wires must
// be wired where the program is put together. Namespace scope is column 0: the house style
// indents nothing inside a namespace, and the style test holds every file to it, while what is
// inside a function or a class is indented.
std::vector<std::string> SideEffectInitialisers(const fs::path& root, const std::string& folder) {
  const std::regex callsALambda(R"(^[^\s/#].*=\s*\[[^\]]*\])");
  const std::regex calledAtOnce(R"(\}\s*\(\s*\)\s*;\s*$)");
  const std::regex unusedVariable(R"(^\[\[maybe_unused\]\][^(]*=)");
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".cpp" || ext == ".hpp")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> found;
  for (const fs::path& file : files) {
    const std::string where = fs::relative(file, root).generic_string();
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      const std::string at = where + ":" + std::to_string(i + 1) + ": ";
      if (line.find("__attribute__((constructor") != std::string::npos) {
        found.push_back(at + "a function run as the program loads");
      } else if (std::regex_search(line, unusedVariable) &&
                 line.find("constexpr") == std::string::npos) {
        found.push_back(at + "an unused namespace-scope variable, kept for its initialiser");
      } else if (std::regex_search(line, callsALambda)) {
        // The lambda's statement ends on this line or on the next one at column 0.
        std::size_t end = i;
        while (!std::regex_search(lines[end], calledAtOnce) && end + 1 < lines.size() &&
               (end == i || lines[end].empty() ||
                std::isspace(static_cast<unsigned char>(lines[end][0])) != 0)) {
          ++end;
        }
        if (std::regex_search(lines[end], calledAtOnce)) {
          found.push_back(at + "a namespace-scope variable set by calling a lambda");
        }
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

// The game is wired by RegisterGameScenes, the tools' commands are listed in quillmoor_tools.cpp.
TEST(StaticInitialisers, NothingInTheGameOrItsToolsIsWiredAsItsFileIsLoaded) {
  for (const char* folder : {"src", "tools"}) {
    const std::vector<std::string> found = SideEffectInitialisers(QUILLMOOR_SOURCE_DIR, folder);
    EXPECT_TRUE(found.empty()) << Joined(found);
  }
}

// The check itself, on a small tree: it must see a hook set by a lambda called at once (over
// several lines or one), an unused variable and a load-time function; and let through a lambda
// kept to be called later, a function's own static and an unused constant.
TEST(StaticInitialisers, TheCheckFindsAnInitialiserKeptForItsSideEffect) {
  testing::ScratchFolder tree("static-initialisers");
  tree.Write("src/a.cpp",
             "namespace x {\n"
             "namespace {\n"
             "\n"
             "const bool kHook = [] {\n"
             "  Hook::current = &Mine;\n"
             "  return true;\n"
             "}();\n"
             "const bool kOther = [] { return Hook::Set(); }();\n"
             "const auto kLess = [](int a, int b) {\n"
             "  return a < b;\n"
             "};\n"
             "[[maybe_unused]] constexpr int kCount = 3;\n"
             "\n"
             "}  // namespace\n"
             "}  // namespace x\n");
  tree.Write("src/b/c.hpp",
             "const Table& Read() {\n"
             "  static const Table table = [] {\n"
             "    return Table{};\n"
             "  }();\n"
             "  return table;\n"
             "}\n"
             "[[maybe_unused]] int registered = Register(\"c\");\n"
             "__attribute__((constructor)) void Boot() {}\n");
  EXPECT_EQ(SideEffectInitialisers(tree.path(), "src"),
            (std::vector<std::string>{
                "src/a.cpp:4: a namespace-scope variable set by calling a lambda",
                "src/a.cpp:8: a namespace-scope variable set by calling a lambda",
                "src/b/c.hpp:7: an unused namespace-scope variable, kept for its initialiser",
                "src/b/c.hpp:8: a function run as the program loads",
            }));
}

}  // namespace
}  // namespace quillmoor
