/*
 * Builds player records for the tests from small inputs: one drawn at random from a seed, one
 * grown to a given number of levels. Both start from a default PlayerData, so a field they leave
 * alone keeps its default. The order of the random draws is part of the result: a draw added in
 * the middle changes the rest of that seed's record.
 */
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/player_data.hpp"

namespace quillmoor::testing {

// A player record drawn from `seed`: every field set, texts with accents, emoji, CJK, quotes,
// controls and empty texts, levels and counts of both signs, maps in a non-sorted order.
inline PlayerData RandomRecord(std::uint32_t seed) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  static const std::vector<std::string> words = {
      "key_red",           "",          "clé_café", "🗝️_old", "日本の子",
      "quote\"d",          "new\nline", "tab\t",    "NOTkey_red",  "COMPLETEquest_1",
      "projectile_arrow1", "a\u0001b",  "forêt"};
  auto word = [&] {
    return words[static_cast<std::size_t>(pick(0, static_cast<int>(words.size()) - 1))];
  };
  auto texts = [&](int most) {
    std::vector<std::string> out(static_cast<std::size_t>(pick(0, most)));
    // The suffix keeps these texts from being empty: the empty word gives one like "_42".
    for (auto& t : out) t = word() + "_" + std::to_string(pick(-9, 99));
    return out;
  };
  PlayerData r;
  r.achievements = {pick(0, 60), pick(0, 5000), pick(0, 300),
                    pick(0, 80), pick(0, 900),  pick(0, 40)};
  r.isMusicOn = pick(0, 1) == 1;
  r.isEffectsOn = pick(0, 1) == 1;
  r.musicVolume = static_cast<float>(pick(0, 100000)) / 1000.0f;
  r.currentLevel = pick(-3, 12345);
  r.currentWorld = word();
  r.previousSceneID = pick(0, 3) == 0 ? "" : word() + "_0001";
  for (int i = pick(0, 12); i > 0; --i) {
    r.visitedLevels.insert(word() + "_" + std::to_string(pick(0, 50)),
                           LevelMemory{texts(3), texts(6), texts(4)});
  }
  r.maxLife = pick(1, 10);
  // Quarters from -2 to 10 have exact binary forms.
  r.currentLife = static_cast<float>(pick(-8, 40)) / 4.0f;
  r.currentPotions = pick(0, 9);
  r.currentMoney = pick(0, 20) == 0 ? 2147483647 : pick(0, 100000);
  // Starts at 1, so the first entry keeps its default.
  for (std::size_t i = 1; i < r.unlockedCharacters.size(); ++i)
    r.unlockedCharacters[i] = pick(0, 2) == 0;
  r.currentCharacter = pick(0, 9);
  r.actionCodes = texts(14);
  for (int i = pick(0, 6); i > 0; --i) r.collectibles.insert("collectible_" + word(), pick(1, 25));
  r.maxAmmo = pick(5, 99);
  // Has to come after maxAmmo is drawn, as that is the upper bound here.
  for (int i = pick(0, 4); i > 0; --i) r.ammo.insert("projectile_" + word(), pick(-3, r.maxAmmo));
  for (int i = pick(0, 5); i > 0; --i) {
    Quest q("quest_" + std::to_string(i), word(), word(), word() + " " + word(), word(),
            pick(-12, 40));
    q.status = pick(0, 1) == 1;
    r.quests.push_back(q);
  }
  return r;
}

// A record that has visited `count` levels, each with a few doors, monsters and objects used.
inline PlayerData ManyLevelsRecord(int count) {
  PlayerData r;
  for (int i = 0; i < count; ++i) {
    r.currentLevel = i % 200 + 1;
    r.currentWorld = "world0" + std::to_string(i / 200);
    // CurrentLevelID takes no argument, so level and world must be set first. Each world holds 200
    // levels: i = 199 is level 200 of world00, i = 200 is level 1 of world01.
    const std::string id = r.CurrentLevelID();
    LevelMemory& m = r.visitedLevels[id];
    // The three remainders vary the lists from level to level: i = 0 gets one door and nothing
    // else, i = 7 gets two doors, two monsters and three objects.
    for (int k = 0; k < i % 3 + 1; ++k)
      m.openDoors.push_back(id + "_door_" + std::to_string(k) + "_0");
    for (int k = 0; k < i % 5; ++k)
      m.killedMonsters.push_back(id + "_monster_" + std::to_string(k) + "_4");
    for (int k = 0; k < i % 4; ++k)
      m.interactedObjects.push_back(id + "_chest_" + std::to_string(k) + "_2");
  }
  r.achievements.levels = count;
  return r;
}

}  // namespace quillmoor::testing
