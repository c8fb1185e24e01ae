// libFuzzer target for the world map's reader: any bytes go in as the text of Map/worlds.json.
// The reader must refuse them with a message or read a map, without a crash, a hang or a huge
// allocation; a map it reads, written again, reads back to the very same text.

#include <cstdint>
#include <string>

#include "fuzz_support.hpp"
#include "map/map_whole_world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillmoor;
  constexpr const char* kTarget = "world_map_fuzz";
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string fault;
  const auto map = MapWholeWorld::Parse(text, "worlds.json", fault);
  if (!map) {
    if (fault.empty()) fuzz::Broken(kTarget, "a map refused without a message");
    return 0;
  }
  const std::string written = map->ToJson();
  const auto back = MapWholeWorld::Parse(written, "written", fault);
  if (!back) fuzz::Broken(kTarget, "a map we wrote is refused: " + fault);
  if (back->ToJson() != written) fuzz::Broken(kTarget, "a map we wrote reads back changed");
  return 0;
}
