// The player's settings file: what it reads back, and what a missing or broken file gives.

#include "game/player_settings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/files.hpp"
#include "base/log.hpp"

namespace quillmoor {
namespace {

using platform::Files;
using platform::Log;

TEST(PlayerSettingsTest, SettingsWrittenReadBackTheSame) {
  for (const char* speed : PlayerSettings::kTextSpeeds) {
    for (const char* language : PlayerSettings::kLanguages) {
      for (const char* defeat : PlayerSettings::kDefeats) {
        for (const bool vibration : {true, false}) {
          const PlayerSettings settings{speed, language, defeat, vibration};
          std::string problem;
          EXPECT_EQ(PlayerSettings::FromJson(settings.ToJson(), problem), settings);
          EXPECT_EQ(problem, "") << speed << " " << language << " " << defeat << " " << vibration;
        }
      }
    }
  }
}

TEST(PlayerSettingsTest, WhatAFileGetsWrongCostsOnlyThat) {
  const PlayerSettings defaults;
  const struct {
    const char* text;
    PlayerSettings expected;
    const char* problem;  // a part of the problem named; empty: none
  } cases[] = {
      {R"({"textSpeed": "fast", "language": "fr"})", {"fast", "fr"}, ""},
      {R"({"language": "en"})", {"normal", "en"}, ""},  // a newer setting missing: its default
      {R"({"textSpeed": "instant", "volume": 3})", {"instant", "device"}, ""},  // an older one
      {R"({"textSpeed": "turbo", "language": "fr"})", {"normal", "fr"}, "textSpeed \"turbo\""},
      {R"({"textSpeed": "fast", "language": "de"})", {"fast", "device"}, "language \"de\""},
      {R"({"textSpeed": 2, "language": "fr"})", defaults, "textSpeed"},
      // A file from before the defeat setting plays on as it did: classic.
      {R"({"textSpeed": "fast", "language": "fr"})", {"fast", "fr", "classic"}, ""},
      {R"({"defeat": "gentle"})", {"normal", "device", "gentle"}, ""},
      {R"({"language": "en", "defeat": "easy"})", {"normal", "en", "classic"}, "defeat \"easy\""},
      {R"({"defeat": "Gentle"})", defaults, "defeat \"Gentle\""},
      // A file from before the vibration setting vibrates; one that turned it off stays off.
      {R"({"textSpeed": "fast", "defeat": "gentle"})", {"fast", "device", "gentle", true}, ""},
      {R"({"vibration": false})", {"normal", "device", "classic", false}, ""},
      {R"({"vibration": "off", "language": "fr"})", defaults, "vibration"},
      {R"({"textSpeed": "fast", "language": "fr")", defaults, "JSON"},  // cut short
      {"", defaults, "JSON"},
      {"[]", defaults, "object"},
  };
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_EQ(PlayerSettings::FromJson(c.text, problem), c.expected) << c.text;
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "") << c.text;
    } else {
      EXPECT_THAT(problem, ::testing::HasSubstr(c.problem)) << c.text;
    }
  }
}

// Only "device" looks at the system's language, where French gives "fr" and the others tried give
// "en". An explicit choice wins over the system.
TEST(PlayerSettingsTest, TheLanguageCodeIsTheChosenOneOrTheDevicesOwn) {
  const struct {
    const char* language;
    const char* system;
    const char* code;
  } cases[] = {{"device", "French", "fr"},
               {"device", "German", "en"},
               {"device", "English", "en"},
               {"en", "French", "en"},
               {"fr", "English", "fr"}};
  for (const auto& c : cases) {
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((PlayerSettings{"normal", c.language}.LanguageCode(c.system)), c.code)
        << c.language << " on " << c.system;
  }
}

class PlayerSettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The result is ignored because the file may well not exist.
    std::remove(PlayerSettings::FilePath().c_str());
    Log::Clear();
  }
  void TearDown() override { std::remove(PlayerSettings::FilePath().c_str()); }
};

