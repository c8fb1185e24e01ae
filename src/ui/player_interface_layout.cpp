// The in-level interface's layout: the panels in their fixed order, the information panel along
// the right edge of a screen held sideways and along the bottom of one held upright.

#include <tuple>

#include "engine/object.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "localization/localized_text.hpp"
#include "localization/text_keys.hpp"
#include "ui/arrival_banner.hpp"
#include "ui/dialog_helper.hpp"
#include "ui/element_path.hpp"
#include "ui/gift_line.hpp"
#include "ui/pause_menu.hpp"
#include "ui/player_interface.hpp"
#include "ui/screen_fade.hpp"
#include "ui/window_layout.hpp"

namespace quillmoor {

using platform::Color;
using platform::Object;
using platform::RectTransform;
using platform::Vec2;

namespace {

using namespace window_layout;

constexpr float kPanelWidth = PlayerInterface::kPanelWidth;    // reference pixels
constexpr float kPanelHeight = PlayerInterface::kPanelHeight;  // reference pixels
constexpr float kOpenerHeight = 84.0f;  // a window's button: 44 screen pixels on a small phone

// A box of the information panel, placed by ArrangePanel.
Object& Box(Object& panel, const std::string& name) {
  Object& box = Element(panel, name);
  box.AddComponent<platform::UiImage>().color = kBoxColor;
  return box;
}

// Sideways: full width, `height` tall, its top `top` below the panel's.
void Stack(Object& box, float top, float height) {
  auto& rect = *box.GetComponent<RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  rect.anchoredPosition = {0, top};
  rect.sizeDelta = {-16, height};
}

// Upright: from `from` to `to` of the panel's width, `height` tall, `top` below the panel's top.
void Column(Object& box, float from, float to, float top, float height) {
  auto& rect = *box.GetComponent<RectTransform>();
  rect.anchorMin = {from, 0};
  rect.anchorMax = {to, 0};
  rect.pivot = {0, 0};
  rect.anchoredPosition = {6, top};
  rect.sizeDelta = {-12, height};
}

// The panel and its six boxes (title, money, lives, character, potion, the windows' buttons) for
// the screen: a column along the right edge, or along the bottom the buttons in a row over two
// rows and a column.
void ArrangePanel(Object& panel, bool portrait) {
  auto& rect = *panel.GetComponent<RectTransform>();
  Object* boxes[6] = {};
  for (std::size_t i = 0; i < 6; ++i) {
    boxes[i] = panel.child(i);
    if (!boxes[i]) return;
  }
  Object& title = *boxes[0];
  Object& money = *boxes[1];
  Object& lives = *boxes[2];
  Object& character = *boxes[3];
  Object& potion = *boxes[4];
  Object& windows = *boxes[5];
  Object* openers[3] = {windows.child(0), windows.child(1), windows.child(2)};
  if (!openers[0] || !openers[1] || !openers[2]) return;
  auto* portraitRect = PartOf<RectTransform>(character.child(0));
  auto* nameRect = PartOf<RectTransform>(character.child(1));
  if (!portraitRect || !nameRect) return;
  // The character's name has room for the lines a long name takes at the smallest text size
  // ("Le Petit Chaperon rouge": three upright, two sideways), under the portrait, which a full
  // character sheet draws 128 units tall.
  if (portrait) {
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {0, -kPanelHeight / 2};
    rect.sizeDelta = {0, kPanelHeight};
    Column(windows, 0.0f, 0.72f, 8, 88);
    for (std::size_t i = 0; i < 3; ++i) {
      const float middle = (static_cast<float>(i) + 0.5f) / 3.0f;
      openers[i]->GetComponent<RectTransform>()->Place({middle, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                       {156, kOpenerHeight});
    }
    Column(title, 0.0f, 0.42f, 104, 84);
    Column(money, 0.0f, 0.42f, 196, 92);
    Column(lives, 0.42f, 0.72f, 104, 84);
    Column(potion, 0.42f, 0.72f, 196, 92);
    Column(character, 0.72f, 1.0f, 8, 280);  // the whole height, beside the windows' buttons
    portraitRect->Place({0.5f, 0.3f}, {0.5f, 0.5f}, {0, 0}, portraitRect->sizeDelta);
    nameRect->Place({0.5f, 1}, {0.5f, 1}, {0, -4}, {186, 100});
  } else {
    rect.anchorMin = {1, 0};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {-kPanelWidth / 2, 0};
    rect.sizeDelta = {kPanelWidth, 0};
    Stack(title, 8, 40);
    Stack(money, 52, 40);
    Stack(lives, 96, 48);
    Stack(character, 148, 198);
    Stack(potion, 350, 88);
    Stack(windows, 442, 270);
    for (std::size_t i = 0; i < 3; ++i) {
      openers[i]->GetComponent<RectTransform>()->Place(
          {0.5f, 0}, {0.5f, 0}, {0, 4 + 88 * static_cast<float>(i)}, {188, kOpenerHeight});
    }
    portraitRect->Place({0.5f, 0.34f}, {0.5f, 0.5f}, {0, 0}, portraitRect->sizeDelta);
    // As wide as the panel: "Chaperon rouge" needs 214 units on a small phone's 14 px text.
    nameRect->Place({0.5f, 1}, {0.5f, 1}, {0, -4}, {kPanelWidth - 4, 62});
  }
}

Object& Picture(Object& parent, const std::string& name, Vec2 anchor, Vec2 size) {
  Object& o = Element(parent, name);
  o.GetComponent<RectTransform>()->Place(anchor, {0.5f, 0.5f}, {0, 0}, size);
  o.AddComponent<platform::UiImage>();
  return o;
}

// The death panel's window, clear of the information panel; hidden until the player dies.
Object& Window(Object& root, const std::string& name) {
  Object& window = Element(root, name);
  window.AddComponent<platform::UiImage>().color = kPanelColor;
  window.SetActive(false);
  platform::OrientationLayout::AddTo(window, [](Object& o, bool portrait) {
    auto& rect = *o.GetComponent<RectTransform>();
    // Clear of the pause button's corner too.
    if (portrait) {
      rect.Stretch(24, PauseMenu::kCorner, 24, kPanelHeight + 24);
    } else {
      rect.Stretch(PauseMenu::kCorner, 40, kPanelWidth + 40, 40);
    }
  });
  return window;
}

void BuildInformationPanel(Object& panel, PlayerInterface& owner) {
  Object& title = Box(panel, "Title");
  Text(title, "TitleText", 26);

  Object& money = Box(panel, "Money");
  Picture(money, "Coin", {0.2f, 0.5f}, {36, 36}).GetComponent<platform::UiImage>()->sprite =
      platform::Resources::LoadSprite("Interface/coin");
  Text(money, "MoneyText", 30).align = platform::TextAlign::Right;

  Object& lives = Box(panel, "Lives");
  Element(lives, "LivesCaption");  // child 0 stands unused before the four hearts
  for (int i = 0; i < 4; ++i) {
    Picture(lives, "Heart" + std::to_string(i + 1), {0.14f + 0.24f * static_cast<float>(i), 0.5f},
            {40, 40});
  }

  Object& character = Box(panel, "Character");
  // The portrait shows the played character once the character box fills it in.
  // Drawn twice as large from a full character sheet.
  Picture(character, "Portrait", {0.5f, 0.36f}, {64, 64}).GetComponent<platform::UiImage>()->color =
      Color{1, 1, 1, 0};
  Text(character, "CharacterName", 26);  // placed with the panel

  Object& potion = Box(panel, "PotionBox");
  Object& button = Element(potion, "Potion");
  button.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84});
  button.AddComponent<platform::UiImage>().color = Color{0.35f, 0.28f, 0.40f, 1};
  button.AddComponent<platform::Button>();
  Picture(button, "PotionIcon", {0.5f, 0.5f}, {64, 64}).GetComponent<platform::UiImage>()->sprite =
      platform::Resources::LoadSprite("Interface/potion");
  // Child 1 of the box: how many potions are left, beside the button.
  auto& count = Text(potion, "PotionCount", 30);
  count.align = platform::TextAlign::Right;
  count.object().GetComponent<RectTransform>()->Place({1, 0.5f}, {1, 0.5f}, {-6, 0}, {52, 44});

