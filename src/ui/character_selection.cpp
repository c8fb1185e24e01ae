// Choosing the played character in the inventory's characters list, loading the current one
// (the player's sprites, the panel's portrait and name) and the keener sight it may give.

#include <cstdint>
#include <string>

#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/characters.hpp"
#include "game/game_control.hpp"
#include "localization/localization_manager.hpp"
#include "ui/element_path.hpp"
#include "ui/picture_sets.hpp"
#include "ui/player_interface.hpp"

namespace quillmoor {

using platform::Object;

namespace {

constexpr std::size_t kSlots = 8;
constexpr float kSlotSpacing = 80.0f;  // units between two slots, the first at 80
constexpr std::size_t kMarkerChild = 0;
constexpr std::size_t kNameChild = 9;
constexpr std::size_t kDescriptionChild = 10;

const CharacterInfo* Row(int index) {
  const auto& table = Characters::List();
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return nullptr;
  return &table[static_cast<std::size_t>(index)];
}

void SetLabel(Object* element, const std::string& text) {
  if (auto* label = PartOf<platform::Label>(element)) label->text = text;
}

}  // namespace

void PlayerInterface::LoadCharacterInformationAndImages() {
  const CharacterInfo& current = Characters::Current();
  if (level.setPlayerCharacter) level.setPlayerCharacter(current.spriteName);
  bool fullSheet = false;
  const platform::Sprite picture = PictureSets::Character(current.spriteName, fullSheet);
  if (Object* portrait = ChildOf(CharacterBox(), 0)) {
    if (auto* image = portrait->GetComponent<platform::UiImage>()) {
      image->sprite = picture;
      image->color = platform::Color::White();
      image->enabled = picture.valid();
    }
    const float scale = fullSheet ? 2.0f : 1.0f;
    portrait->transform.scale = {scale, scale};
  }
  SetLabel(ChildOf(CharacterBox(), 1), LocalizationManager::Text(current.localeKey + "_name"));
  ButtonCloseInventory();
  HideOrShowSpecialVisionObjects(current.HasAbility(CharacterPowers::SpecialVision));
}

void PlayerInterface::DisplayCharactersList() {
  Object* list = CharactersList();
  if (!list || !GameControl::control) return;
  const PlayerData& record = GameControl::control->playerData;
  const auto& table = Characters::List();
  std::size_t shown = 0;
  for (std::size_t k = 0; k < kSlots; ++k) {
    Object* slot = list->child(k + 1);
    if (!slot) continue;
    if (k >= table.size() || k >= record.unlockedCharacters.size()) {
      slot->SetActive(false);  // not shown again by this operation
      continue;
    }
    shown = k + 1;
    bool fullSheet = false;
    const platform::Sprite picture = PictureSets::Character(table[k].spriteName, fullSheet);
    if (fullSheet) slot->transform.scale = {1.5f, 1.5f};
    const bool unlocked = record.unlockedCharacters[k];
    if (auto* image = slot->GetComponent<platform::UiImage>()) {
      image->sprite = picture;
      image->enabled = picture.valid();
      // A locked character shows as its black silhouette.
      image->color = unlocked ? platform::Color::White() : platform::Color::Black();
    }
    if (auto* button = slot->GetComponent<platform::Button>()) button->interactable = unlocked;
  }
  // Slot i stands at 80 x i from the list's left edge: the list is as wide as the slots shown
  // and the space before the first, so that they stand in the middle of the window.
  if (auto* rect = PartOf<platform::RectTransform>(list)) {
    rect->sizeDelta.x = kSlotSpacing * static_cast<float>(shown + 1);
  }
  // The row played, as Characters::Current() reads it: a save file may hold any number here.
  const std::int32_t played = Row(record.currentCharacter) ? record.currentCharacter : 0;
  SelectCharacter(played + 1);
}

void PlayerInterface::SelectCharacter(int i) {
  Object* list = CharactersList();
  if (!list) return;
  if (auto* marker = PartOf<platform::RectTransform>(list->child(kMarkerChild))) {
    marker->anchoredPosition.x = kSlotSpacing * static_cast<float>(i);
  }
  characterSelectedIndex = i - 1;
  DisplayCharacterInfo(*list, i - 1);
}

void PlayerInterface::DisplayCharacterInfo(Object& charactersList, int index) {
  const CharacterInfo* row = Row(index);
  SetLabel(charactersList.child(kNameChild),
           row ? LocalizationManager::Text(row->localeKey + "_name") : std::string());
  SetLabel(charactersList.child(kDescriptionChild),
           row ? LocalizationManager::Text(row->localeKey + "_desc") : std::string());
}

void PlayerInterface::ButtonSelectCharacter() {
  if (!GameControl::control) return;
  // Nothing chosen yet (the list was never shown): the played character stays.
  if (!Row(characterSelectedIndex)) return;
  // Saved with the rest of the record at the next door.
  GameControl::control->playerData.currentCharacter = characterSelectedIndex;
  LoadCharacterInformationAndImages();
}

platform::Sprite PlayerInterface::GetCharacterSprite() const {
  const auto* image = PartOf<platform::UiImage>(ChildOf(CharacterBox(), 0));
  return image ? image->sprite : platform::Sprite{};
}

void PlayerInterface::HideOrShowSpecialVisionObjects(bool status) {
  if (specialVision) specialVision->SetActive(status);
  for (const auto& things : {level.hiddenObjects, level.hiddenCharacters}) {
    if (!things) continue;
    for (Object* thing : things()) {
      if (thing) thing->SetActive(status);
    }
  }
}

}  // namespace quillmoor
