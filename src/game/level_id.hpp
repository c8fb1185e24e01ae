#pragma once

#include <cstdint>
#include <string>

namespace quillmoor {

// A level's ID: its world name, "_" and its number in decimal, left-padded with "0" to four
// characters ("world00_0001"). It names the level's file and keys the level's memory in the
// player record. The padding applies to the number as written: level -12 gives "0-12".
std::string LevelID(const std::string& world, std::int32_t number);
// The number part of a level ID alone: "0007" for 7, "12345" for 12345.
std::string LevelNumberText(std::int32_t number);

// The world name and level number a level ID names, folders and an extension allowed
// ("Levels/world00_0002.json"); false, with both left as they were, when it names none. Only
// what follows the last "/" or "\\" counts, so a folder part can never reach a file path. The
// world name is everything before the last "_" and may not be empty; the number is what follows
// it, up to an extension, in decimal (platform::Decimal).
bool SplitLevelID(const std::string& filePath, std::string& world, std::int32_t& number);

}  // namespace quillmoor
