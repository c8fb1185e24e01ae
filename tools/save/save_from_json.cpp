// save-from-json: writes the player record of a JSON file as a save file.

#include <iostream>

#include "base/files.hpp"
#include "game/record_json.hpp"
#include "game/save_file.hpp"
#include "output_file.hpp"
#include "tool_registry.hpp"

namespace quillmoor::tools {
namespace {

// Turns JSON text into a record, the record into save file bytes, and writes those bytes only
// after a chain of checks. Each step returns early with its own message, so the output path is
// written to at the very end or not at all. Wrong usage returns 2, and every later failure returns
// 1.
constexpr const char* kUsage = "save-from-json [--force] IN.json OUT";

int SaveFromJson(std::vector<std::string> args) {
  // This must come before the count below, which allows for the two paths alone; args is a copy,
  // so the flag can be taken out of it.
  const bool force = TakeForce(args);
  if (args.size() != 2) {
    std::cerr << "usage: quillmoor-tools " << kUsage << "\n";
    return 2;
  }
  const std::string &in = args[0], &out = args[1];
  std::string fault;
  const auto text = platform::Files::ReadAllText(in, platform::Files::kMaxReadBytes, fault);
  if (!text) {
    std::cerr << "save-from-json: cannot read " << in << ": " << fault << "\n";
    return 1;
  }
  std::string error;
  const auto record = RecordFromJsonText(*text, error);
  if (!record) {
    std::cerr << "save-from-json: " << in << ": " << error << "\n";
    return 1;
  }
  // The game and save-dump read the file with the save file's reader: a file it refuses (more
  // bytes or objects than a save file holds) is not written.
  const auto bytes = SaveFile::Write(*record);
  if (bytes.size() > SaveFile::kMaxBytes) {
    std::cerr << "save-from-json: " << in << ": the record takes " << bytes.size()
              << " bytes as a save file, more than the game reads (" << SaveFile::kMaxBytes
              << "); nothing is written\n";
    return 1;
  }
  if (const SaveFile::Loaded back = SaveFile::Read(bytes); back.status != SaveFile::Status::Ok) {
    std::cerr << "save-from-json: " << in << ": the game would not read the save file back ("
              << back.message << "); nothing is written\n";
    return 1;
  }
  // The rules name the input path, the force flag, the kind of file expected, and a test for that
  // kind: an existing file counts as a save file when SaveFile::Read accepts it.
  const OutputRules rules{
      {in}, force, "a save file", [](const std::string& existing) {
        // The text arrives as char while Read takes unsigned bytes; the span only views the
        // string, without a copy.
        return SaveFile::Read(std::span(reinterpret_cast<const std::uint8_t*>(existing.data()),
                                        existing.size()))
                   .status == SaveFile::Status::Ok;
      }};
  if (const std::string problem = OutputProblem(out, rules); !problem.empty()) {
    std::cerr << "save-from-json: " << problem << "\n";
    return 1;
  }
  if (!platform::Files::WriteAllBytes(out, bytes)) {
    std::cerr << "save-from-json: cannot write " << out << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

ToolEntry SaveFromJsonTool() {
  return {"save-from-json", kUsage,
          "writes the player record of a JSON file as a save file; --force replaces a file of "
          "another kind",
          SaveFromJson};
}

}  // namespace quillmoor::tools
