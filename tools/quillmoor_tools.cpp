// quillmoor-tools: command-line tools built on the game's own library. Each tool lives in its own
// file of this folder and registers itself under its name.

#include <iostream>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"
#include "tool_registry.hpp"

namespace quillmoor::tools {

std::map<std::string, ToolEntry>& Registry() {
  static std::map<std::string, ToolEntry> tools;
  return tools;
}

}  // namespace quillmoor::tools

namespace {

int Usage(std::ostream& out) {
  out << "usage: quillmoor-tools COMMAND [ARGS...]\n\ncommands:\n";
  if (quillmoor::tools::Registry().empty()) out << "  (none yet)\n";
  for (const auto& [name, tool] : quillmoor::tools::Registry()) {
    out << "  " << tool.usage << "\n      " << tool.summary << "\n";
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage(std::cerr);
  const std::string name = argv[1];
  if (name == "--help" || name == "-h") {
    Usage(std::cout);
    return 0;
  }
  auto& registry = quillmoor::tools::Registry();
  auto it = registry.find(name);
  if (it == registry.end()) {
    std::cerr << "quillmoor-tools: unknown command " << name << "\n";
    return Usage(std::cerr);
  }
  // The tools speak on their own standard output; the game's log stays quiet unless asked.
  quillmoor::platform::Log::SetEcho(false);
  quillmoor::platform::Files::SetAssetsFolder(QUILLMOOR_DEFAULT_ASSETS);
  return it->second.run(std::vector<std::string>(argv + 2, argv + argc));
}
