#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "localization/localization_data.hpp"

namespace quillmoor {

// Both languages side by side, for translators: one key with its English and its French text.
// Built from the language files of a folder and written back as language files; the game itself
// never reads it.

// A key with its text in each language; an empty text means the key has none in that language.
struct LocalizationEditKey {
  std::string key;
  std::string en;
  std::string fr;
  LocalizationEditKey() = default;
  explicit LocalizationEditKey(std::string k) : key(std::move(k)) {}
  bool operator==(const LocalizationEditKey&) const = default;
};

// A group's keys. A key is unique within its group only: the same key may stand in two groups
// (which the text table refuses at run time, and texts-check names).
struct LocalizationEditGroup {
  std::string keyGroup;
  std::vector<LocalizationEditKey> keys;
  LocalizationEditGroup() = default;
  explicit LocalizationEditGroup(std::string name) : keyGroup(std::move(name)) {}

  // The first record of that key; a new one with both texts empty is appended when there is none.
  // The reference holds until the next key is appended.
  LocalizationEditKey& GetKey(const std::string& key);
  bool operator==(const LocalizationEditGroup&) const = default;
};

// The language files' data by language code ("en", "fr"), each as its file holds it.
using LanguageFiles = std::map<std::string, LocalizationData>;

struct LocalizationEditData {
  std::vector<LocalizationEditGroup> groups;

  // The first group of that name; a new empty one is appended when there is none.
  LocalizationEditGroup& GetGroup(const std::string& keyGroup);
  // Merges the languages' files in: every group and key gets its record, and the texts of "en"
  // and "fr" go to their fields (a later item of the same key and group wins). Another code's
  // items make their records but keep no text.
  void Load(const LanguageFiles& files);
  // One file's data per language that has any text, holding only the keys with a text in it, in
  // the order of the editing data.
  LanguageFiles Save() const;
  bool operator==(const LocalizationEditData&) const = default;
};

class LocalizationHelper {
 public:
  // The language files directly in `folderPath` (the assets folder when empty), merged. A file
  // counts when its path ends in "json"; its language is the two characters just before
  // ".json". A file that is no language file, or two files of one language, stop the load: the
  // result is then empty, with one log line, and `error` (when given) says which file and why.
  static LocalizationEditData LoadLocalizationData(const std::string& folderPath,
                                                   std::string* error = nullptr);
  // The files that LoadLocalizationData merges, each as it is; none, with `error` saying which
  // file and why, when one cannot be read or two are of one language.
  static std::optional<LanguageFiles> ReadLanguageFiles(const std::string& folderPath,
                                                        std::string& error);
  // Writes "localization_" + code + ".json" into `folderPath` (the assets folder when empty) for
  // every language that has a text, in compact JSON. A language without any text writes no file
  // and leaves its file as it was. False, with a log line (and `error`, when given), when a
  // file could not be written, or when the game would refuse one of the files (larger than a
  // language file may be): then none is written.
  static bool SaveLocalizationData(const std::string& folderPath, const LocalizationEditData& data,
                                   std::string* error = nullptr);
  // "localization_" + code + ".json"
  static std::string FileName(const std::string& code);
};

}  // namespace quillmoor
