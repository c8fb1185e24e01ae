// SaveFile's one contact with the disk, apart from the stream code so that the stream code
// builds alone (the fuzz target).

#include "base/files.hpp"
#include "game/save_file.hpp"

namespace quillmoor {

SaveFile::Loaded SaveFile::ReadFile(const std::string& path) {
  Loaded loaded;
  std::string fault;
  const auto bytes = platform::Files::ReadAllBytes(path, kMaxBytes, fault);
  if (!bytes) {
    loaded.message = "Cannot read the save file " + path + ": " + fault;
    return loaded;
  }
  loaded = Read(*bytes);
  if (loaded.status == Status::Unreadable) {
    loaded.message = "Cannot read the save file " + path + ": " + loaded.message;
  }
  return loaded;
}

}  // namespace quillmoor
