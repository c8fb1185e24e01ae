#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmoor {

// The records of a language file: {"groups": [{"keyGroup": ..., "items": [{"key", "value"}]}]}.
// Other JSON keys are ignored; a missing key leaves its default.

struct LocalizationItem {
  std::string key;    // the key, as the code, the level files and the character table name it
  std::string value;  // the text in the file's language
  LocalizationItem() = default;
  LocalizationItem(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
};

struct LocalizationGroup {
  std::string keyGroup;                 // only groups keys for editing; no part of a key
  std::vector<LocalizationItem> items;  // in file order
  LocalizationGroup() = default;
  explicit LocalizationGroup(std::string name) : keyGroup(std::move(name)) {}
};

struct LocalizationData {
  std::vector<LocalizationGroup> groups;  // in file order

  // The first group of that name; a new empty one is appended when there is none. The reference
  // holds until the next group is appended.
  LocalizationGroup& GetGroup(const std::string& keyGroup);

  static constexpr std::size_t kMaxFileBytes = 16u << 20;  // a language file is some kilobytes
  static constexpr int kMaxDepth = 8;                      // the format nests four levels deep

  // Reads a language file's text. On a fault, empty, with `error` saying what is wrong and where
  // ("groups[1].items[3].value is not a text").
  static std::optional<LocalizationData> Parse(std::string_view json, std::string& error);
  // The file's text, compact: no line breaks or indentation, every key written.
  std::string ToCompactJson() const;
};

}  // namespace quillmoor
