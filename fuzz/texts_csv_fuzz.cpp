// libFuzzer target for the translators' CSV, through texts-import and texts-export as a
// translator runs them: any bytes go in as the CSV. The import must refuse them with a message
// and leave the language files as they were, or write language files the game reads; and what
// it wrote, exported and imported into another folder, gives the same texts there.

#include <cstdint>
#include <string>

#include "texts_tool_fuzz.hpp"

namespace {

const std::vector<quillmoor::tools::ToolEntry> kTools = quillmoor::tools::TextsTools();

quillmoor::fuzz::TextsFolders* folders = nullptr;
constexpr const char* kTarget = "texts_csv_fuzz";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folders = new quillmoor::fuzz::TextsFolders(quillmoor::fuzz::MakeTextsFolders(kTarget));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillmoor;
  const std::string in = (folders->root / "in.csv").string();
  const std::string out = (folders->root / "out.csv").string();
  fuzz::WriteFile(kTarget, in, data, size);
  fuzz::ResetTexts(kTarget, folders->first);
  bool readable = true;
  const std::string before = fuzz::TextsOf(folders->first, readable);
  std::string said;
  if (fuzz::RunTool(kTools, "texts-import", {"--csv", in, folders->first.string()}, said) != 0) {
    if (said.empty()) fuzz::Broken(kTarget, "an import refused without a message");
    if (fuzz::TextsOf(folders->first, readable) != before) {
      fuzz::Broken(kTarget, "a refused import changed the language files: " + said);
    }
    return 0;
  }
  const std::string imported = fuzz::TextsOf(folders->first, readable);
  if (!readable) {
    fuzz::Broken(kTarget, "an import wrote a file the game cannot read: " + imported);
  }
  if (fuzz::RunTool(kTools, "texts-export", {"--csv", out, folders->first.string()}, said) != 0) {
    fuzz::Broken(kTarget, "the texts an import wrote cannot be exported: " + said);
  }
  fuzz::ResetTexts(kTarget, folders->second);
  if (fuzz::RunTool(kTools, "texts-import", {"--csv", out, folders->second.string()}, said) != 0) {
    fuzz::Broken(kTarget, "a CSV we exported cannot be imported: " + said);
  }
  if (fuzz::TextsOf(folders->second, readable) != imported) {
    fuzz::Broken(kTarget, "texts exported and imported again changed");
  }
  return 0;
}
