// The in-level interface's layout: the panels in their fixed order, the information panel along
// the right edge of the screen.

#include <tuple>

#include "localization/localized_text.hpp"
#include "localization/text_keys.hpp"
#include "platform/object.hpp"
#include "platform/resources.hpp"
#include "platform/ui.hpp"
#include "ui/dialog_helper.hpp"
#include "ui/player_interface.hpp"
#include "ui/window_layout.hpp"

namespace quillmoor {

using platform::Color;
using platform::Object;
using platform::RectTransform;
using platform::Vec2;

namespace {

using namespace window_layout;

constexpr float kPanelWidth = 220.0f;  // reference pixels

// A box of the information panel: full width, `height` tall, its top `top` below the panel's.
Object& Box(Object& panel, const std::string& name, float top, float height) {
  Object& box = Element(panel, name);
  auto& rect = *box.GetComponent<RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  rect.anchoredPosition = {0, top};
  rect.sizeDelta = {-16, height};
  box.AddComponent<platform::UiImage>().color = kBoxColor;
  return box;
}

Object& Picture(Object& parent, const std::string& name, Vec2 anchor, Vec2 size) {
  Object& o = Element(parent, name);
  o.GetComponent<RectTransform>()->Place(anchor, {0.5f, 0.5f}, {0, 0}, size);
  o.AddComponent<platform::UiImage>();
  return o;
}

void BuildInformationPanel(Object& panel, PlayerInterface& owner) {
  Object& title = Box(panel, "Title", 8, 56);
  Text(title, "TitleText", 24);

  Object& money = Box(panel, "Money", 72, 56);
  Picture(money, "Coin", {0.2f, 0.5f}, {36, 36}).GetComponent<platform::UiImage>()->sprite =
      platform::Resources::LoadSprite("Interface/coin");
  Text(money, "MoneyText", 30).align = platform::TextAlign::Right;

  Object& lives = Box(panel, "Lives", 136, 64);
  Element(lives, "LivesCaption");  // child 0 stands unused before the four hearts
  for (int i = 0; i < 4; ++i) {
    Picture(lives, "Heart" + std::to_string(i + 1), {0.14f + 0.24f * static_cast<float>(i), 0.5f},
            {40, 40});
  }

  Object& character = Box(panel, "Character", 208, 200);
  // The portrait shows the played character once the character box fills it in.
  Picture(character, "Portrait", {0.5f, 0.42f}, {128, 128})
      .GetComponent<platform::UiImage>()
      ->color = Color{1, 1, 1, 0};
  Text(character, "CharacterName", 22)
      .object()
      .GetComponent<RectTransform>()
      ->Place({0.5f, 1}, {0.5f, 1}, {0, -4}, {200, 36});

  Object& potion = Box(panel, "PotionBox", 416, 96);
  Object& button = Element(potion, "Potion");
  button.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84});
  button.AddComponent<platform::UiImage>().color = Color{0.35f, 0.28f, 0.40f, 1};
  button.AddComponent<platform::Button>();
  Picture(button, "PotionIcon", {0.5f, 0.5f}, {64, 64}).GetComponent<platform::UiImage>()->sprite =
      platform::Resources::LoadSprite("Interface/potion");

  // Child 5: the buttons that open the windows.
  Object& windows = Box(panel, "WindowButtons", 520, 192);
  const std::tuple<const char*, const char*, void (PlayerInterface::*)()> openers[] = {
      {"Inventory", TextKeys::kButtonInventory, &PlayerInterface::ButtonInventory},
      {"Quests", TextKeys::kButtonQuests, &PlayerInterface::ButtonQuests},
      {"Map", TextKeys::kButtonMap, &PlayerInterface::ButtonMap}};
  float top = 32;
  for (const auto& [name, key, action] : openers) {
    WindowButton(windows, name, key, {0.5f, 0}, {188, 56}, owner, action)
        .GetComponent<RectTransform>()
        ->anchoredPosition.y = top;
    top += 64;
  }
}

// The death panel: a tombstone over two lines, shown the two seconds before the player comes
// back at the first level.
void BuildDeathPanel(Object& panel) {
  Picture(panel, "Tombstone", {0.5f, 0.38f}, {192, 192}).GetComponent<platform::UiImage>()->sprite =
      platform::Resources::LoadSprite("Interface/death");
  auto& title = Text(panel, "DeathTitle", 44, TextKeys::kDeathTitle);
  title.object().GetComponent<RectTransform>()->Place({0.5f, 0.68f}, {0.5f, 0.5f}, {0, 0},
                                                      {760, 60});
  auto& back = Text(panel, "DeathBack", 28, TextKeys::kDeathBack);
  back.object().GetComponent<RectTransform>()->Place({0.5f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {760, 44});
}

}  // namespace

PlayerInterface& BuildPlayerInterface(Object& root) {
  Object& canvas = root.AddChild("InterfaceCanvas");
  canvas.AddComponent<platform::Canvas>();
  Object& templates = canvas.AddChild("WindowTemplates");
  templates.SetActive(false);  // copied into the windows' lists, never shown themselves
  Object& interface = Element(canvas, "PlayerInterface");
  interface.GetComponent<RectTransform>()->Stretch();
  // The interface wakes once its panels stand in their places: its buttons need it first.
  interface.SetActive(false);
  auto& playerInterface = interface.AddComponent<PlayerInterface>();

  Object& vision = Element(interface, "SpecialVision");
  vision.GetComponent<RectTransform>()->Stretch();
  // A violet veil over the level while the character sees what others cannot.
  vision.AddComponent<platform::UiImage>().color = Color{0.45f, 0.25f, 0.80f, 0.20f};
  vision.SetActive(false);
  // The dialog box runs along the bottom, short of the information panel.
  auto& box = *BuildDialogBox(interface).object().GetComponent<RectTransform>();
  box.sizeDelta.x -= kPanelWidth;
  Element(interface, "Unused").SetActive(false);

  Object& panel = Element(interface, "PlayerInfo");
  auto& rect = *panel.GetComponent<RectTransform>();
  rect.anchorMin = {1, 0};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = {-kPanelWidth / 2, 0};
  rect.sizeDelta = {kPanelWidth, 0};
  panel.AddComponent<platform::UiImage>().color = kPanelColor;
  BuildInformationPanel(panel, playerInterface);

  BuildListWindows(interface, templates, playerInterface);
  Object& death = Element(interface, "Death");
  death.GetComponent<RectTransform>()->Stretch(60, 40, kPanelWidth + 40, 40);
  death.AddComponent<platform::UiImage>().color = kPanelColor;
  death.SetActive(false);
  BuildDeathPanel(death);
  BuildMapWindow(interface, templates, playerInterface);

  const auto sheet = platform::Resources::LoadAllSprites("Interface/hearts");
  for (std::size_t i = 0; i < playerInterface.hearts.size() && i < sheet.size(); ++i) {
    playerInterface.hearts[i] = sheet[i];
  }
  interface.SetActive(true);  // binds the panels: the potion button is found among them
  if (auto* potion = playerInterface.PotionButton()) {
    potion->GetComponent<platform::Button>()->onClick = [&playerInterface] {
      playerInterface.ButtonPotion();
    };
  }
  return playerInterface;
}

}  // namespace quillmoor
