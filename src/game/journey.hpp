#pragma once

#include <cstdint>
#include <string>

namespace quillmoor {

class PlayerData;

// What the journey's end tells the player and the player record does not hold: how long the
// levels have been played and how often the player was beaten. Kept in a small JSON file of its
// own beside the save file ("/QuillmoorJourney.json") and written with the record, so that the
// save file, which the .NET game reads too, keeps its format. A new game starts a new journey.
struct Journey {
  static inline const std::string fileName = "/QuillmoorJourney.json";  // in the data folder

  double secondsPlayed = 0.0;  // game time spent in levels; pauses and menus are left out
  std::int32_t defeats = 0;    // times the player's life ran out

  bool operator==(const Journey&) const = default;

  // The file's text, and the journey of a file's text. A text that is not a journey document,
  // or a figure below 0, gives the defaults for what it got wrong; `problem` says what that was
  // (empty when nothing was).
  std::string ToJson() const;
  static Journey FromJson(const std::string& text, std::string& problem);

  static std::string FilePath();  // the persistent data folder + fileName
  // The journey of the file. A missing or broken file gives a journey from nothing, with one
  // log line.
  static Journey Load();
  // Replaces the file atomically (as the save file is); false, with a log line, when it fails.
  bool Save() const;
};

// The figures the ending shows: the journey's own and what the record counts.
struct JourneyFigures {
  double secondsPlayed = 0.0;
  std::int32_t monstersBeaten = 0;  // monsters killed
  std::int32_t coins = 0;           // coins found on the way (not those still held)
  std::int32_t questsDone = 0;      // quests completed
  std::int32_t defeats = 0;

  static JourneyFigures Of(const PlayerData& record, const Journey& journey);
  bool operator==(const JourneyFigures&) const = default;
};

// A time played as the ending shows it: "45 s" under a minute, "12 min" under an hour, else
// "2 h 05 min" (whole units, rounded down; the same in both languages).
std::string PlayedTimeText(double seconds);

}  // namespace quillmoor
