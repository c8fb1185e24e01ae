/*
 * Cycles, validates and stores the player's preferences as a small JSON document. Load reads the
 * file and passes its text to FromJson, which replaces each unrecognised choice with its default;
 * Save writes ToJson's text to the same path. The Next methods step through the value lists that
 * FromJson also checks against, so a stepped value passes validation when read back. Failures end
 * in defaults or a false result, with a log line, so callers get usable settings either way.
 */
#include "game/player_settings.hpp"

#include <algorithm>
#include <tuple>
#include <vector>

#include "base/files.hpp"
#include "base/log.hpp"
#include "platform/host.hpp"
#include "serialization/fields.hpp"
#include "serialization/json_mapper.hpp"

namespace quillmoor {

template <>
struct platform::Fields<PlayerSettings> {
  // The strings are the keys in the file: renaming one stops it matching files already written.
  static constexpr auto list = std::tuple(
      Field("textSpeed", &PlayerSettings::textSpeed), Field("language", &PlayerSettings::language),
      Field("defeat", &PlayerSettings::defeat), Field("vibration", &PlayerSettings::vibration));
};

namespace json = platform::json;

namespace {

// A settings file is a few dozen bytes; anything much larger is not one.
constexpr json::Limits kLimits{.maxBytes = 4096, .maxDepth = 4};

template <std::size_t N>
bool Known(const std::array<const char*, N>& values, const std::string& value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// The value after `value` in `values`, back to the first after the last (or for one unknown).
template <std::size_t N>
std::string After(const std::array<const char*, N>& values, const std::string& value) {
  const auto* at = std::find(values.begin(), values.end(), value);
  // The end test comes first, so at + 1 is formed only from a real element. With the text speeds,
  // "normal" gives "fast", while "instant" (last) and "turbo" (unknown) both give "normal".
  if (at == values.end() || at + 1 == values.end()) return values.front();
  return *(at + 1);
}

}  // namespace

float PlayerSettings::TextDelayFactor() const {
  if (textSpeed == "fast") return 1.0f / 3.0f;
  if (textSpeed == "instant") return 0.0f;
  return 1.0f;
}

std::string PlayerSettings::LanguageCode(const std::string& systemLanguage) const {
  // Any other value, "device" included, falls through to the system language, so "German" there
  // gives "en".
  if (language == "en" || language == "fr") return language;
  return systemLanguage == "French" ? "fr" : "en";
}

void PlayerSettings::NextTextSpeed() {
  textSpeed = After(kTextSpeeds, textSpeed);
}

void PlayerSettings::NextLanguage() {
  language = After(kLanguages, language);
}

void PlayerSettings::NextDefeat() {
  defeat = After(kDefeats, defeat);
}

void PlayerSettings::Vibrate(int milliseconds) const {
  if (!vibration) return;
  platform::Log::Info("A vibration of " + std::to_string(milliseconds) + " ms asked for");
  platform::host::Vibrate(milliseconds);
}

std::string PlayerSettings::ToJson() const {
  return json::WritePretty(*this);
}

PlayerSettings PlayerSettings::FromJson(const std::string& text, std::string& problem) {
  // Load takes a non-empty problem as a sign of trouble, so text left by an earlier call must go.
  problem.clear();
  std::vector<json::Fault> faults;
  auto read = json::ReadText<PlayerSettings>(text, faults, kLimits);
  if (!read) {
    problem = json::Summary(faults);
    return {};
  }
  // One value the game does not know (a newer version's, a hand edit) costs only that setting.
  std::vector<std::string> unknown;
  // Vibration has no such check, since either bool is a valid choice.
  if (!Known(kTextSpeeds, read->textSpeed)) {
    unknown.push_back("textSpeed \"" + read->textSpeed + "\"");
    read->textSpeed = PlayerSettings{}.textSpeed;
  }
  if (!Known(kLanguages, read->language)) {
    unknown.push_back("language \"" + read->language + "\"");
    read->language = PlayerSettings{}.language;
  }
  if (!Known(kDefeats, read->defeat)) {
    unknown.push_back("defeat \"" + read->defeat + "\"");
    read->defeat = PlayerSettings{}.defeat;
  }
  for (const std::string& what : unknown) {
    // A speed "turbo" and a defeat "hard" give: unknown textSpeed "turbo", unknown defeat "hard".
    problem += (problem.empty() ? "unknown " : ", unknown ") + what;
  }
  return *read;
}

std::string PlayerSettings::FilePath() {
  return platform::Files::PersistentDataPath() + fileName;
}

PlayerSettings PlayerSettings::Load() {
  const std::string path = FilePath();
  // Testing first keeps an ordinary first run an information line; a file that exists but can't be
  // read is logged as an error.
  if (!platform::Files::Exists(path)) {
    platform::Log::Info("No settings file " + path + " yet: the default settings");
    return {};
  }
  std::string fault;
  // The size limit already applies here, so an oversized file is refused before any parsing.
  const auto text = platform::Files::ReadAllText(path, kLimits.maxBytes, fault);
  if (!text) {
    platform::Log::Error("Cannot read the settings file " + path + " (" + fault +
                         "): the default settings");
    return {};
  }
  std::string problem;
  PlayerSettings settings = FromJson(*text, problem);
  if (!problem.empty()) {
    platform::Log::Error("The settings file " + path + " is broken (" + problem +
                         "): the defaults stand for what it got wrong");
  }
  return settings;
}

bool PlayerSettings::Save() const {
  const std::string path = FilePath();
  if (platform::Files::WriteAllText(path, ToJson())) return true;
  platform::Log::Error("The settings were not saved; " + path + " stays as it was");
  return false;
}

}  // namespace quillmoor
