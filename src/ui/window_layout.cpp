// The windows of the in-level interface: inventory with its characters list, collectibles,
// quests and the world map, and the templates of their entries. The code finds every element by
// its place among its parent's children (ui/player_interface.hpp), so the order of the children
// below is fixed; names are for the scripts and the dump.

#include "ui/window_layout.hpp"

#include "engine/object.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "engine/ui_layout.hpp"
#include "localization/localized_text.hpp"
#include "localization/text_keys.hpp"
#include "ui/pause_menu.hpp"
#include "ui/player_interface.hpp"

namespace quillmoor::window_layout {

using platform::Color;
using platform::LayoutGroup;
using platform::Object;
using platform::RectTransform;
using platform::Vec2;

namespace {

constexpr Color kEntryColor{0.30f, 0.26f, 0.32f, 0.95f};
constexpr Color kSlotColor{0.16f, 0.14f, 0.18f, 1.0f};
constexpr Color kEmptyCellColor{0.18f, 0.17f, 0.20f, 1.0f};
constexpr float kButtonHeight = 84.0f;  // 44 screen pixels or more on the smallest phone
constexpr float kBottomBar = 104.0f;    // room kept under a window's content for its buttons
constexpr float kTitleBar = 72.0f;      // room kept over it for its title
constexpr float kSlotSpacing = 80.0f;   // the characters list puts slot i at 80 x i
// A full character sheet shows a slot 1.5 times larger: as wide as the spacing, so that
// neighbours touch and never overlap.
constexpr float kSlotSize = kSlotSpacing / 1.5f;
constexpr float kEntrySize = 70.0f;  // an entry of the inventory's lists
// A caption and a row of entries. The inventory's three rows under the characters leave it
// short enough that a phone held sideways shows a character's slot 44 pixels wide.
constexpr float kInventoryRow = 108.0f;
constexpr float kInventoryHeight = 252.0f + 3 * kInventoryRow + kBottomBar;
constexpr float kMapCellSize = 72.0f;
constexpr float kMapNameBar = 52.0f;  // under the map, over its button: the current level's name

RectTransform& RectOf(Object& o) {
  return *o.GetComponent<RectTransform>();
}

platform::UiImage& Image(Object& o, Color color) {
  auto& image = o.AddComponent<platform::UiImage>();
  image.color = color;
  return image;
}

// A framed picture from the interface's sheets, or the plain colour when the sheet is missing.
void Frame(Object& o, const char* picture, Color fallback, float borderScale = 2.0f) {
  auto& image = Image(o, fallback);
  const platform::Sprite sprite = platform::Resources::LoadSprite(picture);
  if (!sprite.valid()) return;
  image.sprite = sprite;
  image.color = Color::White();
  const int edge = sprite.rect.w / 3;
  image.border = {edge, edge, edge, edge};
  image.borderScale = borderScale;
}

// A hidden window over the level, scaled to fit the screen.
Object& Window(Object& interface, const std::string& name, Vec2 minimumSize) {
  Object& window = Element(interface, name);
  Frame(window, "Interface/window_frame", kPanelColor, 3.0f);
  auto& fit = window.AddComponent<platform::ScaleToFit>();
  fit.minimumSize = minimumSize;
  fit.maximumSize = {1000.0f, 1600.0f};
  fit.clearCorner = {PauseMenu::kCorner, PauseMenu::kCorner};
  window.SetActive(false);
  return window;
}

platform::Label& Title(Object& window, const std::string& name, const char* key) {
  auto& label = Text(window, name, 38, key);
  RectOf(label.object()).Place({0.5f, 0}, {0.5f, 0}, {0, 14}, {620, 50});
  return label;
}

// A box along the window's width, `top` units below the window's top and `height` tall.
Object& Band(Object& parent, const std::string& name, float top, float height) {
  Object& band = Element(parent, name);
  auto& rect = RectOf(band);
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  rect.anchoredPosition = {0, top};
  rect.sizeDelta = {-24, height};
  return band;
}

// A list of entries laid one after the other, dragged by the finger when they do not fit.
LayoutGroup& List(Object& list, LayoutGroup::Axis axis) {
  auto& group = list.AddComponent<LayoutGroup>();
  group.axis = axis;
  group.spacing = 8;
  group.padding = 4;
  group.listed = true;
  group.stretchAcross = axis == LayoutGroup::Axis::Vertical;
  auto& drag = list.AddComponent<platform::ScrollView>();
  drag.horizontal = axis == LayoutGroup::Axis::Horizontal;
  drag.vertical = !drag.horizontal;
  list.AddComponent<platform::RectMask>();
  return group;
}

platform::Label& Caption(Object& parent, const std::string& name, const char* key, float top) {
  auto& label = Text(parent, name, 26, key);
  label.align = platform::TextAlign::Left;
  RectOf(label.object()).Place({0, 0}, {0, 0}, {16, top}, {480, 32});
  return label;
}

// A horizontal list of the inventory: a caption over one row of entries, kInventoryRow tall.
void InventoryRow(Object& box, const std::string& name, const char* key, float top) {
  Caption(box, name + "Caption", key, top);
  Object& list = Band(box, name, top + 32, kEntrySize + 6);
  Image(list, kSlotColor);
  List(list, LayoutGroup::Axis::Horizontal);
}

void BuildInventory(Object& interface, PlayerInterface& owner) {
  Object& window = Window(interface, "Inventory", {680, kInventoryHeight});

  // Child 0: the characters, child 1 of which is the list the code fills.
  Object& characters = Band(window, "CharactersBox", 12, 232);
  Image(characters, kBoxColor);
  RectOf(Text(characters, "CharactersCaption", 26, TextKeys::kInventoryCharacters).object())
      .Place({0.5f, 0}, {0.5f, 0}, {0, 4}, {600, 34});
  Object& list = Element(characters, "CharactersList");
  // Slot i stands at 80 x i: the list is as wide as eight slots and the space before the first,
  // and the slots centre in it.
  RectOf(list).Place({0.5f, 0}, {0.5f, 0}, {0, 36}, {kSlotSpacing * 9, 196});
  Object& marker = Element(list, "Marker");
  RectOf(marker).Place({0, 0}, {0.5f, 0.5f}, {kSlotSpacing, 50}, {92, 92});
  Frame(marker, "Interface/slot_marker", Color{0.95f, 0.78f, 0.25f, 1});
  for (int k = 1; k <= 8; ++k) {
    Object& slot = Element(list, "Slot" + std::to_string(k));
    RectOf(slot).Place({0, 0}, {0.5f, 0.5f}, {kSlotSpacing * static_cast<float>(k), 50},
                       {kSlotSize, kSlotSize});
    Image(slot, Color::White()).enabled = false;
    slot.AddComponent<platform::Button>().onClick = [handle = owner.object().HandleTo(&owner), k] {
      if (PlayerInterface* ui = handle.get()) ui->SelectCharacter(k);
    };
  }
  RectOf(Text(list, "CharacterName", 30).object()).Place({0.5f, 0}, {0.5f, 0}, {0, 94}, {640, 38});
  RectOf(Text(list, "CharacterDescription", 26).object())
      .Place({0.5f, 0}, {0.5f, 0}, {0, 132}, {640, 64});

  // Child 1: the items (2), the ammunition (4) and the collectibles (6), each under its caption.
  Object& lists = Element(window, "ListsBox");
  RectOf(lists).Stretch(12, 252, 12, kBottomBar);
  Image(lists, kBoxColor);
  Element(lists, "ListsHead");  // child 0 stands before the first caption
  InventoryRow(lists, "ItemsList", TextKeys::kInventoryItems, 0);
  InventoryRow(lists, "AmmoList", TextKeys::kInventoryAmmo, kInventoryRow);
  InventoryRow(lists, "TreasuresList", TextKeys::kInventoryTreasures, 2 * kInventoryRow);

  Object& buttons = Element(window, "InventoryButtons");
  RectOf(buttons).Stretch(12, 0, 12, 12);
  RectOf(buttons).anchorMin = {0, 1};
  RectOf(buttons).pivot = {0.5f, 1};
  RectOf(buttons).sizeDelta = {-24, kButtonHeight};
  RectOf(buttons).anchoredPosition = {0, -12};
  WindowButton(buttons, "Collectibles", TextKeys::kButtonCollectibles, {0.17f, 0.5f},
               {208, kButtonHeight}, owner, &PlayerInterface::ButtonCollectibles);
  WindowButton(buttons, "SelectCharacter", TextKeys::kButtonSelect, {0.5f, 0.5f},
               {208, kButtonHeight}, owner, &PlayerInterface::ButtonSelectCharacter);
  WindowButton(buttons, "CloseInventory", TextKeys::kButtonClose, {0.83f, 0.5f},
               {208, kButtonHeight}, owner, &PlayerInterface::ButtonCloseInventory);
}

Object& BottomButton(Object& window, const std::string& name, PlayerInterface& owner,
                     void (PlayerInterface::*action)()) {
  Object& button = WindowButton(window, name, TextKeys::kButtonClose, {0.5f, 1},
                                {260, kButtonHeight}, owner, action);
  RectOf(button).anchoredPosition = {0, -12 - kButtonHeight / 2};
  return button;
}

void BuildCollectibles(Object& interface, PlayerInterface& owner) {
  Object& window = Window(interface, "Collectibles", {680, 700});
  Title(window, "CollectiblesTitle", TextKeys::kCollectiblesTitle);  // child 0
  Object& list = Element(window, "CollectiblesList");                // child 1
  RectOf(list).Stretch(16, kTitleBar, 16, kBottomBar);
  Image(list, kBoxColor);
  List(list, LayoutGroup::Axis::Vertical);
  BottomButton(window, "CollectiblesClose", owner, &PlayerInterface::ButtonCollectiblesClose);
}

void BuildQuests(Object& interface, PlayerInterface& owner) {
  Object& window = Window(interface, "Quests", {680, 700});
  Title(window, "QuestsTitle", TextKeys::kQuestsTitle);  // child 0
  Object& body = Element(window, "QuestsBody");          // child 1, then 0, 0, 0: the list
  RectOf(body).Stretch(16, kTitleBar, 16, kBottomBar);
  Image(body, kBoxColor);
  Object& mask = Element(body, "QuestsMask");
  RectOf(mask).Stretch();
  Object& view = Element(mask, "QuestsView");
  RectOf(view).Stretch();
  Object& list = Element(view, "QuestList");
  RectOf(list).Stretch();
  List(list, LayoutGroup::Axis::Vertical);
  Object& notice = Text(window, "NoQuest", 30, TextKeys::kNoQuest).object();  // child 2
  RectOf(notice).Place({0.5f, 0.45f}, {0.5f, 0.5f}, {0, 0}, {560, 120});
  notice.SetActive(false);
  BottomButton(window, "QuestsClose", owner, &PlayerInterface::ButtonQuestsClose);
}

void BuildWorldMap(Object& interface, PlayerInterface& owner) {
  Object& window = Window(interface, "WorldMap", {680, 700});
  // Upright, no taller than a world of a few rows needs: the grid stands in the middle of the
  // screen rather than at the top of an empty page.
  window.GetComponent<platform::ScaleToFit>()->maximumSize.y = 820;
  Object& frame = Element(window, "MapFrame");  // child 0
  RectOf(frame).Stretch();
  Title(frame, "MapTitle", TextKeys::kMapTitle);
  Object& area = Element(frame, "MapArea");  // child 0, then 1
  RectOf(area).Stretch(16, kTitleBar, 16, kBottomBar + kMapNameBar);
  Image(area, kBoxColor);
  Object& view = Element(area, "MapView");  // the surface below is dragged about in it
  RectOf(view).Stretch(8, 8, 8, 8);
  view.AddComponent<platform::ScrollView>();
  view.AddComponent<platform::RectMask>();
  Object& content = Element(view, "MapContent");  // child 0, 1, 0, 0: placed after filling
  RectOf(content).Place({0, 0}, {0, 0}, {0, 0}, {kMapCellSize, kMapCellSize});
  content.AddComponent<LayoutGroup>().fitContent = true;
  Object& lines = Element(content, "MapLines");
  RectOf(lines).Place({0, 0}, {0, 0}, {0, 0}, {kMapCellSize, kMapCellSize});
  lines.AddComponent<LayoutGroup>().fitContent = true;
  // Child 0, then 2: the name of the level the marker stands on, under the map.
  auto& name = Text(frame, "MapLevelName", 30);
  auto& nameRect = RectOf(name.object());
  nameRect.anchorMin = {0, 1};
  nameRect.anchorMax = {1, 1};
  nameRect.pivot = {0.5f, 1};
  nameRect.anchoredPosition = {0, -kBottomBar};
  nameRect.sizeDelta = {-32, kMapNameBar};
  BottomButton(window, "MapClose", owner, &PlayerInterface::ButtonMapClose);
}

// --- Templates --------------------------------------------------------------------------------

// The entry's labels from child `first` on, one under the other beside its picture (`left`
// units in), the entry as tall as they need and never less than `minimumHeight`.
void TextColumn(Object& entry, std::size_t first, float left, float minimumHeight) {
  auto& column = entry.AddComponent<platform::TextColumn>();
  column.firstChild = first;
  column.left = left;
  column.right = 10;
  column.top = column.bottom = 8;
  column.spacing = 4;
  column.minimumHeight = minimumHeight;
}

platform::Handle<Object> InventoryEntry(Object& templates) {
  Object& entry = Element(templates, "InventoryEntry");
  RectOf(entry).Place({0, 0}, {0, 0}, {0, 0}, {kEntrySize, kEntrySize});
  Image(entry, Color::White());
  auto& count = Text(entry, "Count", 26);
  count.align = platform::TextAlign::Right;
  RectOf(count.object()).Place({1, 1}, {1, 1}, {-2, 0}, {kEntrySize, 36});
  return entry.handle();
}

platform::Handle<Object> CollectibleEntry(Object& templates) {
  Object& entry = Element(templates, "CollectibleEntry");
  RectOf(entry).Place({0, 0}, {0, 0}, {0, 0}, {600, 116});
  Image(entry, kEntryColor);
  Object& frame = Element(entry, "PictureFrame");
  RectOf(frame).Place({0, 0.5f}, {0, 0.5f}, {8, 0}, {100, 100});
  Image(frame, kSlotColor);
  RectOf(Element(frame, "Picture")).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84});
  frame.child(0)->AddComponent<platform::UiImage>();
  auto& count = Text(entry, "Count", 32);
  count.align = platform::TextAlign::Left;
  RectOf(count.object()).Place({0, 0.5f}, {0, 0.5f}, {118, 0}, {72, 44});
  auto& description = Text(entry, "Description", 26);
  description.align = platform::TextAlign::Left;
  TextColumn(entry, 2, 196, 116);
  return entry.handle();
}

