// libFuzzer target for the translators' PO files, through texts-import and texts-export as a
// translator runs them (gettext's libgettextpo reads and writes them): any bytes go in as the
// French PO file. The import must refuse them with a message and leave the language files as
// they were, or write language files the game reads; and what it wrote, exported and imported
// into another folder, gives the same texts there.

#include <cstdint>
#include <string>

#include "texts_tool_fuzz.hpp"

namespace {

const std::vector<quillmoor::tools::ToolEntry> kTools = quillmoor::tools::TextsTools();

quillmoor::fuzz::TextsFolders* folders = nullptr;
constexpr const char* kTarget = "texts_po_fuzz";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folders = new quillmoor::fuzz::TextsFolders(quillmoor::fuzz::MakeTextsFolders(kTarget));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillmoor;
  const std::string in = (folders->root / "in.po").string();
  const std::string out = (folders->root / "out.po").string();
  fuzz::WriteFile(kTarget, in, data, size);
  fuzz::ResetTexts(kTarget, folders->first);
  bool readable = true;
  const std::string before = fuzz::TextsOf(folders->first, readable);
  std::string said;
  if (fuzz::RunTool(kTools, "texts-import", {"--po", "fr", in, folders->first.string()}, said) !=
      0) {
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
  if (fuzz::RunTool(kTools, "texts-export", {"--po", "fr", out, folders->first.string()}, said) !=
      0) {
    fuzz::Broken(kTarget, "the texts an import wrote cannot be exported: " + said);
  }
  // The other folder starts from the same English texts and takes the French of the export.
  fuzz::ResetTexts(kTarget, folders->second);
  if (fuzz::RunTool(kTools, "texts-import", {"--po", "fr", out, folders->second.string()}, said) !=
      0) {
    fuzz::Broken(kTarget, "a PO file we exported cannot be imported: " + said);
  }
  if (fuzz::TextsOf(folders->second, readable) != imported) {
    fuzz::Broken(kTarget, "texts exported and imported again changed");
  }
  return 0;
}
