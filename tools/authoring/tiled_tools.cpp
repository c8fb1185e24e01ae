// quillmoor-tools tiled-export LEVEL.json OUT.tmj and tiled-import IN.tmj OUT.json: a level as a
// Tiled map for a level designer to edit, and the edited map back as a level file
// (tiled_map.hpp says how the one stands for the other).

#include <iostream>

#include "base/files.hpp"
#include "level/level_definition.hpp"
#include "output_file.hpp"
#include "serialization/json_mapper.hpp"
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

constexpr const char* kExportUsage = "tiled-export [--force] LEVEL.json OUT.tmj";
constexpr const char* kImportUsage = "tiled-import [--force] IN.tmj OUT.json";

// Whether `text` is a level file: it reads as a level, and holds no key a level has not (the
// reader ignores keys it does not know, so any object would read).
bool IsLevel(const std::string& text) {
  std::vector<std::string> faults;
  const auto level = LevelDefinition::FromJson(text, faults);
  if (!level) return false;
  std::vector<platform::json::Fault> ignored;
  const auto value = platform::json::ParseValue(text, ignored, {.maxDepth = 64});
  const auto keys = platform::json::ParseValue(level->ToJson(), ignored);
  if (!value || !value->is_object() || !keys) return false;
  for (const auto& [key, member] : value->items()) {
    if (!keys->contains(key)) return false;
  }
  return true;
}

int TiledExport(std::vector<std::string> args) {
  const bool force = TakeForce(args);
  if (args.size() != 2) {
    std::cerr << "usage: quillmoor-tools " << kExportUsage << "\n";
    return 2;
  }
  const std::string &in = args[0], &out = args[1];
  std::string fault;
  const auto text = platform::Files::ReadAllText(in, LevelDefinition::kMaxFileBytes, fault);
  if (!text) return Report("tiled-export", in, {"cannot read the file (" + fault + ")"});
  std::vector<std::string> problems;
  const auto level = LevelDefinition::FromJson(*text, problems);
  if (!level) return Report("tiled-export", in, problems);
  const OutputRules rules{{in}, force, "a Tiled map", tiled::IsTiledMap};
  if (const std::string problem = OutputProblem(out, rules); !problem.empty()) {
    return Report("tiled-export", in, {problem});
  }
  if (!tiled::ExportLevel(*level, out, problems, force))
    return Report("tiled-export", in, problems);
  return 0;
}

int TiledImport(std::vector<std::string> args) {
  const bool force = TakeForce(args);
  if (args.size() != 2) {
    std::cerr << "usage: quillmoor-tools " << kImportUsage << "\n";
    return 2;
  }
  const std::string &in = args[0], &out = args[1];
  std::vector<std::string> problems;
  const auto level = tiled::ImportMap(in, problems);
  if (!level) return Report("tiled-import", in, problems);
  // The game reads the level with its level reader: a level it would refuse is not written.
  const std::string text = level->ToJson();
  if (text.size() > LevelDefinition::kMaxFileBytes) {
    return Report(
        "tiled-import", in,
        {"the level takes " + std::to_string(text.size()) + " bytes, more than the game reads (" +
         platform::Files::BytesText(LevelDefinition::kMaxFileBytes) + "); nothing is written"});
  }
  const auto back = LevelDefinition::FromJson(text, problems);
  const std::string refused = back ? back->CellCapProblem() : problems.front();
  if (!refused.empty()) {
    return Report("tiled-import", in,
                  {"the game would refuse the level (" + refused + "); nothing is written"});
  }
  const OutputRules rules{{in}, force, "a level file", IsLevel};
  if (const std::string problem = OutputProblem(out, rules); !problem.empty()) {
    return Report("tiled-import", in, {problem});
  }
  if (!platform::Files::WriteAllText(out, text)) {
    return Report("tiled-import", out, {"cannot write the file"});
  }
  return 0;
}

}  // namespace

std::vector<ToolEntry> TiledTools() {
  return {
      {"tiled-export", kExportUsage,
       "writes a level as a Tiled map, with the game's tiles as its tileset; --force replaces a "
       "file of another kind and another tileset",
       TiledExport},
      {"tiled-import", kImportUsage,
       "reads a Tiled map made by tiled-export (and edited) back into a level file; --force "
       "replaces a file of another kind",
       TiledImport},
  };
}

}  // namespace quillmoor::tools
