#include "entities/non_player_character.hpp"

#include "base/log.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "entities/interactible.hpp"
#include "entities/player_movement.hpp"
#include "game/achievements.hpp"
#include "game/game_control.hpp"
#include "game/scene_names.hpp"
#include "services/sound_manager.hpp"
#include "ui/dialog_helper.hpp"
#include "ui/gift_line.hpp"
#include "ui/player_interface.hpp"

namespace quillmoor {

namespace {

constexpr std::size_t kOpenPrefix = 3;      // "NOT" before the quest ID
constexpr std::size_t kCompletePrefix = 8;  // "COMPLETE" before the quest ID

bool Holds(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

bool NonPlayerCharacter::HasVoice() const {
  return characterType == "Characters" || characterType == "Monsters";
}

void NonPlayerCharacter::Start() {
  // The engine starts every new thing, shown or not; a hidden villager's start waits for its
  // first fixed step, the first one it gets once shown.
  if (!object().activeInHierarchy()) {
    startWhenShown = true;
    return;
  }
  Begin();
}

void NonPlayerCharacter::FixedUpdate() {
  if (startWhenShown) {
    startWhenShown = false;
    Begin();
  }
  Movable::FixedUpdate();
}

void NonPlayerCharacter::Begin() {
  Movable::Start();
  if (platform::Object* display = object().child(kDisplayChild)) display->SetActive(HasVoice());
  if (!phrases.empty() && !phrases.front().empty()) {
    DisplaySpeech("Question");
  } else {
    HideSpeech();
  }
}

std::string NonPlayerCharacter::GetBaseName() const {
  if (pathToFollow.empty()) return characterID + "_";
  const platform::Cell first = pathToFollow.front();
  return characterID + "_" + std::to_string(first.x) + "_" + std::to_string(first.y);
}

void NonPlayerCharacter::StartDialog() {
  index = 0;
  ending = Ending::None;
  if (HasVoice()) {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayDiscussion();
  }
  ContinueDialog();
  HideSpeech();  // the question has been answered for the rest of the level
  Achievements::AddOneDiscussion();
}

void NonPlayerCharacter::ContinueDialog() {
  if (!GameControl::control) return;
  const PlayerData& record = GameControl::control->playerData;
  const auto at = [](int i) { return static_cast<std::size_t>(i); };
  while (at(index) < requirements.size() && !record.Test(requirements[at(index)])) ++index;
  if (at(index) >= phrases.size()) {  // the dialog is over
    ShowEnding();
    return;
  }
  if (at(index) < actionCodes.size() && !PlayerData::IsBlank(actionCodes[at(index)])) {
    ApplyCode(actionCodes[at(index)]);
  }
  const std::string& phrase = phrases[at(index)];
  if (phrase.empty()) {  // a silent phrase ends the talk here, its code applied
    ShowEnding();
    return;
  }
  DialogHelper::ShowDialog(anim.GetIdleDown(), npcName, phrase, this);
  ++index;
}

void NonPlayerCharacter::ApplyCode(const std::string& code) {
  PlayerData& record = GameControl::control->playerData;
  const std::string& phrase = phrases[static_cast<std::size_t>(index)];
  // The code is tested and cut as it stands, untrimmed.
  if (Holds(code, "NOT")) {
    const std::string questID = code.substr(kOpenPrefix);
    if (!record.GetQuest(questID)) {
      record.quests.emplace_back(questID, characterID, npcName, phrase, record.currentWorld,
                                 record.currentLevel);
      if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayQuestGiven();
    }
  } else if (Holds(code, "COMPLETE")) {
    const std::string questID = code.substr(kCompletePrefix);
    if (!record.GetQuest(questID)) {
      record.quests.emplace_back(questID, std::string(), std::string(), std::string(),
                                 record.currentWorld, record.currentLevel);
    }
    if (!record.GetQuest(questID)->status) {
      if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayQuestDone();
    }
    record.GetQuest(questID)->status = true;
  } else if (PlayerData::PaidCode(code)) {
    Sell(code);
  } else {
    record.AddObject(code);
    GiftLine::Show(code);
    if (code == record.currentWorld + "_done") ending = Ending::Due;
  }
}

void NonPlayerCharacter::Sell(const std::string& code) {
  PlayerData& record = GameControl::control->playerData;
  const PlayerData::Purchase sale = *PlayerData::PaidCode(code);
  // The phrase's requirement ("COINS" + price) should have kept a poor player from here; a
  // villager whose phrase asks nothing still gives nothing for nothing.
  if (!record.SpendMoney(sale.price)) {
    platform::Log::Info(npcName + " asks " + std::to_string(sale.price) + " coins for " +
                        sale.code + "; the player holds " + std::to_string(record.currentMoney));
    return;
  }
  Interactible::GiveContent(record, sale.code);
  GiftLine::Show(sale.code);
  // The purse and the potions on the panel, as they are now.
  if (PlayerMovement* controller = PlayerController()) {
    if (PlayerInterface* ui = controller->GetPlayerInterface()) ui->UpdatePlayerInformation();
  }
}

void NonPlayerCharacter::ShowEnding() {
  if (ending != Ending::Due) return;
  ending = Ending::None;
  platform::Log::Info("The journey through " + GameControl::control->playerData.currentWorld +
                      " is over");
  GameControl::control->Save();  // what the last level gave is kept
  engine().LoadScene(SceneNames::kEnding);
}

}  // namespace quillmoor
