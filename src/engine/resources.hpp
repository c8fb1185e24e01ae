#pragma once

#include <string>
#include <vector>

#include "engine/image.hpp"

namespace quillmoor::platform {

// Pictures under the assets folder, by resource path without extension ("Characters/Player_X").
// A sprite sheet is PATH.png with PATH.json beside it: a frame list in the array form that common
// sprite editors export ({"frames": [{"filename": ..., "frame": {"x","y","w","h"}}, ...]}).
// Loaded pictures are cached; a missing or broken file gives an empty result and one log line.
class Resources {
 public:
  // Every sprite of a sheet, in frame-list order. A picture without a frame list is one sprite.
  static std::vector<Sprite> LoadAllSprites(const std::string& resourcePath);
  // One picture as a single sprite; invalid when missing.
  static Sprite LoadSprite(const std::string& resourcePath);
  static void ClearCache();  // forget cached pictures (tests, or a new assets folder)
};

}  // namespace quillmoor::platform
