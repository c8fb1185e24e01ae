// quillmoor-tools: command-line tools built on the game's own library.

#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

using Command = std::function<int(const std::vector<std::string>& args)>;

struct Tool {
  const char* summary;
  Command run;
};

const std::map<std::string, Tool>& Tools() {
  static const std::map<std::string, Tool> tools = {};
  return tools;
}

int Usage(std::ostream& out) {
  out << "usage: quillmoor-tools COMMAND [ARGS...]\n\ncommands:\n";
  if (Tools().empty()) out << "  (none yet)\n";
  for (const auto& [name, tool] : Tools()) out << "  " << name << "  " << tool.summary << "\n";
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
  auto it = Tools().find(name);
  if (it == Tools().end()) {
    std::cerr << "quillmoor-tools: unknown command " << name << "\n";
    return Usage(std::cerr);
  }
  return it->second.run(std::vector<std::string>(argv + 2, argv + argc));
}
