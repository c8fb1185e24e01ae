// libFuzzer target for the language files' reader: any bytes go in as the text of a
// localization_*.json. The reader must refuse them with a message or read them, without a
// crash, a hang or a huge allocation; what it reads, written again, reads back to the very same
// text.

#include <cstdint>
#include <string>

#include "fuzz_support.hpp"
#include "localization/localization_data.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillmoor;
  constexpr const char* kTarget = "language_file_fuzz";
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto file = LocalizationData::Parse(text, error);
  if (!file) {
    if (error.empty()) fuzz::Broken(kTarget, "a file refused without a message");
    return 0;
  }
  const std::string written = file->ToCompactJson();
  const auto back = LocalizationData::Parse(written, error);
  if (!back) fuzz::Broken(kTarget, "a file we wrote is refused: " + error);
  if (back->ToCompactJson() != written) fuzz::Broken(kTarget, "a file we wrote reads back changed");
  return 0;
}
