#pragma once

#include <string>

namespace quillmoor {

// The achievement identifiers that the online game service issued for this game. They are
// settings, not logic: copy them from the service's console when the achievements change, and
// nowhere else in the code (everything else names these constants).
struct GPGSIds {
  static inline const std::string achievement_breaker = "CgkI9p2m4qQZEAIQAQ";    // object broken
  static inline const std::string achievement_collector = "CgkI9p2m4qQZEAIQAg";  // collectible
  static inline const std::string achievement_serial_speaker = "CgkI9p2m4qQZEAIQAw";  // dialog
  static inline const std::string achievement_banker = "CgkI9p2m4qQZEAIQBA";    // coin picked up
  static inline const std::string achievement_explorer = "CgkI9p2m4qQZEAIQBQ";  // level explored
  static inline const std::string achievement_serial_killer = "CgkI9p2m4qQZEAIQBg";  // monster
};

}  // namespace quillmoor
