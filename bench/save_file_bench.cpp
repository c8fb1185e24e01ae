// The save file's costs: encoding and decoding a long game's record (1,000 visited levels), and
// the whole save at a door (the previous file checked and kept as the backup, the new one
// written and flushed).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "allocation_count.hpp"
#include "base/files.hpp"
#include "game/game_control.hpp"
#include "game/save_file.hpp"
#include "serialization/nrbf/reader.hpp"
#include "serialization/nrbf/writer.hpp"

namespace {

using namespace quillmoor;

// A record of `count` visited levels, each with a few doors gone through, monsters killed and
// objects used, plus the other fields of a game well under way.
PlayerData LongGame(int count) {
  PlayerData r;
  for (int i = 0; i < count; ++i) {
    const std::string id = "world0" + std::to_string(i / 100) + "_" +
                           std::string(i % 100 + 1 < 10 ? "000" : "00") +
                           std::to_string(i % 100 + 1);
    LevelMemory& m = r.visitedLevels[id];
    for (int k = 0; k < i % 3 + 1; ++k)
      m.openDoors.push_back(id + "_door_" + std::to_string(k) + "_0");
    for (int k = 0; k < i % 5; ++k)
      m.killedMonsters.push_back(id + "_monster_" + std::to_string(k) + "_4");
    for (int k = 0; k < i % 4; ++k)
      m.interactedObjects.push_back(id + "_chest_" + std::to_string(k) + "_2");
  }
  for (int i = 0; i < 60; ++i) r.actionCodes.push_back("key_" + std::to_string(i % 25));
  for (int i = 0; i < 20; ++i) r.collectibles["collectible_" + std::to_string(i)] = i;
  for (int i = 0; i < 20; ++i) {
    r.quests.emplace_back("quest_" + std::to_string(i), "npc_" + std::to_string(i), "Ödön",
                          "Bring me three feathers, s'il vous plaît.", "world01", i);
  }
  r.achievements.levels = count;
  return r;
}

void BM_SaveFileWrite(benchmark::State& state) {
  const PlayerData record = LongGame(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto stream = SaveFile::Write(record);
    bytes = stream.size();
    benchmark::DoNotOptimize(stream);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SaveFileWrite)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SaveFileRead(benchmark::State& state) {
  const auto stream = SaveFile::Write(LongGame(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    auto loaded = SaveFile::Read(stream);
    if (loaded.status != SaveFile::Status::Ok) state.SkipWithError(loaded.message.c_str());
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["file_bytes"] = static_cast<double>(stream.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_SaveFileRead)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The most the reader holds at once, against the file's size: the long game's record (0), and
// files of N empty strings, the smallest objects a stream can hold (six bytes each): one under
// the count of objects a save may hold, and one far past it, refused part way.
void BM_SaveFileReadPeak(benchmark::State& state) {
  std::vector<std::uint8_t> stream;
  if (state.range(0) == 0) {
    stream = SaveFile::Write(LongGame(1000));
  } else {
    stream = SaveFile::Write(PlayerData{});
    auto graph = std::move(*platform::nrbf::Reader::Read(stream).graph);
    std::vector<platform::nrbf::Value> texts;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
      texts.push_back(platform::nrbf::Value::Link(graph.AddString("")));
    }
    const auto items = graph.AddArray(platform::nrbf::MemberType::String(), std::move(texts));
    platform::nrbf::Object& root = graph.objects[graph.root];
    const auto& names = root.classInfo->memberNames;
    const auto codes = std::find(names.begin(), names.end(), "actionCodes") - names.begin();
    auto& list = graph.objects[root.values[static_cast<std::size_t>(codes)].AsObject()];
    list.values[0] = platform::nrbf::Value::Link(items);
    list.values[1] = platform::nrbf::Value::Int32(static_cast<std::int32_t>(state.range(0)));
    stream = platform::nrbf::Writer::Write(graph);
  }
  std::uint64_t peak = 0;
  bool read = false;
  for (auto _ : state) {
    bench::ResetPeak();
    const std::uint64_t before = bench::Allocated().live;
    auto loaded = SaveFile::Read(stream);
    read = loaded.status == SaveFile::Status::Ok;
    benchmark::DoNotOptimize(loaded);
    peak = bench::Allocated().peak - before;
  }
  state.counters["file_bytes"] = static_cast<double>(stream.size());
  state.counters["peak_bytes"] = static_cast<double>(peak);
  state.counters["peak_per_file_byte"] =
      static_cast<double>(peak) / static_cast<double>(stream.size());
  state.counters["read"] = read ? 1 : 0;
}
BENCHMARK(BM_SaveFileReadPeak)->Arg(0)->Arg(250'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// What a door costs: GameControl::Save on a real folder, fsync included.
void BM_GameControlSaveAtADoor(benchmark::State& state) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("quillmoor-bench-" + std::to_string(::getpid()));
  platform::Files::SetPersistentDataPath(folder.string());
  GameControl control;
  control.playerData = LongGame(static_cast<int>(state.range(0)));
  control.Save();  // a previous save to keep as the backup
  for (auto _ : state) control.Save();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameControlSaveAtADoor)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
