// libFuzzer target for the player record's JSON reader (the scripts' "record" lines and
// save-from-json): any bytes go in as JSON text. The reader must refuse them with a message or
// read a record, without a crash, a hang or a huge allocation, and a record it reads must
// survive our writers:
//   - written as JSON, it reads back to the very same text (texts, not records, are compared: a
//     record may hold NaN);
//   - written as a save file, it reads back as the same record, or is one the save file's reader
//     refuses with a message (more than a save file holds), which the game and the tools then do
//     not write.

#include <cstdint>
#include <string>

#include "fuzz_support.hpp"
#include "game/record_json.hpp"
#include "game/save_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillmoor;
  constexpr const char* kTarget = "record_json_fuzz";
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto record = RecordFromJsonText(text, error);
  if (!record) {
    if (error.empty()) fuzz::Broken(kTarget, "a record refused without a message");
    return 0;
  }
  const std::string written = RecordToJson(*record);
  const auto back = RecordFromJsonText(written, error);
  if (!back) fuzz::Broken(kTarget, "a record we wrote is refused: " + error);
  if (RecordToJson(*back) != written) fuzz::Broken(kTarget, "a record we wrote reads back changed");

  const auto bytes = SaveFile::Write(*record);
  const SaveFile::Loaded loaded = SaveFile::Read(bytes);
  if (loaded.status != SaveFile::Status::Ok) {
    if (loaded.message.empty()) fuzz::Broken(kTarget, "a save refused without a message");
    return 0;
  }
  if (RecordToJson(loaded.record) != written) {
    fuzz::Broken(kTarget, "a record saved reads back changed");
  }
  return 0;
}