platform::Handle<Object> QuestEntry(Object& templates) {
  Object& entry = Element(templates, "QuestEntry");
  RectOf(entry).Place({0, 0}, {0, 0}, {0, 0}, {600, 140});
  Image(entry, kEntryColor);
  Object& frame = Element(entry, "FaceFrame");
  RectOf(frame).Place({0, 0.5f}, {0, 0.5f}, {8, 0}, {116, 116});
  Image(frame, kSlotColor);
  RectOf(Element(frame, "Face")).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {108, 108});
  frame.child(0)->AddComponent<platform::UiImage>();
  Text(entry, "QuestTitle", 28).align = platform::TextAlign::Left;
  Text(entry, "QuestSentence", 26).align = platform::TextAlign::Left;
  TextColumn(entry, 1, 134, 140);
  return entry.handle();
}

platform::Handle<Object> MapLine(Object& templates) {
  Object& line = Element(templates, "MapLine");
  RectOf(line).Place({0, 0}, {0, 0}, {0, 0}, {kMapCellSize, kMapCellSize});
  auto& group = line.AddComponent<LayoutGroup>();
  group.axis = LayoutGroup::Axis::Horizontal;
  group.fitContent = true;
  return line.handle();
}

platform::Handle<Object> MapCell(Object& templates) {
  Object& cell = Element(templates, "MapCell");
  RectOf(cell).Place({0, 0}, {0, 0}, {0, 0}, {kMapCellSize, kMapCellSize});
  Frame(cell, "Interface/map_cell", kEmptyCellColor, 2.0f);
  Object& marker = Element(cell, "Marker");  // child 0: the current level
  RectOf(marker).Stretch();
  auto& ring = marker.AddComponent<platform::UiImage>();
  ring.sprite = platform::Resources::LoadSprite("Interface/map_marker");
  if (!ring.sprite.valid()) ring.color = Color{0.95f, 0.78f, 0.25f, 0.45f};
  auto& number = Text(cell, "Number", 30);     // child 1: the level's number
  number.shadow = {0.08f, 0.06f, 0.1f, 0.9f};  // reads over snow and sand as over dark grass
  number.object().SetActive(false);
  return cell.handle();
}

}  // namespace

