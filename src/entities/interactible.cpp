#include "entities/interactible.hpp"

#include <algorithm>

#include "base/log.hpp"
#include "base/random.hpp"
#include "engine/grid.hpp"
#include "engine/object.hpp"
#include "engine/resources.hpp"
#include "entities/player_movement.hpp"
#include "game/achievements.hpp"
#include "game/characters.hpp"
#include "game/game_control.hpp"
#include "level/level_texts.hpp"
#include "services/sound_manager.hpp"
#include "ui/dialog_helper.hpp"
#include "ui/gift_line.hpp"

namespace quillmoor {

namespace {

constexpr float kShowContentDelay = 0.4f;  // seconds from the use to the picture over the player
constexpr float kDestroyDelay = 0.5f;      // seconds from the last frame to the removal
constexpr float kCloudSecsPerFrame = 0.03f;
constexpr const char* kUnsetCode = "generic_key";  // an object's code when its level names none

PlayerData* Record() {
  GameControl* gc = GameControl::control.get();
  return gc ? &gc->playerData : nullptr;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void Interactible::Start() {
  AssignSprites();
  LoadSprites();
  if (IsDecoration()) Animate();
}

bool Interactible::IsDecoration() const {
  return !isInteractible && !isBreakable && sprites.size() >= 2 && actionCode.empty();
}

void Interactible::AssignSprites() {
  sprites.clear();
  index = 0;
  if (objectID.empty()) return;
  sprites = platform::Resources::LoadAllSprites("Objects/" + objectID);
}

void Interactible::LoadSprites() {
  if (PlayerData* record = Record()) {
    const auto& used = record->CurrentLevelMemory().interactedObjects;
    // A breakable object is whole again every time the level is built.
    if (!isBreakable && Contains(used, GetUniqueID())) {
      displayLast = true;
      if (!isMultiple) isInteractible = false;  // a used chest cannot be used again
    }
  }
  auto* renderer = object().GetComponent<platform::SpriteRenderer>();
  spr = renderer ? object().HandleTo(renderer) : platform::Handle<platform::SpriteRenderer>();
  if (sprites.empty()) {
    ShowFrame({});
    return;
  }
  ShowFrame(displayLast ? sprites.back() : sprites.front());
  // Its next animation plays from the used state back to the untouched one.
  if (displayLast && isMultiple) ReverseSpritesOrder();
}

void Interactible::ShowFrame(const platform::Sprite& frame) {
  if (platform::SpriteRenderer* renderer = spr.get()) renderer->sprite = frame;
}

void Interactible::ReverseSpritesOrder() {
  index = 0;
  std::reverse(sprites.begin(), sprites.end());
}

std::string Interactible::GetUniqueID() const {
  // The cell comes from where the object stands on the level's grid (objects layer, then grid).
  platform::Cell cell{gridPosition.x, gridPosition.y, 0};
  const platform::Object* layer = object().parent();
  const platform::Object* gridObject = layer ? layer->parent() : nullptr;
  if (const auto* grid = gridObject ? gridObject->GetComponent<platform::Grid>() : nullptr) {
    cell = grid->WorldToCell(object().WorldPosition());
  }
  return objectID + "_" + std::to_string(cell.x) + "_" + std::to_string(cell.y);
}

bool Interactible::RefuseBreak() {
  if (!isBreakable || specialAbilityRequired != CharacterPowers::BreakObstacles) return false;
  if (Characters::Current().HasAbility(CharacterPowers::BreakObstacles)) return false;
  platform::Log::Info("This character cannot break such obstacle");
  const platform::Sprite face = sprites.empty() ? platform::Sprite{} : sprites.front();
  DialogHelper::ShowDialog(face, "_huge_obstacle", "_too_huge_obstacle", nullptr);
  return true;
}

void Interactible::Interact() {
  if (RefuseBreak()) return;
  if (!isInteractible && !isBreakable) return;
  PlayerData* record = Record();
  if (!record) {
    platform::Log::Error("Cannot use " + objectID + ": there is no player record to give it to");
    return;
  }
  StopBlink();
  // Used once and not multiple: nothing more. A breaking object gives nothing more either:
  // one break, one reward, however often it is tapped before it vanishes.
  if (hasBeenInteractedWith && !isMultiple) return;
  auto& used = record->CurrentLevelMemory().interactedObjects;
  if (!isBreakable && isMultiple && record->HasObject(actionCode)) {
    record->RemoveObject(actionCode);
    auto it = std::find(used.begin(), used.end(), GetUniqueID());
    if (it != used.end()) used.erase(it);
  } else {
    // A multiple object given again after its code was spent elsewhere is recorded once, or a
    // single take-back would leave it shown as given when the level is entered again.
    // A break's fixed content comes once: the level is whole again each time it is built, and
    // a key or a potion that came back with it would be given again and again.
    const bool firstBreak = isBreakable && !Contains(used, GetUniqueID());
    if (!isMultiple || !Contains(used, GetUniqueID())) used.push_back(GetUniqueID());
    DecideBreakableRandomContent(firstBreak);
    AddContentToPlayer(*record);
    GiftLine::Show(actionCode, contentID);
    if (!isMultiple) isInteractible = false;
  }
  Invoke("ShowContentOnPLayer", kShowContentDelay, [this] { ShowContentOnPLayer(); });
  SoundManager* sound = SoundManager::instance.get();
  if (isBreakable) {
    sprites = platform::Resources::LoadAllSprites("Attacks/Cloud");
    index = 0;
    LoadSprites();
    SecsPerFrame = kCloudSecsPerFrame;
    Achievements::AddOneBreak();
    if (sound) sound->PlayBreakSomething();
  } else if (sound) {
    sound->PlayOpenSomething();
  }
  if (!isBreakable) GameControl::control->settings.Vibrate(PlayerSettings::kOpenVibrationMillis);
  hasBeenInteractedWith = true;
  Animate();
}

std::vector<std::string> Interactible::BreakableContentList(PlayerData& record) {
  std::vector<std::string> list;
  list.insert(list.end(), 10, "life");
  list.insert(list.end(), 10, "coin");
  list.insert(list.end(), 5, "");
  for (const std::string& ammo : record.GetAmmoTypes()) list.insert(list.end(), 3, ammo);
  return list;
}

bool Interactible::HoldsFixedContent() const {
  return isBreakable && IsFixedContent(actionCode);
}

bool Interactible::IsFixedContent(const std::string& levelCode) {
  return !PlayerData::IsBlank(levelCode) && levelCode != kUnsetCode;
}

void Interactible::DecideBreakableRandomContent(bool firstBreak) {
  if (!isBreakable) return;
  if (firstBreak && HoldsFixedContent()) {
    if (contentID.empty()) contentID = actionCode;  // its picture, unless the level names one
    return;
  }
  PlayerData* record = Record();
  if (!record) return;
  const std::vector<std::string> list = BreakableContentList(*record);
  const int drawn = platform::Random::Range(0, static_cast<int>(list.size()));
  actionCode = list[static_cast<std::size_t>(drawn)];
  contentID = actionCode;
}

void Interactible::AddContentToPlayer(PlayerData& record) {
  GiveContent(record, actionCode);
}

void Interactible::GiveContent(PlayerData& record, const std::string& code) {
  if (code == "coin") {
    record.AddMoney(1);
    Achievements::AddOneCoin();
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayCoin();
  } else if (code == "potion") {
    record.AddPotions(1);
  } else if (code == "life") {
    record.currentLife = std::min(record.currentLife + 1.0f, record.FullLife());
  } else if (code.find("projectile") != std::string::npos) {
    record.AddAmmo(code, 3);
  } else {
    record.AddObject(code);  // an empty code adds nothing
  }
}

std::string Interactible::ContentPicturePath(const std::string& contentID) {
  return GiftPicturePath(contentID);
}

void Interactible::ShowContentOnPLayer() {
  if (contentID.empty()) return;
  const platform::Sprite picture = platform::Resources::LoadSprite(ContentPicturePath(contentID));
  if (!picture.valid()) return;  // the content has been given all the same
  GameControl* gc = GameControl::control.get();
  platform::Object* player = gc ? gc->playerReference.get() : nullptr;
  if (auto* controller = player ? player->GetComponent<PlayerMovement>() : nullptr) {
    controller->ShowItem(picture);
  }
}

void Interactible::DestroyObject() {
  object().Destroy();
}

void Interactible::Animate() {
  // Two animations of one object would both advance the same frame index.
  StopTask("AnimateSprite");
  StartTask("AnimateSprite", AnimateSprite());
}

platform::Task Interactible::AnimateSprite() {
  while (!sprites.empty()) {
    co_await platform::WaitSeconds(SecsPerFrame);
    const int count = static_cast<int>(sprites.size());
    if (index < count) ShowFrame(sprites[static_cast<std::size_t>(index++)]);
    if (index < count) continue;
    index = 0;
    if (IsDecoration()) continue;
    if (disappearAfterInteraction || isBreakable) {
      Invoke("DestroyObject", kDestroyDelay, [this] { DestroyObject(); });
    }
    if (isMultiple) ReverseSpritesOrder();
    co_return;
  }
}

void Interactible::StartBlink() {
  if (!isInteractible || (hasBeenInteractedWith && !isMultiple)) return;
  StopTask("BlinkSprite");  // one blink at a time
  StartTask("BlinkSprite", BlinkSprite());
}

void Interactible::StopBlink() {
  if (!isInteractible) return;
  StopTask("BlinkSprite");
  normalSprite();
}

platform::Task Interactible::BlinkSprite() {
  while (true) {
    co_await platform::WaitSeconds(SecsPerFrame);
    if (blinkStatus) {
      normalSprite();
    } else {
      whiteSprite();
    }
    blinkStatus = !blinkStatus;
  }
}

int Interactible::ShownFrame() const {
  const platform::SpriteRenderer* renderer = spr.get();
  if (!renderer) return -1;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const platform::Sprite& frame = sprites[i];
    if (frame.image == renderer->sprite.image && frame.rect == renderer->sprite.rect) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void Interactible::whiteSprite() {
  if (platform::SpriteRenderer* renderer = spr.get()) {
    renderer->flatColor = true;
    renderer->color = platform::Color::White();
  }
}

void Interactible::normalSprite() {
  if (platform::SpriteRenderer* renderer = spr.get()) {
    renderer->flatColor = false;
    renderer->color = platform::Color::White();
  }
}

}  // namespace quillmoor
