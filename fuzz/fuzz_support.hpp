#pragma once

// What the fuzz targets share: how one says it found a fault, and a scratch folder of its own.

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace quillmoor::fuzz {

// A fault found: the message, then an abort, which libFuzzer reports with the input.
[[noreturn]] inline void Broken(const char* target, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", target, what.c_str());
  std::abort();
}

// A new empty folder for the run, removed at exit: in $TMPDIR when it is set, else in memory
// where the system has a folder there (/dev/shm), since targets that write files on every input
// would spend their time waiting on the disk's flushes. A run that found a fault ends without
// removing its folder; the next run of the target removes the folders of runs no longer there.
inline std::filesystem::path ScratchFolder(const char* target) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base = std::getenv("TMPDIR") == nullptr && fs::is_directory("/dev/shm", ec)
                            ? fs::path("/dev/shm")
                            : fs::temp_directory_path();
  const std::string prefix = std::string("quillmoor-") + target + "-";
  for (const fs::directory_entry& entry : fs::directory_iterator(base, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      fs::remove_all(entry.path(), ec);
    }
  }
  std::string name = (base / (prefix + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (::mkdtemp(name.data()) == nullptr) Broken(target, "cannot make a scratch folder");
  static fs::path made;
  made = name;
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(made, ignored);
  });
  return made;
}

// Writes `size` bytes as the whole of `file`.
inline void WriteFile(const char* target, const std::filesystem::path& file,
                      const std::uint8_t* data, std::size_t size) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr || (size > 0 && std::fwrite(data, 1, size, out) != size) ||
      std::fclose(out) != 0) {
    Broken(target, "cannot write " + file.string());
  }
}

}  // namespace quillmoor::fuzz
