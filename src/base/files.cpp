#include "base/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "base/log.hpp"

namespace quillmoor::platform {
namespace fs = std::filesystem;
namespace {

struct Folders {
  std::string assets = QUILLMOOR_DEFAULT_ASSETS;
  std::string persistent;
  void (*afterWrite)() = nullptr;
};

Folders& State() {
  static Folders folders;
  return folders;
}

std::string WithoutTrailingSeparator(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

// Flushes the folder holding `path` to the disk: until then the folder may still name the old
// file after a power loss, although the new one is written. Filesystems that cannot flush a
// folder say EINVAL; there nothing more can be done.
void FlushFolderOf(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool flushed = fd >= 0 && (::fsync(fd) == 0 || errno == EINVAL);
  if (fd >= 0) ::close(fd);
  if (!flushed) Log::Error("Cannot flush the folder of " + path + ": its new name may not last");
}

// Writes to a temporary file beside the target, flushes it to the disk, then renames it over the
// target and flushes the folder, so a crash, a power loss or a full disk leaves either the old
// file or the new one, never half of one.
bool WriteAtomically(const std::string& path, const char* data, std::size_t size) {
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Cannot write " + path + ": cannot create " + temporary);
    return false;
  }
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = ::write(fd, data + written, size - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const bool flushed = written == size && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!flushed || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    Log::Error("Cannot write " + path + ": the disk refused the data");
    std::remove(temporary.c_str());
    return false;
  }
  FlushFolderOf(path);
  if (State().afterWrite != nullptr) State().afterWrite();
  return true;
}

}  // namespace

void Files::SetAssetsFolder(std::string folder) {
  State().assets = WithoutTrailingSeparator(std::move(folder));
}

void Files::SetAfterWrite(void (*listener)()) {
  State().afterWrite = listener;
}

const std::string& Files::AssetsFolder() {
  return State().assets;
}

void Files::SetPersistentDataPath(std::string folder) {
  State().persistent = WithoutTrailingSeparator(std::move(folder));
  CreateFolder(State().persistent);
}

const std::string& Files::PersistentDataPath() {
  auto& state = State();
  if (state.persistent.empty()) {
    state.persistent = (fs::temp_directory_path() / "quillmoor").string();
    Log::Error("No per-user data folder; saving in " + state.persistent);
    CreateFolder(state.persistent);
  }
  return state.persistent;
}

std::string Files::AssetPath(const std::string& relative) {
  return AssetsFolder() + "/" + relative;
}

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::optional<std::uintmax_t> Files::Size(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  return size;
}

std::optional<std::string> Files::ReadAllText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::string& path) {
  auto text = ReadAllText(path);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

bool Files::WriteAllText(const std::string& path, const std::string& text) {
  return WriteAtomically(path, text.data(), text.size());
}

bool Files::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return WriteAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<std::string> Files::ListFolder(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool Files::CreateFolder(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec);
}

}  // namespace quillmoor::platform