  // Child 5: the buttons that open the windows.
  Object& windows = Box(panel, "WindowButtons");
  const std::tuple<const char*, const char*, void (PlayerInterface::*)()> openers[] = {
      {"Inventory", TextKeys::kButtonInventory, &PlayerInterface::ButtonInventory},
      {"Quests", TextKeys::kButtonQuests, &PlayerInterface::ButtonQuests},
      {"Map", TextKeys::kButtonMap, &PlayerInterface::ButtonMap}};
  for (const auto& [name, key, action] : openers) {
    WindowButton(windows, name, key, {0.5f, 0}, {188, kOpenerHeight}, owner, action);
  }
}

// The death panel: a tombstone over two lines, shown the two seconds before the player comes
// back (at the first level, or with gentle defeats in the same one).
void BuildDeathPanel(Object& panel) {
  Picture(panel, "Tombstone", {0.5f, 0.38f}, {192, 192}).GetComponent<platform::UiImage>()->sprite =
      platform::Resources::LoadSprite("Interface/death");
  auto& title = Text(panel, "DeathTitle", 44, TextKeys::kDeathTitle);
  title.object().GetComponent<RectTransform>()->Place({0.5f, 0.68f}, {0.5f, 0.5f}, {0, 0},
                                                      {680, 60});
  auto& back = Text(panel, "DeathBack", 28, TextKeys::kDeathBack);
  // Two lines high: where the player comes back takes two on a narrow screen.
  back.object().GetComponent<RectTransform>()->Place({0.5f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {680, 72});
}

// A strip across the top of the level, clear of the information panel, shown for a few seconds:
// after a save that failed (row 0), or when the level asked for could not be opened and the
// player was brought to another (row 1, under the first, so that both can show at once). Not a
// window: the level goes on under it.
void BuildNotice(Object& root, const std::string& name, const char* key, int row) {
  Object& notice = Element(root, name);
  notice.AddComponent<platform::UiImage>().color = kBoxColor;
  notice.SetActive(false);
  platform::OrientationLayout::AddTo(notice, [row](Object& o, bool portrait) {
    // Centred over the level's part of the screen, which sideways ends at the panel; upright,
    // under the pause button.
    const float x = portrait ? 0.0f : -kPanelWidth / 2;
    const float y = (portrait ? PauseMenu::kCorner : 24.0f) + static_cast<float>(row) * 64.0f;
    o.GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {0.5f, 0.0f}, {x, y},
                                           {portrait ? 640.0f : 720.0f, 56});
  });
  auto& text = Text(notice, name + "Text", 28);
  text.object().AddComponent<LocalizedText>(key);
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
  BuildDialogBox(interface, {kPanelWidth, kPanelHeight});
  // Child 2: what is said over the level, under the windows and the panel: an arrival's name,
  // what the player was just given.
  Object& overLevel = Element(interface, "OverLevel");
  overLevel.GetComponent<RectTransform>()->Stretch();
  BuildArrivalBanner(overLevel);
  BuildGiftLine(overLevel);

  Object& panel = Element(interface, "PlayerInfo");
  panel.AddComponent<platform::UiImage>().color = kPanelColor;
  BuildInformationPanel(panel, playerInterface);
  platform::OrientationLayout::AddTo(panel, ArrangePanel);

  BuildListWindows(interface, templates, playerInterface);
  BuildDeathPanel(Window(interface, "Death"));
  BuildMapWindow(interface, templates, playerInterface);
  BuildNotice(interface, "SaveNotice", TextKeys::kSaveFailed, 0);
  BuildNotice(interface, "LevelNotice", TextKeys::kLevelRefused, 1);
  // After the panels of fixed places: the pause button and its menu, over everything.
  PauseMenu& pause = BuildPauseMenu(interface);

  playerInterface.overlayButtons.push_back(pause.pauseButton);
  // Over everything: the veil the level fades in and out under.
  Object& veil = canvas.AddChild("Fade");
  veil.AddComponent<RectTransform>().Stretch();
  veil.AddComponent<platform::UiImage>().color = Color{0, 0, 0, 1};
  veil.AddComponent<ScreenFade>();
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
