// libFuzzer target for the settings file's reader: any bytes go in as the text of
// QuillmoorSettings.json. The reader always gives settings (the defaults for what it cannot use,
// and a problem saying so), without a crash, a hang or a huge allocation; what it gives, written,
// reads back the same, with no problem.

#include <cstdint>
#include <string>

#include "fuzz_support.hpp"
#include "game/player_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillmoor;
  constexpr const char* kTarget = "settings_fuzz";
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const PlayerSettings settings = PlayerSettings::FromJson(text, problem);
  const std::string written = settings.ToJson();
  std::string again;
  const PlayerSettings back = PlayerSettings::FromJson(written, again);
  if (!again.empty()) fuzz::Broken(kTarget, "settings we wrote have a problem: " + again);
  if (back != settings) fuzz::Broken(kTarget, "settings we wrote read back changed");
  return 0;
}
