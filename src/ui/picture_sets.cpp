/*
 * Finds sprite sets by name under the asset folders and picks the sprite that stands for the whole
 * set. Every lookup tests the name before a path is built from it, and a picked index is
 * bounds-checked, so a missing or short set yields an empty sprite instead of a read past the end.
 */
#include "ui/picture_sets.hpp"

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/resources.hpp"

namespace quillmoor {

using platform::Resources;
using platform::Sprite;

namespace {

Sprite At(const std::vector<Sprite>& sprites, std::size_t index) {
  return index < sprites.size() ? sprites[index] : Sprite{};
}

}  // namespace

bool PictureSets::IsPlainName(const std::string& name) {
  // An empty name would leave just the folder and ".png"; ".." is refused anywhere, so "a..b"
  // fails too.
  return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
         name.find("..") == std::string::npos;
}

std::vector<Sprite> PictureSets::Quiet(const std::string& folder, const std::string& name) {
  if (!IsPlainName(name) ||
      !platform::Files::Exists(platform::Files::AssetPath(folder + name + ".png"))) {
    return {};
  }
  return Resources::LoadAllSprites(folder + name);
}

Sprite PictureSets::First(const std::string& folder, const std::string& name) {
  if (!IsPlainName(name)) {
    platform::Log::Error("No picture for \"" + name + "\": not a plain picture name");
    return {};
  }
  return At(Resources::LoadAllSprites(folder + name), 0);
}

Sprite PictureSets::Face(const std::string& npcID) {
  std::vector<Sprite> set = Quiet("Characters/", npcID);
  // The first folder with a non-empty set wins, even if that set turns out too short below.
  if (set.empty()) set = Quiet("Monsters/", npcID);
  if (set.empty()) set = Quiet("Objects/", npcID);
  Sprite face = At(set, set.size() > 12 ? 11 : 1);
  if (!face.valid()) {
    platform::Log::Error("The quest giver " + npcID +
                         " has no picture of two sprites or more under Characters/, Monsters/ "
                         "or Objects/; its quest is shown without a face");
  }
  return face;
}

Sprite PictureSets::Character(const std::string& spriteName, bool& fullSheet) {
  const auto set = IsPlainName(spriteName) ? Resources::LoadAllSprites("Characters/" + spriteName)
                                           : std::vector<Sprite>{};
  // With 21 sprites index 11 is taken, with 20 index 1.
  fullSheet = set.size() > 20;
  return At(set, fullSheet ? 11 : 1);
}

}  // namespace quillmoor
