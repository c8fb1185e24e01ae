// quillmoor-tools: command-line tools built on the game's own library. Each tool lives in its own
// file, in the folder of its job, and gives its entry; the list below names them all.

#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"
#include "tool_registry.hpp"

namespace quillmoor::tools {
namespace {

// Every subcommand, by name (the order of the help).
std::map<std::string, ToolEntry> Tools() {
  std::vector<ToolEntry> entries = {DrawArtTool(),  LevelCheckTool(),   MapSetTool(),    PathTool(),
                                    SaveDumpTool(), SaveFromJsonTool(), MakeSoundsTool()};
  for (ToolEntry& entry : TextsTools()) entries.push_back(std::move(entry));
  for (ToolEntry& entry : TiledTools()) entries.push_back(std::move(entry));
  std::map<std::string, ToolEntry> tools;
  for (ToolEntry& entry : entries) tools.emplace(entry.name, std::move(entry));
  return tools;
}

int Usage(std::ostream& out, const std::map<std::string, ToolEntry>& tools) {
  out << "usage: quillmoor-tools COMMAND [ARGS...]\n\ncommands:\n";
  for (const auto& [name, tool] : tools) {
    out << "  " << tool.usage << "\n      " << tool.summary << "\n";
  }
  return 2;
}

}  // namespace
}  // namespace quillmoor::tools

int main(int argc, char** argv) {
  using quillmoor::tools::Usage;
  const std::map<std::string, quillmoor::tools::ToolEntry> tools = quillmoor::tools::Tools();
  if (argc < 2) return Usage(std::cerr, tools);
  const std::string name = argv[1];
  if (name == "--help" || name == "-h") {
    Usage(std::cout, tools);
    return 0;
  }
  auto it = tools.find(name);
  if (it == tools.end()) {
    std::cerr << "quillmoor-tools: unknown command " << name << "\n";
    return Usage(std::cerr, tools);
  }
  // The tools speak on their own standard output; the game's log stays quiet unless asked.
  quillmoor::platform::Log::SetEcho(false);
  quillmoor::platform::Files::SetAssetsFolder(QUILLMOOR_DEFAULT_ASSETS);
  return it->second.run(std::vector<std::string>(argv + 2, argv + argc));
}
