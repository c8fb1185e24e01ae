#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quillmoor::tools {

// A subcommand of quillmoor-tools: its arguments in, the process's exit code out.
using ToolMain = std::function<int(const std::vector<std::string>& args)>;

struct ToolEntry {
  std::string usage;    // "level-check FILE...": the command and its arguments
  std::string summary;  // one line saying what it does
  ToolMain run;
};

// Every subcommand, by name. Each tool's own file adds itself with a ToolRegistration.
std::map<std::string, ToolEntry>& Registry();

struct ToolRegistration {
  ToolRegistration(const std::string& name, ToolEntry entry) {
    Registry()[name] = std::move(entry);
  }
};

}  // namespace quillmoor::tools
