#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace quillmoor::testing {

// An empty folder of a test's own under the system's temporary folder, removed with the object.
// CTest runs tests in parallel processes, so the name holds the process and the running test:
// "quillmoor-" + purpose + "-" + pid + "-" + test name.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view purpose) : path_(FolderFor(purpose)) {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);  // left over by a killed run
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    if (keepOnFailure_ && ::testing::Test::HasFailure()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string string() const { return path_.string(); }
  std::filesystem::path operator/(const std::filesystem::path& relative) const {
    return path_ / relative;
  }
  std::string Path(const std::filesystem::path& relative) const {
    return (path_ / relative).string();
  }

  // Writes `text` to the file at `relative`, making its folders; the full path.
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view text) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  // A failed test leaves the folder behind for a look at what it wrote.
  void KeepOnFailure() { keepOnFailure_ = true; }

 private:
  static std::filesystem::path FolderFor(std::string_view purpose) {
    std::string name = "quillmoor-" + std::string(purpose) + "-" + std::to_string(::getpid());
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
      name += "-" + std::string(test->test_suite_name()) + "." + test->name();
    }
    for (char& c : name) {
      if (c == '/') c = '_';  // parameterised tests' names hold slashes
    }
    return std::filesystem::temp_directory_path() / name;
  }

  std::filesystem::path path_;
  bool keepOnFailure_ = false;
};

}  // namespace quillmoor::testing
