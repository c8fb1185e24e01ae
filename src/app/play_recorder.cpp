#include "app/play_recorder.hpp"

#include <ctime>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "app/game_state.hpp"
#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "game/game_control.hpp"
#include "game/record_json.hpp"
#include "platform/device.hpp"

namespace quillmoor {

using json = nlohmann::ordered_json;
using platform::RawInput;

namespace {

std::string Dumped(const json& line) {
  // A log line may quote a broken file byte for byte: bytes that are not UTF-8 become U+FFFD.
  return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string InputLine(const RawInput& raw) {
  const auto at = [&raw](json line) {
    line.push_back(raw.position.x);
    line.push_back(raw.position.y);
    return line;
  };
  switch (raw.kind) {
    case RawInput::Kind::TouchDown:
      return Dumped({{"touch", at({"down", raw.fingerId})}});
    case RawInput::Kind::TouchMove:
      return Dumped({{"touch", at({"move", raw.fingerId})}});
    case RawInput::Kind::TouchUp:
      return Dumped({{"touch", at({"up", raw.fingerId})}});
    case RawInput::Kind::TouchCancel:
      return Dumped({{"touch", at({"cancel", raw.fingerId})}});
    case RawInput::Kind::MouseDown:
      return Dumped({{"mouse", at({"down"})}});
    case RawInput::Kind::MouseUp:
      return Dumped({{"mouse", at({"up"})}});
    case RawInput::Kind::MouseMove:
      return Dumped({{"mouse", at({"move"})}});
  }
  return {};
}

// The date and time in the report's name, UTC: "20270103-213000".
std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return std::string(text, length);
}

}  // namespace

PlayRecorder::PlayRecorder(platform::Engine& engine, std::uint64_t seed)
    : engine_(engine), seed_(seed) {
  engine_.input().KeepRaw(true);
  engine_.ObserveFrames([this](std::int64_t micros) { OnFrame(micros); });
}

PlayRecorder::~PlayRecorder() {
  engine_.ObserveFrames({});
  engine_.input().KeepRaw(false);
}

void PlayRecorder::OnFrame(std::int64_t micros) {
  CommitFrame();
  if (start_.empty()) TakeStart();
  const platform::Vec2 screen = engine_.ScreenSize();
  if (screen_ != screen) {
    screen_ = screen;
    inserts_.push_back(
        {frames_.size(),
         Dumped({{"screen", {static_cast<int>(screen.x), static_cast<int>(screen.y)}}})});
  }
  TakeInput();
  begun_ = micros;
}

void PlayRecorder::CommitFrame() {
  if (begun_) frames_.push_back(*std::exchange(begun_, std::nullopt));
}

void PlayRecorder::TakeInput() {
  for (const RawInput& raw : engine_.input().TakeRaw()) {
    inserts_.push_back({frames_.size(), InputLine(raw)});
  }
}

void PlayRecorder::TakeStart() {
  const GameControl* game = GameControl::control.get();
  if (game == nullptr) return;  // start-up has not read them yet
  // The game speaks French to a French device and English to any other.
  const bool french = platform::Device::SystemLanguage() == "French";
  start_.push_back(Dumped({{"lang", french ? "fr" : "en"}}));
  start_.push_back(Dumped({{"settings", json::parse(game->settings.ToJson())}}));
  start_.push_back(Dumped({{"record", json::parse(RecordToJson(game->playerData))}}));
}

void PlayRecorder::Line(const std::string& line) {
  CommitFrame();  // between frames: the last one begun has ended
  TakeInput();
  inserts_.push_back({frames_.size(), line});
}

std::string PlayRecorder::Report() const {
  std::string out;
  const auto put = [&out](const std::string& line) {
    out += line;
    out += '\n';
  };
  put(Dumped({{"note",
               "Quillmoor report: the play until Report was pressed, then the log's last lines. "
               "Replay it with: quillmoor --headless --script THIS_FILE"}}));
  put(Dumped({{"seed", seed_}}));
  for (const std::string& line : start_) put(line);
  // The frame under way (the one whose tap asked for the report) has not ended: it is left out
  // with the input that came for it, and the replay ends as that frame began.
  std::vector<std::int64_t> frames = frames_;
  if (begun_ && !engine_.inFrame()) frames.push_back(*begun_);
  std::size_t insert = 0;
  std::string run;
  std::size_t inRun = 0;
  const auto flush = [&] {
    if (inRun == 0) return;
    put("{\"frames\": [" + run + "]}");
    run.clear();
    inRun = 0;
  };
  for (std::size_t frame = 0; frame <= frames.size(); ++frame) {
    for (; insert < inserts_.size() && inserts_[insert].beforeFrame == frame; ++insert) {
      if (frame == frames.size() && engine_.inFrame()) break;  // the frame under way's input
      flush();
      put(inserts_[insert].line);
    }
    if (frame == frames.size()) break;
    if (inRun == kFramesPerLine) flush();
    if (inRun > 0) run += ", ";
    run += std::to_string(frames[frame]);
    ++inRun;
  }
  flush();
  // Where the report was made: the replay checks it reaches the same (and dumps what it reached).
  put(Dumped({{"expect", ReachedState(engine_)}}));
  put(Dumped({{"dump", true}}));
  const std::vector<std::string>& log = platform::Log::Lines();
  const std::size_t first = log.size() > kLogLines ? log.size() - kLogLines : 0;
  for (std::size_t i = first; i < log.size(); ++i) put(Dumped({{"note", "log: " + log[i]}}));
  return out;
}

std::string PlayRecorder::WriteReport() const {
  const std::string base = platform::Files::PersistentDataPath() + "/QuillmoorReport-" + Stamp();
  std::string path = base + ".jsonl";
  for (int n = 2; platform::Files::Exists(path) && n < 100; ++n) {
    path = base + "-" + std::to_string(n) + ".jsonl";
  }
  if (!platform::Files::WriteAllText(path, Report())) {
    platform::Log::Error("The report could not be written to " + path);
    return {};
  }
  platform::Log::Info("Report written to " + path);
  return path;
}

}  // namespace quillmoor
