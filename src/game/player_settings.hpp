#pragma once

#include <array>
#include <string>

namespace quillmoor {

// What the player chooses for the game as a whole and keeps from one run to the next, apart
// from the player record: how fast the dialog box types, which language the game speaks, where
// a defeat sends the player and whether the phone vibrates.
// Kept in a small JSON file of its own beside the save file ("/QuillmoorSettings.json"); the
// save file does not change.
struct PlayerSettings {
  static inline const std::string fileName = "/QuillmoorSettings.json";  // in the data folder

  // The values in the order the menus' buttons go through them; the first is the default.
  static constexpr std::array<const char*, 3> kTextSpeeds = {"normal", "fast", "instant"};
  static constexpr std::array<const char*, 3> kLanguages = {"device", "en", "fr"};
  // Classic: a beaten player starts the world again from its first level. Gentle: they come
  // back in the level they lost in, at the door they came in by.
  static constexpr std::array<const char*, 2> kDefeats = {"classic", "gentle"};

  std::string textSpeed = kTextSpeeds[0];  // "normal": the writer's own pace (0.1 s a letter)
  std::string language = kLanguages[0];    // "device": the language the device is set to
  std::string defeat = kDefeats[0];        // "classic": back to level 1 of the world
  // A short vibration when the hero is hit and when a chest opens, where the device has one.
  bool vibration = true;
  static constexpr int kHitVibrationMillis = 60;   // a blow taken
  static constexpr int kOpenVibrationMillis = 30;  // a chest (or a lever, a passage) opening

  // How long a letter takes against the writer's own delay: 1 normal, fast a third, 0 instant.
  float TextDelayFactor() const;
  // The language file's code: the chosen one, or the device's ("fr" for French, else "en").
  std::string LanguageCode(const std::string& systemLanguage) const;
  // A beaten player comes back in the level they lost in.
  bool GentleDefeat() const { return defeat == "gentle"; }

  void NextTextSpeed();  // normal -> fast -> instant -> normal
  void NextLanguage();   // device -> en -> fr -> device
  void NextDefeat();     // classic -> gentle -> classic
  void NextVibration() { vibration = !vibration; }

  // Asks the device for a vibration of that length (a line in the log says so), unless the
  // player turned vibration off.
  void Vibrate(int milliseconds) const;

  bool operator==(const PlayerSettings&) const = default;

  // The file's text, and the settings of a file's text. A text that is not a settings document
  // gives the defaults, a value the game does not know leaves that one setting at its default;
  // either way `problem` says what was wrong (empty when nothing was).
  std::string ToJson() const;
  static PlayerSettings FromJson(const std::string& text, std::string& problem);

  static std::string FilePath();  // the persistent data folder + fileName
  // The settings of the file. A missing or broken file gives the defaults, with one log line.
  static PlayerSettings Load();
  // Replaces the file atomically (as the save file is); false, with a log line, when it fails.
  bool Save() const;
};

}  // namespace quillmoor
