// quillmoor-tools tiled-export LEVEL.json OUT.tmj and tiled-import IN.tmj OUT.json: a level as a
// Tiled map for a level designer to edit, and the edited map back as a level file
// (tiled_map.hpp says how the one stands for the other).

#include <iostream>

#include "base/files.hpp"
#include "level/level_definition.hpp"
#include "tiled_map.hpp"
#include "tool_registry.hpp"

namespace quillmoor::tools {
namespace {

int Report(const char* tool, const std::string& file, const std::vector<std::string>& problems) {
  for (const std::string& problem : problems) {
    std::cerr << tool << ": " << file << ": " << problem << "\n";
  }
  return 1;
}

int TiledExport(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::cerr << "usage: quillmoor-tools tiled-export LEVEL.json OUT.tmj\n";
    return 2;
  }
  const auto text = platform::Files::ReadAllText(args[0]);
  if (!text) return Report("tiled-export", args[0], {"cannot read the file"});
  std::vector<std::string> problems;
  const auto level = LevelDefinition::FromJson(*text, problems);
  if (!level) return Report("tiled-export", args[0], problems);
  if (!tiled::ExportLevel(*level, args[1], problems))
    return Report("tiled-export", args[0], problems);
  return 0;
}

int TiledImport(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::cerr << "usage: quillmoor-tools tiled-import IN.tmj OUT.json\n";
    return 2;
  }
  std::vector<std::string> problems;
  const auto level = tiled::ImportMap(args[0], problems);
  if (!level) return Report("tiled-import", args[0], problems);
  if (!platform::Files::WriteAllText(args[1], level->ToJson())) {
    return Report("tiled-import", args[1], {"cannot write the file"});
  }
  return 0;
}

}  // namespace

std::vector<ToolEntry> TiledTools() {
  return {
      {"tiled-export", "tiled-export LEVEL.json OUT.tmj",
       "writes a level as a Tiled map, with the game's tiles as its tileset", TiledExport},
      {"tiled-import", "tiled-import IN.tmj OUT.json",
       "reads a Tiled map made by tiled-export (and edited) back into a level file", TiledImport},
  };
}

}  // namespace quillmoor::tools
