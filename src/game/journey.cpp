/*
 * Keeps the journey's figures in a small JSON file and turns them into what the ending shows. Load
 * reads the file's text and hands it to FromJson, which resets bad figures and names them in a
 * problem text that Load logs; Save writes the text ToJson makes. Both directions go through one
 * field list, so they agree on the keys. The ending's figures combine a journey with counts from
 * the player record.
 */
#include "game/journey.hpp"

#include <cmath>
#include <tuple>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"
#include "game/player_data.hpp"
#include "serialization/fields.hpp"
#include "serialization/json_mapper.hpp"

namespace quillmoor {

// The specialization has to stand before the first mapper call on a Journey, since a template may
// not be specialized after its implicit instantiation.
template <>
struct platform::Fields<Journey> {
  static constexpr auto list = std::tuple(Field("secondsPlayed", &Journey::secondsPlayed),
                                          Field("defeats", &Journey::defeats));
};

namespace json = platform::json;

namespace {

// A journey file is a few dozen bytes; anything much larger is not one.
constexpr json::Limits kLimits{.maxBytes = 4096, .maxDepth = 4};

}  // namespace

std::string Journey::ToJson() const {
  return json::WritePretty(*this);
}

Journey Journey::FromJson(const std::string& text, std::string& problem) {
  problem.clear();
  std::vector<json::Fault> faults;
  auto read = json::ReadText<Journey>(text, faults, kLimits);
  if (!read) {
    problem = json::Summary(faults);
    return {};
  }
  // A hand edit or a damaged file must not show a negative time or count on the ending.
  if (!std::isfinite(read->secondsPlayed) || read->secondsPlayed < 0.0) {
    problem = "secondsPlayed out of range";
    read->secondsPlayed = 0.0;
  }
  if (read->defeats < 0) {
    // Appends to what the time check may have left: a file with both figures negative reports
    // "secondsPlayed out of range, defeats below 0".
    problem += problem.empty() ? "defeats below 0" : ", defeats below 0";
    read->defeats = 0;
  }
  return *read;
}

std::string Journey::FilePath() {
  return platform::Files::PersistentDataPath() + fileName;
}

Journey Journey::Load() {
  const std::string path = FilePath();
  if (!platform::Files::Exists(path)) {
    platform::Log::Info("No journey file " + path + ": the journey's figures start from nothing");
    return {};
  }
  std::string fault;
  const auto text = platform::Files::ReadAllText(path, kLimits.maxBytes, fault);
  if (!text) {
    platform::Log::Error("Cannot read the journey file " + path + " (" + fault +
                         "): the journey's figures start from nothing");
    return {};
  }
  std::string problem;
  Journey journey = FromJson(*text, problem);
  if (!problem.empty()) {
    platform::Log::Error("The journey file " + path + " is broken (" + problem +
                         "): what it got wrong starts from nothing");
  }
  return journey;
}

bool Journey::Save() const {
  const std::string path = FilePath();
  if (platform::Files::WriteAllText(path, ToJson())) return true;
  platform::Log::Error("The journey's figures were not saved; " + path + " stays as it was");
  return false;
}

JourneyFigures JourneyFigures::Of(const PlayerData& record, const Journey& journey) {
  JourneyFigures figures;
  figures.secondsPlayed = journey.secondsPlayed;
  figures.monstersBeaten = record.achievements.kills;
  figures.coins = record.achievements.coins;
  for (const Quest& quest : record.quests) figures.questsDone += quest.status ? 1 : 0;
  figures.defeats = journey.defeats;
  return figures;
}

std::string PlayedTimeText(double seconds) {
  // NaN, infinities and negative times count as 0, so the cast below gets a finite value it can
  // hold.
  const double whole = std::isfinite(seconds) && seconds > 0.0 ? std::floor(seconds) : 0.0;
  // Past a century of play the figure stops growing rather than overflowing.
  const auto total = static_cast<long long>(std::fmin(whole, 3.2e9));
  if (total < 60) return std::to_string(total) + " s";
  const long long minutes = total / 60;
  if (minutes < 60) return std::to_string(minutes) + " min";
  // A rest under ten gets a leading zero: 7530 seconds make 125 minutes, so 2 hours and a rest of
  // 5, shown as "2 h 05 min".
  const long long rest = minutes % 60;
  return std::to_string(minutes / 60) + " h " + (rest < 10 ? "0" : "") + std::to_string(rest) +
         " min";
}

}  // namespace quillmoor
