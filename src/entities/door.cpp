#include "entities/door.hpp"

#include <algorithm>

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/engine.hpp"
#include "game/characters.hpp"
#include "game/game_control.hpp"
#include "game/level_id.hpp"
#include "game/scene_names.hpp"
#include "level/level_definition.hpp"
#include "services/sound_manager.hpp"
#include "ui/dialog_helper.hpp"
#include "ui/screen_fade.hpp"

namespace quillmoor {

namespace {

PlayerData* Record() {
  GameControl* gc = GameControl::control.get();
  return gc ? &gc->playerData : nullptr;
}

}  // namespace

void Door::LoadSprites() {
  if (PlayerData* record = Record()) {
    const auto& opened = record->CurrentLevelMemory().openDoors;
    if (std::find(opened.begin(), opened.end(), GetDoorUniqueID()) != opened.end()) {
      open = true;
      displayLast = true;
    }
  }
  Interactible::LoadSprites();
}

std::string Door::GetDoorUniqueID() const {
  return objectID + "_" + nextSceneID + "_x_" + fromSceneID;
}

bool Door::Test() const {
  const PlayerData* record = Record();
  return record && record->Test(requirements);
}

platform::Handle<Door> Door::passing;

bool Door::IsPassing() const {
  return IsInvoking("LoadNextLevel");
}

bool Door::AnyPassing() {
  const Door* door = passing.get();
  return door && door->IsPassing();
}

void Door::MoveThrough() {
  // A second arrival while the level is about to change would use up the keys again.
  if (IsPassing()) return;
  if (!Record()) {
    platform::Log::Error("The door " + GetDoorUniqueID() +
                         " stays shut: there is no player record");
    return;
  }
  // A dead player is about to come back at the first level; a door must not take it elsewhere.
  if (Record()->currentLife <= 0.0f) return;
  if (!open && !Test()) {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayLockedDoor();
    StopBlink();
    indexPhrase = 0;
    ContinueDialog();
    return;
  }
  if (RefuseForPower(CharacterPowers::PassThroughSmallDoors,
                     "This character cannot go through this small door",
                     "_too_big_for_this_door")) {
    return;
  }
  if (!open && RefuseForPower(CharacterPowers::CreatePassages,
                              "This character cannot go through this passage not yet open",
                              "_cannot_create_passage")) {
    return;
  }
  GoThrough();
}

bool Door::RefuseForPower(CharacterPowers power, const char* logLine, const char* phrase) {
  if (specialAbilityRequired != power || Characters::Current().HasAbility(power)) return false;
  platform::Log::Info(logLine);
  const platform::Sprite face = sprites.empty() ? platform::Sprite{} : sprites.front();
  DialogHelper::ShowDialog(face, doorName, "", phrase, nullptr);
  StopBlink();
  return true;
}

void Door::GoThrough() {
  // Checked as fully as the level change checks it, and before anything is taken, so a door to
  // nowhere costs the player no key and gives no gift.
  if (!LevelDefinition::IsLevelTarget(nextSceneID)) {
    platform::Log::Error("The door " + GetDoorUniqueID() + " leads to no level (\"" + nextSceneID +
                         "\"); the player stays here");
    StopBlink();
    return;
  }
  // Nor to a level that is not there: the record saved on the way would start every later game
  // in an empty level that cannot be left.
  std::string world;
  std::int32_t number = 0;
  SplitLevelID(nextSceneID, world, number);
  if (const std::string file = LevelDefinition::FilePath(world, number);
      !platform::Files::Exists(file)) {
    platform::Log::Error("The door " + GetDoorUniqueID() + " leads to the level " +
                         LevelID(world, number) + ", which has no file (" + file +
                         "); the player stays here");
    StopBlink();
    return;
  }
  PlayerData& record = *Record();
  if (!actionCode.empty()) record.AddObject(actionCode);
  record.CurrentLevelMemory().openDoors.push_back(GetDoorUniqueID());
  for (const std::string& code : requirements) record.RemoveObject(code);
  Animate();
  if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayDoor();
  ScreenFade::FadeOutScene(kLoadDelay);  // black as the next level is loaded
  Invoke("LoadNextLevel", kLoadDelay, [this] { LoadNextLevel(); });
  passing = object().HandleTo(this);
  StopBlink();
}

void Door::LoadNextLevel() {
  PlayerData* record = Record();
  if (!record) return;
  const std::string previous = record->previousSceneID;
  record->previousSceneID = LevelID(record->currentWorld, record->currentLevel);
  if (!LevelDefinition::MakeLevelCurrent(nextSceneID, record)) {
    record->previousSceneID = previous;  // nothing changes; the log says why
    return;
  }
  GameControl::control->Save();
  engine().LoadScene(SceneNames::kLevel);
}

void Door::StartDialog() {
  indexPhrase = 0;
  ContinueDialog();
}

void Door::ContinueDialog() {
  if (indexPhrase < 0 || static_cast<std::size_t>(indexPhrase) >= phrases.size()) return;
  const platform::Sprite face = sprites.empty() ? platform::Sprite{} : sprites.front();
  DialogHelper::ShowDialog(face, doorName, "", phrases[static_cast<std::size_t>(indexPhrase)],
                           this);
  ++indexPhrase;
}

}  // namespace quillmoor
