// save-dump: prints a save file's player record as JSON.

#include <iostream>

#include "base/files.hpp"
#include "game/record_json.hpp"
#include "game/save_file.hpp"
#include "tool_registry.hpp"

namespace quillmoor::tools {
namespace {

// Takes exactly one path, loads it with SaveFile::kMaxBytes as the limit, decodes the bytes with
// SaveFile::Read and prints the record as text. Wrong usage returns 2; a failed read, a refused
// file or an output stream in a failed state returns 1.
int SaveDump(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::cerr << "usage: quillmoor-tools save-dump FILE\n";
    return 2;
  }
  const std::string& path = args[0];
  std::string fault;
  const auto bytes = platform::Files::ReadAllBytes(path, SaveFile::kMaxBytes, fault);
  if (!bytes) {
    std::cerr << "save-dump: cannot read " << path << ": " << fault << "\n";
    return 1;
  }
  // Read reports a refusal through status and message, so the record is used only once status is
  // Ok.
  const SaveFile::Loaded loaded = SaveFile::Read(*bytes);
  if (loaded.status != SaveFile::Status::Ok) {
    std::cerr << "save-dump: " << path << ": " << loaded.message << "\n";
    return 1;
  }
  std::cout << RecordToDumpText(loaded.record);
  return std::cout.good() ? 0 : 1;
}

}  // namespace

ToolEntry SaveDumpTool() {
  return {"save-dump", "save-dump FILE", "prints the player record of a save file as JSON",
          SaveDump};
}

}  // namespace quillmoor::tools
