// save-from-json: writes the player record of a JSON file as a save file.

#include <iostream>

#include "base/files.hpp"
#include "game/record_json.hpp"
#include "game/save_file.hpp"
#include "tool_registry.hpp"

namespace quillmoor::tools {
namespace {

int SaveFromJson(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::cerr << "usage: quillmoor-tools save-from-json IN.json OUT\n";
    return 2;
  }
  const auto text = platform::Files::ReadAllText(args[0]);
  if (!text) {
    std::cerr << "save-from-json: cannot read " << args[0] << "\n";
    return 1;
  }
  std::string error;
  const auto record = RecordFromJsonText(*text, error);
  if (!record) {
    std::cerr << "save-from-json: " << args[0] << ": " << error << "\n";
    return 1;
  }
  if (!platform::Files::WriteAllBytes(args[1], SaveFile::Write(*record))) {
    std::cerr << "save-from-json: cannot write " << args[1] << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

ToolEntry SaveFromJsonTool() {
  return {"save-from-json", "save-from-json IN.json OUT",
          "writes the player record of a JSON file as a save file", SaveFromJson};
}

}  // namespace quillmoor::tools
