#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "entities/monster.hpp"
#include "entities/non_player_character.hpp"
#include "entity_scene.hpp"
#include "game/characters.hpp"
#include "level/level_definition.hpp"
#include "services/sound_manager.hpp"

namespace quillmoor::testing {

// The level scene of EntityScene with monsters and villagers made by the level generator from
// level records, as a level file gives them; the camera sees the whole 8 x 6 ground.
class CreatureScene : public EntityScene {
 protected:
  static constexpr int kRedRidingHood = 0;  // Attack
  static constexpr int kHansel = 1;         // Attack and AttackFromDistance

  void SetUp() override {
    EntityScene::SetUp();
    Sheet("Monsters/Wolf", 1);
    Sheet("Characters/Smith", 1);
    Sheet("Folk/Fairy", 1);
    Sheet("Attacks/Blow_black", 5);
    Sheet("Attacks/Blow_yellow", 5);
    Sheet("Attacks/projectile_arrow_bone", 1);
    Sheet("Attacks/projectile_rotate_bone", 1);
    Sheet("Speech/What", 4);
    Sheet("Speech/Question", 3);
    ViewWholeGround();
  }
  void TearDown() override {
    Characters::list.clear();  // the table comes back as the game has it
    EntityScene::TearDown();
  }
  // Builds the level scene again (the record stays), the camera over the whole ground.
  void RebuildLevel() {
    Rebuild();
    ViewWholeGround();
  }
  void ViewWholeGround() {
    auto* camera = engine.mainCamera();
    camera->fitWorldRect.reset();
    camera->orthographicSize = 8.0f;
    camera->object().transform.position = {8.0f, 6.0f, -10.0f};
    controller->Prepare();  // the path map over the ground painted since the scene started
  }

  LevelGenerator& Generator() { return *engine.FindFirst<LevelGenerator>(); }
  Object& Layer(int index) { return *grid->object().child(static_cast<std::size_t>(index)); }

  // A wolf of the given route, with the record's defaults, changed by `edit`; started.
  Monster& AddMonster(const std::vector<Cell>& route,
                      const std::function<void(MonsterDefinition&)>& edit = {}) {
    MonsterDefinition d;
    d.characterID = "Wolf";
    d.characterType = "Monsters";
    d.attackID = "Blow_black";
    for (const Cell& c : route) d.pathToFollow.emplace_back(c.x, c.y);
    if (edit) edit(d);
    LevelDefinition def;
    def.monsters = {d};
    LevelGenerator::LoadMonsters(*grid, def, *Generator().monsterTemplate);
    Object& monsters = Layer(GridManager::INDEX_MONSTERS);
    Monster& monster = *monsters.child(monsters.childCount() - 1)->GetComponent<Monster>();
    Step();
    return monster;
  }
  // A smith standing on one cell, who says `phrases`; changed by `edit`; started.
  NonPlayerCharacter& AddVillager(
      std::vector<std::string> phrases,
      const std::function<void(NonPlayerCharacterDefinition&)>& edit = {}) {
    NonPlayerCharacterDefinition d;
    d.characterID = "Smith";
    d.characterType = "Characters";
    d.npcName = "_smith";
    d.phrases = std::move(phrases);
    d.pathToFollow = {TilePlot(5, 3)};
    if (edit) edit(d);
    LevelDefinition def;
    def.npcs = {d};
    LevelGenerator::LoadNonPlayerCharacters(*grid, def, *Generator().npcTemplate);
    Object& npcs = Layer(GridManager::INDEX_NPC);
    NonPlayerCharacter& npc =
        *npcs.child(npcs.childCount() - 1)->GetComponent<NonPlayerCharacter>();
    Step();
    return npc;
  }

  void PutPlayer(Cell cell) {
    controller->object().SetWorldPosition(controller->CellPosition(cell));
  }
  Cell CellOf(const Object& o) const { return grid->WorldToCell(o.WorldPosition()); }
  float Life() const { return Record().currentLife; }
  // Plays Step() until `done` holds, at most `seconds` of game time; the seconds it took.
  float Until(const std::function<bool()>& done, float seconds) {
    const float start = engine.time();
    while (!done() && engine.time() - start < seconds) Step();
    return engine.time() - start;
  }
  // Plays a character who has the power Invisibility besides a close attack.
  void PlayInvisibleCharacter() {
    Characters::LoadListIfNull();
    CharacterInfo ghost = Characters::list[kRedRidingHood];
    ghost.power2 = CharacterPowers::Invisibility;
    Characters::list.push_back(ghost);
    Record().currentCharacter = static_cast<std::int32_t>(Characters::list.size() - 1);
  }
  // The dialog box, opened as a talk would: a modal window.
  void OpenDialog() { DialogHelper::ShowDialog(platform::Sprite{}, "_x", "_y", nullptr); }
  void CloseDialog() { engine.FindFirst<DialogHelper>()->object().SetActive(false); }
  // The clip the effects channel last started.
  static const SoundManager::Clip& LastSound() { return SoundManager::instance->source->clip(); }
};

}  // namespace quillmoor::testing
