#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

namespace quillmoor::platform {

// Files the game reads and writes: the read-only assets folder it ships with, and the persistent
// data folder (the platform's per-user folder for the game). Reads give an empty result on failure.
//
// Every read opens regular files only (a link to one is followed): a folder, a device or a pipe
// is refused without being waited on, and no read takes more than its cap, whatever size the
// file claims. Every write makes a new file of its own beside the target and renames it over the
// target, so that a link planted where the game writes is replaced, never written through.
class Files {
 public:
  // The cap of a whole-file read whose caller names none: more than any file of the game holds.
  static constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;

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

  static bool Exists(const std::string& path);  // a file or folder is there
  // The whole of a regular file of at most `maxBytes` bytes. Nothing when it is missing, is no
  // regular file, holds more than `maxBytes` (reading stops one byte past them) or cannot be
  // read; `fault` then says why, in words that end a log line ("is not a regular file").
  static std::optional<std::string> ReadAllText(const std::string& path, std::size_t maxBytes,
                                                std::string& fault);
  static std::optional<std::string> ReadAllText(const std::string& path,
                                                std::size_t maxBytes = kMaxReadBytes);
  static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path,
                                                               std::size_t maxBytes,
                                                               std::string& fault);
  static std::optional<std::vector<std::uint8_t>> ReadAllBytes(
      const std::string& path, std::size_t maxBytes = kMaxReadBytes);
  // Replaces the file atomically (a new temporary file, flush, rename); false when it could not.
  static bool WriteAllText(const std::string& path, const std::string& text);
  static bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
  static std::vector<std::string> ListFolder(const std::string& folder);  // names, sorted
  static bool CreateFolder(const std::string& folder);  // with its parents; true if it exists after
  // "16 MiB", "4 KiB", "100 bytes": a cap as a message says it.
  static std::string BytesText(std::size_t bytes);
};

// A regular file read as a stream, at most `maxBytes` of it, for a reader that parses as it
// reads and never holds the whole text. It opens what ReadAllText would read: a file whose size
// is over the cap is not opened, and the stream of one that holds more than it said ends at the
// cap, where TooLong() says that the file went on.
class InputFile {
 public:
  InputFile(const std::string& path, std::size_t maxBytes);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  bool Missing() const { return missing_; }      // not opened because nothing is there
  std::uintmax_t Size() const { return size_; }  // the size the opened file says it has
  std::istream& Stream() { return stream_; }
  // Why it could not be opened, or why its stream ended before the file did (the cap, a failed
  // read); empty while neither happened.
  const std::string& Fault() const { return fault_; }
  bool TooLong() const { return tooLong_; }

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(InputFile& file) : file_(file) {}

   protected:
    int_type underflow() override;

   private:
    InputFile& file_;
    std::vector<char> bytes_ = std::vector<char>(std::size_t{64} << 10);
  };

  int fd_ = -1;
  std::uintmax_t size_ = 0;
  std::size_t maxBytes_ = 0;
  std::size_t left_ = 0;  // bytes the cap still allows
  bool missing_ = false;
  bool tooLong_ = false;
  std::string fault_;
  Buffer buffer_{*this};
  std::istream stream_{&buffer_};
};

}  // namespace quillmoor::platform
