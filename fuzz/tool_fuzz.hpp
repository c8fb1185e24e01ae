#pragma once

// The tools' commands run in the fuzz target's own process, as quillmoor-tools runs them.

#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tool_registry.hpp"

namespace quillmoor::tools {

// The commands of the tools' sources built into the target register here.
std::map<std::string, ToolEntry>& Registry() {
  static std::map<std::string, ToolEntry> tools;
  return tools;
}

}  // namespace quillmoor::tools

namespace quillmoor::fuzz {

// Runs a tool's command; what it printed, on either output, goes to `said`.
inline int RunTool(const std::string& name, const std::vector<std::string>& args,
                   std::string& said) {
  std::ostringstream out;
  std::streambuf* previousOut = std::cout.rdbuf(out.rdbuf());
  std::streambuf* previousErr = std::cerr.rdbuf(out.rdbuf());
  const int code = tools::Registry().at(name).run(args);
  std::cout.rdbuf(previousOut);
  std::cerr.rdbuf(previousErr);
  said = out.str();
  return code;
}

}  // namespace quillmoor::fuzz
