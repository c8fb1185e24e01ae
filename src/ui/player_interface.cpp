/*
 * Binds the interface's panels by child position, keeps the information panel in step with the
 * player record, and tells the level whether a tap belongs to the interface. Awake takes the
 * handles that every later method reads; Start then fills the panels and shows pending notices and
 * the arrival banner. Setters write the record's values into labels and images found by fixed
 * paths, so the order in which the layout adds children is part of the contract. Most entry points
 * return early when there is no game control, since the record lives there.
 */
#include "ui/player_interface.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "game/game_control.hpp"
#include "localization/localized_text.hpp"
#include "localization/text_keys.hpp"
#include "services/sound_manager.hpp"
#include "ui/arrival_banner.hpp"
#include "ui/element_path.hpp"

namespace quillmoor {

using platform::Color;
using platform::Object;
using platform::Vec2;
using platform::Vec3;

namespace {

// Child positions under the interface object, matching the order in which BuildPlayerInterface
// adds them. Inserting a panel among them shifts all that follow, so the layout and this list must
// change together; the pause button comes after the last one and needs no entry.
enum Panel : std::size_t {
  kSpecialVision = 0,
  kDialog = 1,
  kOverLevel = 2,
  kPlayerInfo = 3,
  kInventory = 4,
  kCollectibles = 5,
  kQuests = 6,
  kDeath = 7,
  kWorldMap = 8,
  kSaveNotice = 9,
  kLevelNotice = 10,
};

// A missing child gives an empty handle, which the users of the panels test before reaching
// through it.
platform::Handle<Object> ChildHandle(Object& parent, std::size_t index) {
  Object* child = parent.child(index);
  return child ? child->handle() : platform::Handle<Object>();
}

// Tests the whole chain of parents: a panel switched on under a hidden parent does not count as
// shown.
bool Shown(const platform::Handle<Object>& panel) {
  return panel && panel->activeInHierarchy();
}

}  // namespace

// The handles come first because the camera insets and the title below both depend on playerInfo.
void PlayerInterface::Awake() {
  Object& self = object();
  specialVision = ChildHandle(self, kSpecialVision);
  dialog = ChildHandle(self, kDialog);
  playerInfo = ChildHandle(self, kPlayerInfo);
  inventory = ChildHandle(self, kInventory);
  collectibles = ChildHandle(self, kCollectibles);
  quests = ChildHandle(self, kQuests);
  death = ChildHandle(self, kDeath);
  worldMap = ChildHandle(self, kWorldMap);
  saveNotice = ChildHandle(self, kSaveNotice);
  levelNotice = ChildHandle(self, kLevelNotice);
  if (auto* camera = engine().mainCamera()) {
    cam = camera->object().HandleTo(camera);
    // The level is framed in the part of the screen the information panel leaves free.
    if (playerInfo) {
      // Both insets are set whatever the orientation, as the screen may be turned later.
      camera->rightInsetReference = kPanelWidth;
      camera->bottomInsetReference = kPanelHeight;
    }
  }
  if (GameControl::control) {
    const PlayerData& record = GameControl::control->playerData;
    SetWorldName(record.currentWorld, record.currentLevel);
    // Before the level is built, which remembers the level as visited.
    opening_ = record.visitedLevels.empty();
  }
}

void PlayerInterface::Start() {
  ButtonCloseInventory();
  LoadCharacterInformationAndImages();
  UpdatePlayerInformation();
  ShowSaveNoticeIfNeeded();
  if (auto* arrival = PartOf<ArrivalBanner>(object().child(kOverLevel));
      arrival && GameControl::control) {
    arrival->Show(GameControl::control->playerData.CurrentLevelID(), opening_);
  }
}

void PlayerInterface::ShowSaveNoticeIfNeeded() {
  if (!GameControl::control) return;
  ShowNotice(GameControl::control->saveFailed, saveNotice, "HideSaveNotice");
  ShowNotice(GameControl::control->levelRefused, levelNotice, "HideLevelNotice");
}

// The flag is cleared only once there is a notice to show, so without one it stays set. The timer
// holds its own copy of the handle and tests it again, because the notice may be gone when the
// time is up.
void PlayerInterface::ShowNotice(bool& told, const platform::Handle<Object>& notice,
                                 const std::string& hide) {
  if (!told || !notice) return;
  told = false;
  notice->SetActive(true);
  Invoke(hide, kSaveNoticeSeconds, [notice] {
    if (notice) notice->SetActive(false);
  });
}

// A touch that began in this step wins over the mouse, and the first such touch in the list is
// taken; held or moving fingers give no tap. The screen's z of 0 goes into the conversion, while
// kNoTap is told apart by its z of -99.
Vec3 PlayerInterface::ManageClick() const {
  if (!cam) return kNoTap;
  const auto& input = engine().input();
  for (const auto& touch : input.touches()) {
    if (touch.phase == platform::TouchPhase::Began) {
      return cam->ScreenToWorld({touch.position.x, touch.position.y, 0.0f});
    }
  }
  if (input.mouseButtonDown()) {
    const Vec2 mouse = input.mousePosition();
    return cam->ScreenToWorld({mouse.x, mouse.y, 0.0f});
  }
  return kNoTap;
}

// The tap is checked against the overlay buttons, then the panel's side of the screen, then any
// open window. ManageClick returns a world point, so it is turned back into screen coordinates to
// compare with the rectangles.
bool PlayerInterface::IsModalWindowVisible() const {
  const Vec3 tap = ManageClick();
  if (tap.z != kNoTap.z && cam && playerInfo) {
    if (const auto* rect = playerInfo->GetComponent<platform::RectTransform>()) {
      const Vec3 screen = cam->WorldToScreen(tap);
      for (const auto& button : overlayButtons) {
        const auto* r = button ? button->GetComponent<platform::RectTransform>() : nullptr;
        // A hidden button must not swallow taps, hence the test that it is active.
        if (r && button->activeInHierarchy() && r->ScreenRect().Contains({screen.x, screen.y})) {
          return true;
        }
      }
      if (platform::OrientationLayout::ScreenPortrait(object())) {
        // Held upright, the panel runs along the bottom: the same rule, downward.
        const float topEdge = rect->ScreenPosition().y + rect->ScreenRect().h * -0.5f;
        if (screen.y >= topEdge) return true;
      } else {
        // Sideways the centre stands 110 reference pixels from the right edge and the panel is 220
        // wide, so the edge falls 220 from the right. Everything beyond it counts, whatever the
        // tap's height.
        const float leftEdge = rect->ScreenPosition().x + rect->ScreenRect().w * -0.5f;
        if (screen.x >= leftEdge) return true;
      }
    }
  }
  return IsModalWindowDisplayed();
}

// The notices, the special-vision veil and the texts over the level are left out, so they do not
// stop the player from walking.
bool PlayerInterface::IsModalWindowDisplayed() const {
  return Shown(dialog) || Shown(inventory) || Shown(collectibles) || Shown(quests) ||
         Shown(death) || Shown(worldMap);
}

bool PlayerInterface::DialogShown() const {
  return Shown(dialog);
}

// Lists the same six windows as IsModalWindowDisplayed; a new modal window has to be added to
// both.
std::vector<std::string> PlayerInterface::ShownWindows() const {
  std::vector<std::string> shown;
  const std::pair<const platform::Handle<Object>*, const char*> windows[] = {
      {&dialog, "Dialog"}, {&inventory, "Inventory"}, {&collectibles, "Collectibles"},
      {&quests, "Quests"}, {&death, "Death"},         {&worldMap, "Map"}};
  for (const auto& [window, name] : windows) {
    if (Shown(*window)) shown.emplace_back(name);
  }
  return shown;
}

// Answers false without a player or a running engine, so characters can ask while no level is up.
bool PlayerInterface::ModalWindowVisible() {
  if (!GameControl::control || !GameControl::control->playerReference) return false;
  // Asked by every character at every animation tick: the interface is found once and held.
  if (!platform::Engine::HasCurrent()) return false;
  const auto* ui = platform::Engine::Current().FindCached<PlayerInterface>();
  return ui && ui->IsModalWindowDisplayed();
}

void PlayerInterface::UpdatePlayerInformation() {
  DisplayLives();
  UpdateMoney();
  CheckIfPotionsLeft();
}

// Child 2 follows the order of the boxes in BuildInformationPanel: title, money, lives, character,
// potion, window buttons.
Object* PlayerInterface::LivesBox() const {
  return ChildOf(playerInfo.get(), 2);
}

Object* PlayerInterface::PotionButton() const {
  return PathOf(playerInfo.get(), {4, 0});
}

Object* PlayerInterface::CharacterBox() const {
  return ChildOf(playerInfo.get(), 3);
}
Object* PlayerInterface::CharactersList() const {
  return PathOf(inventory.get(), {0, 1});
}
Object* PlayerInterface::ItemsList() const {
  return PathOf(inventory.get(), {1, 2});
}
Object* PlayerInterface::AmmoList() const {
  return PathOf(inventory.get(), {1, 4});
}
Object* PlayerInterface::TreasuresList() const {
  return PathOf(inventory.get(), {1, 6});
}
Object* PlayerInterface::CollectiblesList() const {
  return ChildOf(collectibles.get(), 1);
}
Object* PlayerInterface::QuestList() const {
  return PathOf(quests.get(), {1, 0, 0, 0});
}
Object* PlayerInterface::NoQuestNotice() const {
  return ChildOf(quests.get(), 2);
}
// Goes down from the window through four nested children; MapLines starts from this result, so a
// change of nesting here moves both.
Object* PlayerInterface::MapContent() const {
  return PathOf(worldMap.get(), {0, 1, 0, 0});
}
Object* PlayerInterface::MapLines() const {
  return ChildOf(MapContent(), 0);
}
Object* PlayerInterface::MapLevelName() const {
  return PathOf(worldMap.get(), {0, 2});
}

void PlayerInterface::PlayWindowSound(bool opening) {
  SoundManager* sound = SoundManager::instance.get();
  if (!sound) return;
  if (opening) {
    sound->PlayOpenWindow();
  } else {
    sound->PlayCloseWindow();
  }
}

// The information panel and the texts over the level go together: hidden while a window is open,
// back when it closes.
void PlayerInterface::ShowPlayerInfo(bool shown) {
  if (playerInfo) playerInfo->SetActive(shown);
  // What is said over the level would only show through the edges of a window.
  if (Object* over = object().child(kOverLevel)) over->SetActive(shown);
}

void PlayerInterface::DisplayLives() {
  if (!GameControl::control) return;
  const PlayerData& record = GameControl::control->playerData;
  for (int i = 0; i < 4; ++i) {
    // Child 0 of the box is the unused caption, so heart i is child i + 1.
    Object* heart = ChildOf(LivesBox(), static_cast<std::size_t>(i) + 1);
    if (!heart) continue;
    if (i >= record.maxLife) {
      heart->SetActive(false);  // not shown again by this operation
      continue;
    }
    // Exact quarters show a partial heart; any other remainder reads as a full one.
    const float d = record.currentLife - static_cast<float>(i);
    // With a life of 2.5, the first two hearts have remainders 2.5 and 1.5 and stay full, the
    // third has 0.5 and shows half, and the fourth has -0.5 and shows empty. Comparing floats for
    // equality works here because quarters are exact in binary.
    std::size_t shown = 0;
    if (d == 0.75f) {
      shown = 1;
    } else if (d == 0.5f) {
      shown = 2;
    } else if (d == 0.25f) {
      shown = 3;
    } else if (record.currentLife <= static_cast<float>(i)) {
      shown = 4;
    }
    if (auto* image = heart->GetComponent<platform::UiImage>()) image->sprite = hearts[shown];
  }
}

void PlayerInterface::UpdateMoney() {
  if (!GameControl::control) return;
  if (auto* label = PartOf<platform::Label>(ChildOf(ChildOf(playerInfo.get(), 1), 1))) {
    label->text = std::to_string(GameControl::control->playerData.currentMoney);
  }
}

void PlayerInterface::CheckIfPotionsLeft() {
  if (!GameControl::control) return;
  Object* button = PotionButton();
  const bool left = GameControl::control->playerData.currentPotions > 0;
  if (auto* b = PartOf<platform::Button>(button)) b->interactable = left;
  if (auto* icon = PartOf<platform::UiImage>(ChildOf(button, 0))) {
    icon->color = left ? Color::White() : Color::Grey();
  }
  if (auto* count = PartOf<platform::Label>(PathOf(playerInfo.get(), {4, 1}))) {
    // A negative count is written as "x0".
    count->text =
        "x" + std::to_string(std::max(0, GameControl::control->playerData.currentPotions));
  }
}

// Tests the record itself rather than relying on the button being greyed out. The button is
// refreshed in either case, so drinking the last potion disables it at once.
void PlayerInterface::ButtonPotion() {
  if (!GameControl::control) return;
  PlayerData& record = GameControl::control->playerData;
  if (record.currentPotions > 0) {
    record.currentLife = record.FullLife();
    record.currentPotions -= 1;
    DisplayLives();
  }
  CheckIfPotionsLeft();
}

void PlayerInterface::SetWorldName(const std::string& world, int number) {
  SetTitle(world + " / " + std::to_string(number));
}

void PlayerInterface::SetTitle(const std::string& text) {
  if (auto* label = PartOf<platform::Label>(ChildOf(ChildOf(playerInfo.get(), 0), 0))) {
    label->text = text;
  }
}

// Does nothing without a death panel. The text is chosen only when showing, before the panel
// becomes active, so the player never sees the previous wording; hiding leaves it as it was.
void PlayerInterface::HideOrShowDeath(bool status) {
  if (!death) return;
  // The panel says where the player comes back, as the settings have it.
  Object* back = death->FindChild("DeathBack");
  auto* text = back ? back->GetComponent<LocalizedText>() : nullptr;
  const GameControl* game = GameControl::control.get();
  if (status && text) {
    text->key =
        game && game->settings.GentleDefeat() ? TextKeys::kDeathBackGentle : TextKeys::kDeathBack;
    // Run again by hand because the key has just changed on a component that already exists.
    text->Awake();
  }
  death->SetActive(status);
  // The banner and other texts over the level give way to the death panel and return when it is
  // hidden.
  if (Object* over = object().child(kOverLevel)) over->SetActive(!status);
}

}  // namespace quillmoor
