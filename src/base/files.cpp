#include "base/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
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

// Opens `path` for reading when it is a regular file (after links); -1 and `fault` when not.
// The type is looked at before the file is opened, so that a device or a pipe is never opened at
// all, and again once it is open, in case another file took its place in between: a pipe is
// opened without waiting for a writer, so that even then nothing hangs.
int OpenRegular(const std::string& path, std::string& fault, bool& missing, std::uintmax_t& size) {
  missing = false;
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    missing = errno == ENOENT || errno == ENOTDIR;
    fault = missing ? "missing" : "cannot be opened (" + std::string(std::strerror(errno)) + ")";
    return -1;
  }
  if (!S_ISREG(status.st_mode)) {
    fault = "not a regular file";
    return -1;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    missing = errno == ENOENT;
    fault = missing ? "missing" : "cannot be opened (" + std::string(std::strerror(errno)) + ")";
    return -1;
  }
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    fault = "not a regular file";
    return -1;
  }
  size = static_cast<std::uintmax_t>(status.st_size);
  return fd;
}

// One read of at most `count` bytes, again when a signal broke it off; -1 on a failure.
ssize_t ReadSome(int fd, char* into, std::size_t count) {
  ssize_t n = 0;
  do {
    n = ::read(fd, into, count);
  } while (n < 0 && errno == EINTR);
  return n;
}

std::optional<std::string> ReadCapped(const std::string& path, std::size_t maxBytes,
                                      std::string& fault) {
  bool missing = false;
  std::uintmax_t size = 0;
  const int fd = OpenRegular(path, fault, missing, size);
  if (fd < 0) return std::nullopt;
  const std::string tooLarge = "larger than " + Files::BytesText(maxBytes);
  if (size > maxBytes) {
    ::close(fd);
    fault = tooLarge;
    return std::nullopt;
  }
  // The size is only what the file says: reading goes on past it, up to one byte past the cap.
  std::string text;
  text.reserve(static_cast<std::size_t>(size));
  constexpr std::size_t kChunk = std::size_t{64} << 10;
  for (;;) {
    const std::size_t had = text.size();
    const std::size_t want = std::min(kChunk, maxBytes + 1 - had);
    text.resize(had + want);
    const ssize_t n = ReadSome(fd, text.data() + had, want);
    if (n < 0) fault = "cannot be read (" + std::string(std::strerror(errno)) + ")";
    text.resize(had + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    if (n <= 0) break;
    if (text.size() > maxBytes) {
      fault = tooLarge;
      break;
    }
  }
  ::close(fd);
  if (!fault.empty()) return std::nullopt;
  return text;
}

// A new temporary file's name beside `path`: the target's own name, ".tmp-" and 16 hexadecimal
// digits of chance, so that no file left there, by a crash or by anyone, is ever taken for it.
std::string TemporaryName(const std::string& path) {
  std::random_device chance;
  const std::uint64_t number = std::uint64_t{chance()} << 32 | chance();
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(number));
  return path + ".tmp-" + digits;
}

// Writes to a temporary file beside the target, flushes it to the disk, then renames it over the
// target and flushes the folder, so that a crash, a power loss or a full disk leaves either the
// old file or the new one, never half of one. The temporary file is made anew, never opened
// through a link nor shared with a file already there; the rename replaces a link at the target
// by the file, and writes nothing through it.
bool WriteAtomically(const std::string& path, const char* data, std::size_t size) {
  constexpr int kTries = 8;  // a name already taken is tried again with another
  std::string temporary;
  int fd = -1;
  for (int i = 0; i < kTries && fd < 0; ++i) {
    temporary = TemporaryName(path);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    Log::Error("Cannot write " + path + ": cannot create a temporary file beside it (" +
               std::strerror(errno) + ")");
    return false;
  }
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = ::write(fd, data + written, size - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const bool flushed = written == size && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!flushed || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    Log::Error("Cannot write " + path + ": the disk refused the data");
    ::unlink(temporary.c_str());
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

std::optional<std::string> Files::ReadAllText(const std::string& path, std::size_t maxBytes,
                                              std::string& fault) {
  fault.clear();
  return ReadCapped(path, maxBytes, fault);
}

std::optional<std::string> Files::ReadAllText(const std::string& path, std::size_t maxBytes) {
  std::string fault;
  return ReadCapped(path, maxBytes, fault);
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::string& path,
                                                             std::size_t maxBytes,
                                                             std::string& fault) {
  auto text = ReadAllText(path, maxBytes, fault);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::string& path,
                                                             std::size_t maxBytes) {
  std::string fault;
  return ReadAllBytes(path, maxBytes, fault);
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

std::string Files::BytesText(std::size_t bytes) {
  constexpr std::size_t kKiB = 1024, kMiB = kKiB * kKiB;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

// --- InputFile --------------------------------------------------------------------------------

InputFile::InputFile(const std::string& path, std::size_t maxBytes)
    : maxBytes_(maxBytes), left_(maxBytes) {
  fd_ = OpenRegular(path, fault_, missing_, size_);
  if (fd_ >= 0 && size_ > maxBytes) {
    ::close(fd_);
    fd_ = -1;
    tooLong_ = true;
    fault_ = "larger than " + Files::BytesText(maxBytes);
  }
  if (fd_ < 0) stream_.setstate(std::ios::failbit);
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

InputFile::Buffer::int_type InputFile::Buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (file_.fd_ < 0 || !file_.fault_.empty()) return traits_type::eof();
  // One byte more than the cap allows is asked for: it tells a file that ends at the cap from
  // a longer one.
  const std::size_t want = std::min(bytes_.size(), file_.left_ + 1);
  const ssize_t n = ReadSome(file_.fd_, bytes_.data(), want);
  if (n < 0) {
    file_.fault_ = "cannot be read (" + std::string(std::strerror(errno)) + ")";
    return traits_type::eof();
  }
  std::size_t got = static_cast<std::size_t>(n);
  if (got > file_.left_) {
    got = file_.left_;
    file_.tooLong_ = true;
    file_.fault_ = "larger than " + Files::BytesText(file_.maxBytes_);
  }
  file_.left_ -= got;
  if (got == 0) return traits_type::eof();
  setg(bytes_.data(), bytes_.data(), bytes_.data() + got);
  return traits_type::to_int_type(bytes_[0]);
}

}  // namespace quillmoor::platform