Object& Element(Object& parent, const std::string& name) {
  Object& element = parent.AddChild(name);
  element.AddComponent<RectTransform>();
  return element;
}

platform::Label& Text(Object& parent, const std::string& name, float size, const char* key) {
  Object& o = Element(parent, name);
  RectOf(o).Stretch(6, 0, 6, 0);
  auto& label = o.AddComponent<platform::Label>();
  label.fontSize = size;
  label.color = kTextColor;
  if (key) o.AddComponent<LocalizedText>(key);
  return label;
}

Object& WindowButton(Object& parent, const std::string& name, const char* key, Vec2 anchor,
                     Vec2 size, PlayerInterface& owner, void (PlayerInterface::*action)()) {
  Object& button = Element(parent, name);
  RectOf(button).Place(anchor, {0.5f, 0.5f}, {0, 0}, size);
  Frame(button, "Interface/button_frame", kButtonColor, 2.0f);
  button.AddComponent<platform::Button>().onClick = [handle = owner.object().HandleTo(&owner),
                                                     action] {
    if (PlayerInterface* ui = handle.get()) (ui->*action)();
  };
  Text(button, "Caption", std::min(30.0f, size.y * 0.4f), key);
  return button;
}

void BuildListWindows(Object& interface, Object& templates, PlayerInterface& owner) {
  BuildInventory(interface, owner);
  BuildCollectibles(interface, owner);
  BuildQuests(interface, owner);
  owner.invTemplate = InventoryEntry(templates);
  owner.collectibleTemplate = CollectibleEntry(templates);
  owner.questTemplate = QuestEntry(templates);
}

void BuildMapWindow(Object& interface, Object& templates, PlayerInterface& owner) {
  BuildWorldMap(interface, owner);
  owner.mapLevelsLineTemplate = MapLine(templates);
  owner.mapLevelTemplate = MapCell(templates);
}

}  // namespace quillmoor::window_layout
