#pragma once

// The tools' commands run in the fuzz target's own process, as quillmoor-tools runs them.

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.hpp"
#include "tool_registry.hpp"

namespace quillmoor::fuzz {

// Runs the command `name` of `tools` (a tool file's entries); what it printed, on either output,
// goes to `said`.
inline int RunTool(const std::vector<tools::ToolEntry>& tools, const std::string& name,
                   const std::vector<std::string>& args, std::string& said) {
  const tools::ToolEntry* tool = nullptr;
  for (const tools::ToolEntry& entry : tools) {
    if (entry.name == name) tool = &entry;
  }
  if (tool == nullptr) Broken("fuzz", "no tool " + name);
  std::ostringstream out;
  std::streambuf* previousOut = std::cout.rdbuf(out.rdbuf());
  std::streambuf* previousErr = std::cerr.rdbuf(out.rdbuf());
  const int code = tool->run(args);
  std::cout.rdbuf(previousOut);
  std::cerr.rdbuf(previousErr);
  said = out.str();
  return code;
}

}  // namespace quillmoor::fuzz
