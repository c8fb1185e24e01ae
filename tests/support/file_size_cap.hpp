#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>

namespace quillmoor::testing {

// While it lives, no file this process writes may grow past `bytes`: a longer write fails as it
// would on a full disk. Unlike a folder without write permission, this stops root too, as the
// tests may run. (The signal such a write sends is ignored meanwhile, so the write fails
// instead of ending the process.)
class FileSizeCap {
 public:
  explicit FileSizeCap(std::size_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit capped = previous_;
    capped.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &capped);
    previousAction_ = ::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeCap() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousAction_);
  }
  FileSizeCap(const FileSizeCap&) = delete;
  FileSizeCap& operator=(const FileSizeCap&) = delete;

  // A shell's words for the same cap on the program it runs (its size counts 512-byte blocks).
  static const char* ShellPrefix() { return "trap '' XFSZ; ulimit -f 1; "; }

 private:
  rlimit previous_{};
  void (*previousAction_)(int) = nullptr;
};

}  // namespace quillmoor::testing
