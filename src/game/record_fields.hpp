#pragma once

#include <string_view>
#include <tuple>

#include "game/player_data.hpp"
#include "serialization/fields.hpp"

// The fields of the saved records, in declaration order: the one list that the save file's class
// descriptions, its writer and its reader, and the record's JSON form are all made from. The
// names are the .NET classes' member names, which both files use as they stand; `name` is the
// class's name in the save file. A new field is its member and one line here.

namespace quillmoor {

template <>
struct platform::Fields<Achievements> {
  using R = Achievements;
  static constexpr std::string_view name = "Achievements";
  static constexpr auto list =
      std::tuple(Field("collectionItems", &R::collectionItems), Field("coins", &R::coins),
                 Field("breaks", &R::breaks), Field("levels", &R::levels),
                 Field("kills", &R::kills), Field("discussions", &R::discussions));
};

template <>
struct platform::Fields<LevelMemory> {
  using R = LevelMemory;
  static constexpr std::string_view name = "LevelMemory";
  static constexpr auto list =
      std::tuple(Field("openDoors", &R::openDoors), Field("killedMonsters", &R::killedMonsters),
                 Field("interactedObjects", &R::interactedObjects));
};

template <>
struct platform::Fields<Quest> {
  using R = Quest;
  static constexpr std::string_view name = "Quest";
  static constexpr auto list = std::tuple(
      Field("questID", &R::questID), Field("npcID", &R::npcID), Field("npcName", &R::npcName),
      Field("questSentence", &R::questSentence), Field("status", &R::status),
      Field("worldFrom", &R::worldFrom), Field("levelFrom", &R::levelFrom));
};

template <>
struct platform::Fields<PlayerData> {
  using R = PlayerData;
  static constexpr std::string_view name = "PlayerData";
  static constexpr auto list = std::tuple(
      Field("achievements", &R::achievements), Field("isMusicOn", &R::isMusicOn),
      Field("isEffectsOn", &R::isEffectsOn), Field("musicVolume", &R::musicVolume),
      Field("currentLevel", &R::currentLevel), Field("currentWorld", &R::currentWorld),
      Field("previousSceneID", &R::previousSceneID), Field("visitedLevels", &R::visitedLevels),
      Field("maxLife", &R::maxLife), Field("currentLife", &R::currentLife),
      Field("currentPotions", &R::currentPotions), Field("currentMoney", &R::currentMoney),
      Field("unlockedCharacters", &R::unlockedCharacters),
      Field("currentCharacter", &R::currentCharacter), Field("actionCodes", &R::actionCodes),
      Field("collectibles", &R::collectibles), Field("ammo", &R::ammo),
      Field("maxAmmo", &R::maxAmmo), Field("quests", &R::quests));
};

}  // namespace quillmoor
