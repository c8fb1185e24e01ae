// libFuzzer target for Tiled maps, through tiled-import and tiled-export as a level designer runs
// them: any bytes go in as a map (.tmj) beside the tileset tiled-export writes. The import must
// refuse them with a message and write nothing, or write a level the game reads; that level,
// exported (or refused with a message: a tile type no tile stands for) and imported again, is
// the same level.

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/files.hpp"
#include "base/log.hpp"
#include "fuzz_support.hpp"
#include "level/level_definition.hpp"
#include "tool_fuzz.hpp"

namespace {

const std::vector<quillmoor::tools::ToolEntry> kTools = quillmoor::tools::TiledTools();

namespace fs = std::filesystem;
constexpr const char* kTarget = "tiled_map_fuzz";
fs::path* root = nullptr;

std::optional<quillmoor::LevelDefinition> ReadLevel(const fs::path& file) {
  const auto text = quillmoor::platform::Files::ReadAllText(file.string());
  std::vector<std::string> faults;
  return text ? quillmoor::LevelDefinition::FromJson(*text, faults) : std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace quillmoor;
  root = new fs::path(fuzz::ScratchFolder(kTarget));
  platform::Log::SetEcho(false);
  fs::create_directories(*root / "map");
  fs::create_directories(*root / "again");
  // The game's tileset beside the maps, as an export leaves it.
  std::string said;
  const std::string level = platform::Files::AssetPath("Levels/world00_0001.json");
  if (fuzz::RunTool(kTools, "tiled-export", {level, (*root / "map" / "seed.tmj").string()}, said) !=
      0) {
    fuzz::Broken(kTarget, "cannot export a shipped level: " + said);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillmoor;
  const fs::path in = *root / "map" / "in.tmj", out = *root / "level.json";
  const fs::path again = *root / "again" / "again.tmj", back = *root / "back.json";
  std::error_code ignored;
  for (const fs::path& file : {out, again, back}) fs::remove(file, ignored);
  fuzz::WriteFile(kTarget, in, data, size);
  std::string said;
  if (fuzz::RunTool(kTools, "tiled-import", {in.string(), out.string()}, said) != 0) {
    if (said.empty()) fuzz::Broken(kTarget, "a map refused without a message");
    if (fs::exists(out)) fuzz::Broken(kTarget, "a refused map wrote a level");
    return 0;
  }
  platform::Log::Clear();
  if (!LevelDefinition::LoadGameData(out.string())) {
    const auto& lines = platform::Log::Lines();
    fuzz::Broken(kTarget, "an imported level is refused by the game: " +
                              (lines.empty() ? std::string() : lines.back()));
  }
  const auto level = ReadLevel(out);
  if (!level) fuzz::Broken(kTarget, "an imported level cannot be read");
  if (fuzz::RunTool(kTools, "tiled-export", {out.string(), again.string()}, said) != 0) {
    if (said.empty()) fuzz::Broken(kTarget, "a level refused by the export without a message");
    return 0;
  }
  if (fuzz::RunTool(kTools, "tiled-import", {again.string(), back.string()}, said) != 0) {
    fuzz::Broken(kTarget, "a map we exported cannot be imported: " + said);
  }
  const auto second = ReadLevel(back);
  if (!second || !(*second == *level)) {
    fuzz::Broken(kTarget, "a level exported and imported again changed");
  }
  return 0;
}
