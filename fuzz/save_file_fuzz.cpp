// libFuzzer target for the save file's reader: any bytes go in; the reader must refuse or
// accept them without a crash, a hang or a huge allocation (AddressSanitizer and
// UndefinedBehaviorSanitizer watch), and what it accepts must survive our writer:
//   - a graph the stream reader accepts, written again, reads again;
//   - a record the save file accepts, written, reads back to the very same bytes when written
//     again (bytes, not records, are compared: a record may hold NaN).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "game/save_file.hpp"
#include "serialization/nrbf/reader.hpp"
#include "serialization/nrbf/writer.hpp"

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "save_file_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillmoor;
  const std::span<const std::uint8_t> bytes(data, size);

  const platform::nrbf::ReadResult stream = platform::nrbf::Reader::Read(bytes);
  if (stream.graph) {
    const auto rewritten = platform::nrbf::Writer::Write(*stream.graph);
    const platform::nrbf::ReadResult again = platform::nrbf::Reader::Read(rewritten);
    if (!again.graph)
      Broken(("a graph we read, written again, is refused: " + again.error).c_str());
  } else if (stream.error.empty()) {
    Broken("a stream refused without a message");
  }

  const SaveFile::Loaded loaded = SaveFile::Read(bytes);
  if (loaded.status != SaveFile::Status::Ok) {
    if (loaded.message.empty()) Broken("a save file refused without a message");
    return 0;
  }
  const auto written = SaveFile::Write(loaded.record);
  const SaveFile::Loaded back = SaveFile::Read(written);
  if (back.status != SaveFile::Status::Ok)
    Broken(("a record we wrote is refused: " + back.message).c_str());
  if (SaveFile::Write(back.record) != written) Broken("a record we wrote reads back changed");
  return 0;
}
