#pragma once

// What the fuzz targets of the translators' files share: the language files an import starts
// from, the tools' commands run in this process, and the texts of a folder compared.

#include <filesystem>
#include <set>
#include <string>

#include "base/files.hpp"
#include "base/log.hpp"
#include "fuzz_support.hpp"
#include "localization/localization_data.hpp"
#include "tool_fuzz.hpp"

namespace quillmoor::fuzz {

// A few texts of both languages, as the folder holds them before every import.
inline constexpr const char* kEnglish =
    R"({"groups":[{"keyGroup":"menu","items":[{"key":"_play","value":"Play"},)"
    R"({"key":"_count","value":"{0} coins"}]},{"keyGroup":"dialogs","items":[)"
    R"({"key":"_hello","value":"Hello,\nthere"}]}]})";
inline constexpr const char* kFrench =
    R"({"groups":[{"keyGroup":"menu","items":[{"key":"_play","value":"Jouer"},)"
    R"({"key":"_count","value":"{0} pièces"}]}]})";

struct TextsFolders {
  std::filesystem::path root, first, second;  // the scratch folder, and two folders of texts
};

inline TextsFolders MakeTextsFolders(const char* target) {
  TextsFolders folders;
  folders.root = ScratchFolder(target);
  folders.first = folders.root / "first";
  folders.second = folders.root / "second";
  std::filesystem::create_directories(folders.first);
  std::filesystem::create_directories(folders.second);
  // The PO reader and writer work in a folder of their own under the temporary folder: here.
  setenv("TMPDIR", folders.root.c_str(), 1);
  platform::Log::SetEcho(false);
  return folders;
}

// The folder as every import finds it.
inline void ResetTexts(const char* target, const std::filesystem::path& folder) {
  for (const auto& [name, text] :
       {std::pair{"localization_en.json", kEnglish}, std::pair{"localization_fr.json", kFrench}}) {
    if (!platform::Files::WriteAllText((folder / name).string(), text)) {
      Broken(target, "cannot write " + (folder / name).string());
    }
  }
}

// The texts of each language file of `folder` as the game reads them, by group and key, one a
// line: two folders of the same texts give the same, whatever order their groups come in.
// `readable` turns false when the game cannot read one of the files.
inline std::string TextsOf(const std::filesystem::path& folder, bool& readable) {
  std::string all;
  readable = true;
  for (const char* name : {"localization_en.json", "localization_fr.json"}) {
    const auto text = platform::Files::ReadAllText((folder / name).string());
    std::string error;
    const auto data = text ? LocalizationData::Parse(*text, error) : std::nullopt;
    readable = readable && data.has_value();
    if (!data) {
      all += std::string(name) + ": unreadable " + error + "\n";
      continue;
    }
    std::multiset<std::string> lines;
    for (const LocalizationGroup& group : data->groups) {
      for (const LocalizationItem& item : group.items) {
        lines.insert(std::string(name) + ": " + group.keyGroup + " | " + item.key + " = " +
                     item.value);
      }
    }
    for (const std::string& line : lines) all += line + "\n";
  }
  return all;
}

}  // namespace quillmoor::fuzz
