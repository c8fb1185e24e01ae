#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillmoor::platform {

// Files the game reads and writes: the read-only assets folder it ships with, and the persistent
// data folder (the platform's per-user folder for the game). Reads give an empty result on failure.
class Files {
 public:
  static void SetAssetsFolder(std::string folder);  // where the shipped data lives
  static const std::string& AssetsFolder();         // the assets folder, no trailing separator
  // Where the player's files live: the per-user folder, --data-dir or a test's scratch folder,
  // set by the start-up. Created when set; a temporary folder, said in the log, when never set.
  static void SetPersistentDataPath(std::string folder);
  static const std::string& PersistentDataPath();
  // Called after every file written, set by the start-up: the page copies its data folder into
  // the browser's storage. Null (the default) calls nothing.
  static void SetAfterWrite(void (*listener)());
  static std::string AssetPath(const std::string& relative);  // a path inside the assets folder

  static bool Exists(const std::string& path);                         // a file or folder is there
  static std::optional<std::uintmax_t> Size(const std::string& path);  // bytes of a file
  static std::optional<std::string> ReadAllText(const std::string& path);  // whole file as text
  static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path);
  // Replaces the file atomically (temporary file, flush, rename); false when it could not.
  static bool WriteAllText(const std::string& path, const std::string& text);
  static bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
  static std::vector<std::string> ListFolder(const std::string& folder);  // names, sorted
  static bool CreateFolder(const std::string& folder);  // with its parents; true if it exists after
};

}  // namespace quillmoor::platform