TEST_F(PlayerSettingsFileTest, SavedSettingsLoadAgainAndReplaceTheFileWhole) {
  ASSERT_TRUE((PlayerSettings{"instant", "fr"}.Save()));
  ASSERT_TRUE((PlayerSettings{"fast", "en"}.Save()));
  // Drops whatever the saves logged, so that the check below concerns Load alone.
  Log::Clear();
  EXPECT_EQ(PlayerSettings::Load(), (PlayerSettings{"fast", "en"}));
  EXPECT_THAT(Log::Lines(), ::testing::IsEmpty());
  // Nothing left beside it by the write.
  EXPECT_THAT(Files::ListFolder(Files::PersistentDataPath()),
              ::testing::Not(::testing::Contains(::testing::HasSubstr("Settings.json."))));
}

TEST_F(PlayerSettingsFileTest, AMissingOrBrokenFileGivesTheDefaultsWithOneLogLine) {
  EXPECT_EQ(PlayerSettings::Load(), PlayerSettings{});
  EXPECT_THAT(Log::Lines(), ::testing::ElementsAre(::testing::StartsWith("No settings file ")));
  // A text cut short, bytes that are not UTF-8, and 5000 spaces before "{}". JSON allows leading
  // spaces, so the length is all that is unusual about the third, and it still has to be refused.
  for (const std::string& broken : {std::string("{\"textSpeed\": \"fa"), std::string("\xff\xfe"),
                                    std::string(5000, ' ') + "{}"}) {
    ASSERT_TRUE(Files::WriteAllText(PlayerSettings::FilePath(), broken));
    // Needed in each round, because exactly one line is expected per file.
    Log::Clear();
    // Prints the size and not the content, which may be unprintable or very long.
    EXPECT_EQ(PlayerSettings::Load(), PlayerSettings{}) << broken.size();
    ASSERT_EQ(Log::Lines().size(), 1u) << broken.size();
    EXPECT_THAT(Log::Lines()[0], ::testing::HasSubstr(PlayerSettings::FilePath()));
  }
}

// A settings file that is no regular file gives the defaults at once, never waiting on a pipe
// nor reading a device without end; the next press writes a real file in its place.
TEST_F(PlayerSettingsFileTest, ASettingsFileThatIsNoRegularFileGivesTheDefaults) {
  const std::string path = PlayerSettings::FilePath();
  for (const bool pipe : {true, false}) {
    std::remove(path.c_str());
    if (pipe) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
      std::filesystem::create_symlink("/dev/zero", path);
    }
    Log::Clear();
    EXPECT_EQ(PlayerSettings::Load(), PlayerSettings{});
    EXPECT_THAT(Log::Lines(),
                ::testing::ElementsAre("Cannot read the settings file " + path +
                                       " (not a regular file): the default settings"));
    ASSERT_TRUE((PlayerSettings{"fast", "fr"}.Save()));
    EXPECT_EQ(PlayerSettings::Load(), (PlayerSettings{"fast", "fr"}));
  }
}

// A link planted at the temporary name an older writer used is not written through.
TEST_F(PlayerSettingsFileTest, SavingNeverWritesThroughALinkAtTheTemporaryName) {
  const std::string path = PlayerSettings::FilePath();
  const std::string victim = Files::PersistentDataPath() + "/elsewhere.txt";
  ASSERT_TRUE(Files::WriteAllText(victim, "not the game's"));
  std::filesystem::create_symlink(victim, path + ".tmp");
  ASSERT_TRUE((PlayerSettings{"instant", "en"}.Save()));
  EXPECT_EQ(PlayerSettings::Load(), (PlayerSettings{"instant", "en"}));
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
  EXPECT_EQ(Files::ReadAllText(victim), "not the game's");
  std::remove((path + ".tmp").c_str());
  std::remove(victim.c_str());
}

}  // namespace
}  // namespace quillmoor
