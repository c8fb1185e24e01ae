#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace quillmoor {
namespace {

// The commands a help text names: the first word of each line indented by two spaces.
std::vector<std::string> Commands(const std::string& help) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < help.size()) {
    std::size_t end = help.find('\n', start);
    if (end == std::string::npos) end = help.size();
    const std::string line = help.substr(start, end - start);
    if (line.size() > 2 && line.rfind("  ", 0) == 0 && line[2] != ' ') {
      names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    start = end + 1;
  }
  return names;
}

const std::vector<std::string> kCommands = {
    "draw-art",       "level-check", "make-sounds",  "map-set",      "path",         "save-dump",
    "save-from-json", "texts-check", "texts-export", "texts-import", "tiled-export", "tiled-import",
};

// Every tool is on the list once, by name, whether asked for or given a command it lacks.
TEST(ToolList, TheHelpNamesEveryCommandOnceInOrder) {
  const std::string tools = QUILLMOOR_TOOLS_BINARY;
  const testing::ProgramRun help = testing::RunProgram(tools + " --help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("usage: quillmoor-tools COMMAND [ARGS...]\n", 0), 0u) << help.out;
  EXPECT_EQ(Commands(help.out), kCommands);

  const testing::ProgramRun unknown = testing::RunProgram(tools + " no-such-tool");
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_EQ(unknown.err.rfind("quillmoor-tools: unknown command no-such-tool\n", 0), 0u)
      << unknown.err;
  EXPECT_EQ(Commands(unknown.err), kCommands);
}

}  // namespace
}  // namespace quillmoor
