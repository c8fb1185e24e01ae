// SaveFile's one contact with the disk, apart from the stream code so that the stream code
// builds alone (the fuzz target).

#include "base/files.hpp"
#include "game/save_file.hpp"

namespace quillmoor {

SaveFile::Loaded SaveFile::ReadFile(const std::string& path) {
  Loaded loaded;
  const auto size = platform::Files::Size(path);
  if (size && *size > kMaxBytes) {
    loaded.message = "Cannot read the save file " + path + ": " + std::to_string(*size) +
                     " bytes, more than a save file holds";
    return loaded;
  }
  const auto bytes = platform::Files::ReadAllBytes(path);
  if (!bytes) {
    loaded.message = "Cannot read the save file " + path + ": it cannot be opened";
    return loaded;
  }
  loaded = Read(*bytes);
  if (loaded.status == Status::Unreadable) {
    loaded.message = "Cannot read the save file " + path + ": " + loaded.message;
  }
  return loaded;
}

}  // namespace quillmoor
