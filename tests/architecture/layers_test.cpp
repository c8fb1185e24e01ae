#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_folder.hpp"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

// The folders of src/ from the top down, as the code block under "## Layers" in ARCHITECTURE.md
// lists them: the first word of each line. Empty when the file or the block is missing.
std::vector<std::string> ReadLayers(const fs::path& architecture) {
  std::ifstream in(architecture);
  std::vector<std::string> layers;
  std::string line;
  bool inSection = false, inBlock = false;
  while (std::getline(in, line)) {
    if (!inSection) {
      inSection = line == "## Layers";
    } else if (line.rfind("```", 0) == 0) {
      if (inBlock) break;
      inBlock = true;
    } else if (inBlock) {
      std::istringstream words(line);
      std::string folder;
      if (words >> folder && folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
        layers.push_back(folder);
      }
    }
  }
  return layers;
}

// Every include of src/ that runs against the layers, one message each: a folder includes only
// itself and the folders below it, and only platform/ includes SDL.
std::vector<std::string> LayerViolations(const fs::path& root) {
  const std::vector<std::string> layers = ReadLayers(root / "ARCHITECTURE.md");
  if (layers.empty()) return {"ARCHITECTURE.md lists no layers under \"## Layers\""};
  std::map<std::string, std::size_t> height;  // 0 for the bottom layer
  for (std::size_t i = 0; i < layers.size(); ++i) height[layers[i]] = layers.size() - 1 - i;

  const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> found;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".cpp" || ext == ".hpp")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const fs::path relative = fs::relative(file, root / "src");
    const std::string folder = relative.begin()->string();
    const std::string where = "src/" + relative.generic_string();
    if (!height.contains(folder)) {
      found.push_back(where + ": its folder " + folder + "/ is not in the layers");
      continue;
    }
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[2];
      const std::string at = where + ":" + std::to_string(number) + ": ";
      if (m[1] == "<") {
        if (target.rfind("SDL", 0) == 0 && folder != "platform") {
          found.push_back(at + "includes <" + target + ">, but only platform/ includes SDL");
        }
        continue;
      }
      const std::size_t slash = target.find('/');
      if (slash == std::string::npos) continue;  // beside the file itself
      const std::string to = target.substr(0, slash);
      if (!height.contains(to)) {
        found.push_back(at + "includes " + target + " from " + to +
                        "/, which is not in the layers");
      } else if (height[to] > height[folder]) {
        found.push_back(at + "includes " + target + ", but " + to + "/ sits above " + folder + "/");
      }
    }
  }
  return found;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

TEST(Layers, EveryIncludeOfTheGameRunsDownward) {
  const std::vector<std::string> layers =
      ReadLayers(fs::path(QUILLMOOR_SOURCE_DIR) / "ARCHITECTURE.md");
  ASSERT_GE(layers.size(), 3u);
  EXPECT_EQ(layers.back(), "base");
  const std::vector<std::string> found = LayerViolations(QUILLMOOR_SOURCE_DIR);
  EXPECT_TRUE(found.empty()) << Joined(found);
}

// The check itself, on a small tree: it must see an upward include, an unlisted folder, SDL
// outside the engine, and a missing list; and it must let downward includes through.
TEST(Layers, TheCheckFindsWhatRunsAgainstTheLayers) {
  testing::ScratchFolder tree("layers");
  tree.Write("ARCHITECTURE.md", "# x\n\n## Layers\n\n```\ntop/     uses all\nlow/\n```\n");
  tree.Write("src/top/a.cpp",
             "#include \"low/b.hpp\"\n#include \"top/a.hpp\"\n#include <vector>\n");
  tree.Write("src/low/b.hpp", "#pragma once\n  #  include \"top/a.hpp\"\n#include <SDL.h>\n");
  tree.Write("src/odd/c.cpp", "\n");
  EXPECT_EQ(LayerViolations(tree.path()),
            (std::vector<std::string>{
                "src/low/b.hpp:2: includes top/a.hpp, but top/ sits above low/",
                "src/low/b.hpp:3: includes <SDL.h>, but only platform/ includes SDL",
                "src/odd/c.cpp: its folder odd/ is not in the layers",
            }));
  tree.Write("ARCHITECTURE.md", "# x\n\n## Other\n\n```\ntop/\n```\n");
  EXPECT_EQ(LayerViolations(tree.path()),
            (std::vector<std::string>{"ARCHITECTURE.md lists no layers under \"## Layers\""}));
}

}  // namespace
}  // namespace quillmoor
