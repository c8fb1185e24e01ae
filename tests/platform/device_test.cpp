/*
 * Turns language codes into English language names, first by direct lookup and then from the
 * process environment. The environment tests share a fixture that empties the locale variables
 * before a test and restores them after it, so the machine's own locale cannot change a result. An
 * override outranks the environment until an empty code clears it.
 */
#include "platform/device.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace quillmoor::platform {
namespace {

TEST(DeviceTest, LanguageCodesMapToEnglishNames) {
  // Letter case, region and encoding do not matter: "pt_BR.UTF-8" is looked up as "pt". "french"
  // stays unknown, so matching its first two letters would be wrong.
  const std::pair<const char*, const char*> cases[] = {
      {"en", "English"},   {"fr", "French"},      {"de", "German"},
      {"es", "Spanish"},   {"it", "Italian"},     {"pt", "Portuguese"},
      {"nl", "Dutch"},     {"ja", "Japanese"},    {"FR", "French"},
      {"fr_FR", "French"}, {"fr-CA", "French"},   {"pt_BR.UTF-8", "Portuguese"},
      {"nb", "Norwegian"}, {"iw", "Hebrew"},      {"xx", "Unknown"},
      {"", "Unknown"},     {"french", "Unknown"},
  };
  for (auto [code, name] : cases) EXPECT_EQ(Device::LanguageNameForCode(code), name) << code;
}

// Sets LANG and LANGUAGE for one test and puts them back afterwards.
class SystemLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // LC_ALL and LC_MESSAGES outrank LANG under POSIX, so a value left in the shell could hide the
    // one a test sets.
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
      const char* value = std::getenv(name);
      // Copied before unsetenv, which may invalidate getenv's pointer; nullopt keeps an unset
      // variable apart from an empty one.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    Device::OverrideLanguageCode("");
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SystemLanguageTest, ComesFromTheSystemLocale) {
  const std::pair<const char*, const char*> cases[] = {
      {"fr_FR.UTF-8", "French"},
      {"de_DE", "German"},
      {"C.UTF-8", "English"},
      {"sw_KE", "Unknown"},
  };
  for (auto [lang, name] : cases) {
    setenv("LANG", lang, 1);
    EXPECT_EQ(Device::SystemLanguage(), name) << lang;
  }
  unsetenv("LANG");
  EXPECT_EQ(Device::SystemLanguage(), "English") << "no locale at all";
}

TEST_F(SystemLanguageTest, AnOverrideWinsUntilCleared) {
  setenv("LANG", "de_DE.UTF-8", 1);
  Device::OverrideLanguageCode("fr");
  EXPECT_EQ(Device::SystemLanguage(), "French");
  Device::OverrideLanguageCode("en");
  EXPECT_EQ(Device::SystemLanguage(), "English");
  Device::OverrideLanguageCode("");
  EXPECT_EQ(Device::SystemLanguage(), "German");
}

}  // namespace
}  // namespace quillmoor::platform
