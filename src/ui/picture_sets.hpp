#pragma once

#include <string>
#include <vector>

#include "engine/image.hpp"

namespace quillmoor {

// The pictures the windows show for what the record names: items, ammunition, collectibles,
// quest givers and playable characters. Each name comes from a level or a save file, so only a
// plain name (no folder separator, no "..") is looked up; any other has no picture.
struct PictureSets {
  // The sprite set at folder + name, or none, without a word when there is no such picture
  // (most action codes are flags, not things with a picture).
  static std::vector<platform::Sprite> Quiet(const std::string& folder, const std::string& name);
  // The first sprite of the set at folder + name; invalid, with a log line, when there is none.
  static platform::Sprite First(const std::string& folder, const std::string& name);
  // A quest giver's face: its set under "Characters/", else "Monsters/", else "Objects/"; sprite 11
  // of a set of more than 12, else sprite 1. Invalid, with a log line, when no set has one.
  static platform::Sprite Face(const std::string& npcID);
  // A playable character's picture: sprite 11 of a set of more than 20 (a full sheet), else
  // sprite 1; `fullSheet` says which.
  static platform::Sprite Character(const std::string& spriteName, bool& fullSheet);

  static bool IsPlainName(const std::string& name);
};

}  // namespace quillmoor
