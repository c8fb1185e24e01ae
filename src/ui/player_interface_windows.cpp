// The inventory, collectibles and quests windows: filled from the player record as they open,
// emptied as they close. An open window does not follow later changes of the record.

#include <string>

#include "base/log.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/characters.hpp"
#include "game/game_control.hpp"
#include "localization/localization_manager.hpp"
#include "localization/text_keys.hpp"
#include "ui/element_path.hpp"
#include "ui/picture_sets.hpp"
#include "ui/player_interface.hpp"

namespace quillmoor {

using platform::Object;

namespace {

// A copy of `entryTemplate` at the end of `list`, named after what it shows.
Object* AddEntry(const platform::Handle<Object>& entryTemplate, Object* list,
                 const std::string& name) {
  if (!entryTemplate || !list) return nullptr;
  Object& entry = list->engine().Instantiate(*entryTemplate, list, {});
  entry.SetName(name);
  return &entry;
}

void SetPicture(Object* element, const platform::Sprite& sprite) {
  if (auto* image = PartOf<platform::UiImage>(element)) {
    image->sprite = sprite;
    image->enabled = sprite.valid();  // no picture: an empty frame, not a white square
  }
}

void SetText(Object* element, const std::string& text) {
  if (auto* label = PartOf<platform::Label>(element)) label->text = text;
}

// What a quest's entry says: who gave it, in which level, and what to do.
void ShowQuest(Object* entry, const Quest& quest) {
  SetText(ChildOf(entry, 1), LocalizationManager::Text(quest.npcName) + " [" +
                                 LocalizationManager::Text(TextKeys::kLevel) +
                                 LocalizationManager::ColonSeparator() +
                                 std::to_string(quest.levelFrom) + "]");
  SetText(ChildOf(entry, 2), LocalizationManager::Text(quest.questSentence));
}

// Whether the Bag leaves `code` out as done with. A quest's own code stands for the quest until
// it is complete; then it is no item any more. So does the thing a quest asked for, its quest
// named "quest_" and the thing ("quest_wolf_tooth"): once the quest is complete, the thing has
// been handed over. The record keeps the code, which the villagers' phrases still test.
bool HandedOver(const PlayerData& record, const std::string& code) {
  for (const std::string& id : {code, "quest_" + code}) {
    if (const Quest* quest = record.GetQuest(id); quest && quest->status) return true;
  }
  return false;
}

// The entries of `list` that stay.
template <class Each>
void ForEntries(Object* list, Each each) {
  for (std::size_t i = 0; list && i < list->childCount(); ++i) {
    if (Object* entry = list->child(i); !entry->destroying()) each(*entry);
  }
}

// Removes every entry of `list`, the last first. They are gone from the list's layout at once.
void Empty(Object* list) {
  if (!list) return;
  for (std::size_t i = list->childCount(); i-- > 0;) list->child(i)->Destroy();
}

}  // namespace

// --- Inventory --------------------------------------------------------------------------------

void PlayerInterface::ButtonInventory() {
  if (DialogShown()) return;
  PlayWindowSound(true);
  ShowPlayerInfo(false);
  if (inventory) inventory->SetActive(true);
  DisplayCharactersList();
  if (!GameControl::control) return;
  const PlayerData& record = GameControl::control->playerData;
  for (const std::string& code : record.actionCodes) {
    if (HandedOver(record, code)) continue;
    const auto sprites = PictureSets::Quiet("Items/", code);
    if (sprites.empty()) continue;  // codes without a picture are flags, not things to show
    Object* entry = AddEntry(invTemplate, ItemsList(), code);
    SetPicture(entry, sprites.front());
    SetText(ChildOf(entry, 0), "");
  }
  for (const auto& [type, count] : record.ammo) {
    Object* entry = AddEntry(invTemplate, AmmoList(), type);
    SetPicture(entry, PictureSets::First("Attacks/", type));
    SetText(ChildOf(entry, 0), "x" + std::to_string(count));
  }
  for (const auto& [id, count] : record.collectibles) {
    Object* entry = AddEntry(invTemplate, TreasuresList(), id);
    SetPicture(entry, PictureSets::First("Items/", id));
    SetText(ChildOf(entry, 0), "x" + std::to_string(count));
  }
}

void PlayerInterface::ButtonCloseInventory() {
  PlayWindowSound(false);
  ShowPlayerInfo(true);
  if (inventory) inventory->SetActive(false);
  Empty(ItemsList());
  Empty(AmmoList());
  Empty(TreasuresList());
}

// --- Collectibles -----------------------------------------------------------------------------

void PlayerInterface::ButtonCollectibles() {
  PlayWindowSound(true);
  if (collectibles) collectibles->SetActive(true);
  if (inventory) inventory->SetActive(false);
  if (!GameControl::control) return;
  for (const auto& [id, count] : GameControl::control->playerData.collectibles) {
    Object* entry = AddEntry(collectibleTemplate, CollectiblesList(), id);
    SetPicture(PathOf(entry, {0, 0}), PictureSets::First("Items/", id));
    SetText(ChildOf(entry, 1), std::to_string(count));
    SetText(ChildOf(entry, 2), LocalizationManager::Text(id + "_desc"));
  }
}

void PlayerInterface::ButtonCollectiblesClose() {
  PlayWindowSound(false);
  if (collectibles) collectibles->SetActive(false);
  if (inventory) inventory->SetActive(true);
  Empty(CollectiblesList());
}

// --- Quests -----------------------------------------------------------------------------------

void PlayerInterface::ButtonQuests() {
  if (DialogShown()) return;
  PlayWindowSound(true);
  ShowPlayerInfo(false);
  if (quests) quests->SetActive(true);
  int listed = 0;
  if (GameControl::control) {
    for (const Quest& quest : GameControl::control->playerData.quests) {
      if (quest.status) continue;
      ++listed;
      Object* entry = AddEntry(questTemplate, QuestList(), quest.questID);
      SetPicture(PathOf(entry, {0, 0}), PictureSets::Face(quest.npcID));
      ShowQuest(entry, quest);
    }
  }
  if (listed == 0) {
    if (Object* notice = NoQuestNotice()) notice->SetActive(true);
  }
}

void PlayerInterface::ButtonQuestsClose() {
  PlayWindowSound(false);
  ShowPlayerInfo(true);
  if (quests) quests->SetActive(false);
  if (Object* notice = NoQuestNotice()) notice->SetActive(false);
  Empty(QuestList());
}

// --- A new language ---------------------------------------------------------------------------

void PlayerInterface::OnLanguageChanged() {
  SetText(ChildOf(CharacterBox(), 1),
          LocalizationManager::Text(Characters::Current().localeKey + "_name"));
  // Hidden too: the collectibles window may stand over the inventory, which shows them again.
  if (Object* list = CharactersList()) DisplayCharacterInfo(*list, characterSelectedIndex);
  // Entries are named after what they show: a collectible, a quest.
  ForEntries(CollectiblesList(), [](Object& entry) {
    SetText(ChildOf(&entry, 2), LocalizationManager::Text(entry.name() + "_desc"));
  });
  ShowMapLevelName();
  if (!GameControl::control) return;
  const PlayerData& record = GameControl::control->playerData;
  ForEntries(QuestList(), [&record](Object& entry) {
    if (const Quest* quest = record.GetQuest(entry.name())) ShowQuest(&entry, *quest);
  });
}

// --- World map --------------------------------------------------------------------------------

void PlayerInterface::ButtonMap() {
  if (DialogShown()) return;
  PlayWindowSound(true);
  ShowPlayerInfo(false);
  if (worldMap) worldMap->SetActive(true);
  if (level.fillWorldMap) level.fillWorldMap(*this);
  ShowMapLevelName();
}

void PlayerInterface::ShowMapLevelName() {
  if (!GameControl::control) return;
  SetText(MapLevelName(), LocalizationManager::Text(TextKeys::LevelName(
                              GameControl::control->playerData.CurrentLevelID())));
}

void PlayerInterface::ButtonMapClose() {
  PlayWindowSound(false);
  ShowPlayerInfo(true);
  if (worldMap) worldMap->SetActive(false);
}

}  // namespace quillmoor
