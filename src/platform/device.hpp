#pragma once

#include <string>

namespace quillmoor::platform {

// What the game knows of the device it runs on.
class Device {
 public:
  // The system language by its English name ("English", "French", ...): "English" when the system
  // names none, "Unknown" for a language the game does not know.
  static std::string SystemLanguage();
  // Forces the language the game sees, from a language code ("fr", "en", ...); empty clears it.
  static void OverrideLanguageCode(const std::string& code);
  static std::string LanguageNameForCode(const std::string& code);  // "fr" -> "French"
  static std::string PlatformName();  // the running platform, as SDL names it
};

}  // namespace quillmoor::platform
