#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quillmoor::tools {

// A subcommand of quillmoor-tools: its arguments in, the process's exit code out.
using ToolMain = std::function<int(const std::vector<std::string>& args)>;

struct ToolEntry {
  std::string name;     // "level-check": what the command line names it by
  std::string usage;    // "level-check FILE...": the command and its arguments
  std::string summary;  // one line saying what it does
  ToolMain run;
};

// Each tool's file gives its entries; quillmoor_tools.cpp lists them all.
ToolEntry DrawArtTool();              // art/draw_art.cpp
ToolEntry LevelCheckTool();           // authoring/level_check.cpp
ToolEntry MapSetTool();               // authoring/map_set.cpp
std::vector<ToolEntry> TextsTools();  // authoring/texts_tools.cpp: export, import, check
std::vector<ToolEntry> TiledTools();  // authoring/tiled_tools.cpp: export, import
ToolEntry PathTool();                 // path/path_tool.cpp
ToolEntry SaveDumpTool();             // save/save_dump.cpp
ToolEntry SaveFromJsonTool();         // save/save_from_json.cpp
ToolEntry MakeSoundsTool();           // sound/make_sounds_tool.cpp

}  // namespace quillmoor::tools
