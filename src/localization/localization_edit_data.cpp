/*
 * Converts between one file per language and a side-by-side editing table, and moves both to and
 * from a folder. Loading goes through ReadLanguageFiles, which parses the matching files into a
 * map by language code, and then Load, which merges that map into records. Saving runs the other
 * way: Save splits the records by language, and SaveLocalizationData serializes and checks all the
 * files before it writes the first.
 */
#include "localization/localization_edit_data.hpp"

#include <filesystem>

#include "base/files.hpp"
#include "base/log.hpp"

namespace quillmoor {

using platform::Files;
using platform::Log;

namespace {

std::string FolderOrAssets(const std::string& folderPath) {
  return folderPath.empty() ? Files::AssetsFolder() : folderPath;
}

}  // namespace

LocalizationEditKey& LocalizationEditGroup::GetKey(const std::string& key) {
  for (auto& record : keys) {
    if (record.key == key) return record;
  }
  return keys.emplace_back(key);
}

LocalizationEditGroup& LocalizationEditData::GetGroup(const std::string& keyGroup) {
  for (auto& group : groups) {
    if (group.keyGroup == keyGroup) return group;
  }
  return groups.emplace_back(keyGroup);
}

void LocalizationEditData::Load(const LanguageFiles& files) {
  // The map is walked in code order, so "en" comes before "fr". When one group holds a, b in
  // English and c, a in French, its records run a, b, c.
  for (const auto& [code, data] : files) {
    for (const LocalizationGroup& group : data.groups) {
      // This reference stays valid through the inner loop, because GetKey grows only the group's
      // own keys and no group is appended there.
      LocalizationEditGroup& editGroup = GetGroup(group.keyGroup);
      for (const LocalizationItem& item : group.items) {
        LocalizationEditKey& record = editGroup.GetKey(item.key);
        if (code == "en") record.en = item.value;
        if (code == "fr") record.fr = item.value;
      }
    }
  }
}

LanguageFiles LocalizationEditData::Save() const {
  LanguageFiles files;
  for (const LocalizationEditGroup& group : groups) {
    for (const LocalizationEditKey& record : group.keys) {
      if (!record.en.empty()) {
        // The index operator creates the language's entry at its first text. A language without
        // texts never enters the map, so SaveLocalizationData gets no file to write for it.
        files["en"].GetGroup(group.keyGroup).items.emplace_back(record.key, record.en);
      }
      if (!record.fr.empty()) {
        files["fr"].GetGroup(group.keyGroup).items.emplace_back(record.key, record.fr);
      }
    }
  }
  return files;
}

std::string LocalizationHelper::FileName(const std::string& code) {
  return "localization_" + code + ".json";
}

std::optional<LanguageFiles> LocalizationHelper::ReadLanguageFiles(const std::string& folderPath,
                                                                   std::string& error) {
  const std::string folder = FolderOrAssets(folderPath);
  error.clear();
  LanguageFiles files;
  // Remembers which path claimed each code, so that the message about a second file can name the
  // first.
  std::map<std::string, std::string> fileOfCode;
  for (const std::string& name : Files::ListFolder(folder)) {
    const std::string path = (std::filesystem::path(folder) / name).string();
    // Seven characters are the two of the code plus ".json"; a shorter path would make the
    // subtraction below wrap around.
    if (path.size() < 7 || !path.ends_with("json")) continue;
    if (std::filesystem::is_directory(path)) continue;  // only the folder's own files
    // "localization_fr.json" ends in the seven characters "fr.json", whose first two give "fr".
    const std::string code = path.substr(path.size() - 7, 2);
    std::string fault;
    const auto text = Files::ReadAllText(path, LocalizationData::kMaxFileBytes, fault);
    if (!text) {
      error = path + ": the file cannot be read (" + fault + ")";
      return std::nullopt;
    }
    std::string why;
    auto data = LocalizationData::Parse(*text, why);
    if (!data) {
      error = path + ": not a language file: " + why;
      return std::nullopt;
    }
    // When the code is taken, emplace keeps the earlier entry, so `first->second` is the path of
    // the file read before this one.
    if (const auto [first, added] = fileOfCode.emplace(code, path); !added) {
      error = path + ": a second file of the language \"" + code + "\", after " + first->second;
      return std::nullopt;
    }
    files.emplace(code, std::move(*data));
  }
  return files;
}

LocalizationEditData LocalizationHelper::LoadLocalizationData(const std::string& folderPath,
                                                              std::string* error) {
  std::string why;
  const auto files = ReadLanguageFiles(folderPath, why);
  if (error) *error = why;
  LocalizationEditData edit;
  if (!files) {
    Log::Error("The language files of " + FolderOrAssets(folderPath) + " cannot be edited: " + why);
    return edit;
  }
  edit.Load(*files);
  return edit;
}

bool LocalizationHelper::SaveLocalizationData(const std::string& folderPath,
                                              const LocalizationEditData& data,
                                              std::string* error) {
  const std::string folder = FolderOrAssets(folderPath);
  // Each file is read back as the game reads it before any is written: a file it would refuse
  // (larger than a language file may be) would show the player keys instead of texts.
  std::vector<std::pair<std::string, std::string>> texts;  // path, text
  for (const auto& [code, file] : data.Save()) {
    const std::string path = (std::filesystem::path(folder) / FileName(code)).string();
    std::string text = file.ToCompactJson();
    if (std::string why; !LocalizationData::Parse(text, why)) {
      const std::string line = "Language file " + path + " would not be read by the game (" + why +
                               "); no language file is written";
      Log::Error(line);
      if (error) *error = line;
      return false;
    }
    texts.emplace_back(path, std::move(text));
  }
  bool written = true;
  // A failed write does not end the loop: the remaining languages are still tried, so one file may
  // be new while another keeps its old content.
  for (const auto& [path, text] : texts) {
    if (!Files::WriteAllText(path, text)) {
      const std::string line = "Language file " + path + " could not be written; it is as it was";
      Log::Error(line);
      if (error && error->empty()) *error = line;
      written = false;
    }
  }
  return written;
}

}  // namespace quillmoor
