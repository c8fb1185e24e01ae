/*
 * Announces a level in two timed steps: first a banner with its name, then a strip with its tip if
 * it has one. Show keeps the level and the opening flag, because the layout, the texts and the
 * later tip are all worked out from them. Both steps wait on a timer of the same name, so one
 * cancel stops whichever is pending.
 */
#include "ui/arrival_banner.hpp"

#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "localization/localized_text.hpp"
#include "localization/text_keys.hpp"
#include "ui/element_path.hpp"
#include "ui/pause_menu.hpp"
#include "ui/player_interface.hpp"
#include "ui/window_layout.hpp"

namespace quillmoor {

using platform::Object;
using platform::RectTransform;

namespace {

using namespace window_layout;

constexpr std::size_t kTitleChild = 0;
constexpr std::size_t kNameChild = 1;
constexpr std::size_t kGoalChild = 2;
constexpr const char* kHide = "HideArrival";

// Reference pixels. The banner stands under the two notices of the top of the level (a failed
// save, a level that could not be opened), so that all three can show at once.
constexpr float kTopSideways = 160.0f;
constexpr float kTopUpright = PauseMenu::kCorner + 136.0f;
constexpr float kTitleHeight = 64.0f;
constexpr float kNameHeight = 56.0f;
constexpr float kGoalHeight = 84.0f;  // two lines: the goal is a sentence
constexpr float kPadding = 10.0f;

void SetText(Object* element, const std::string& text) {
  if (auto* label = PartOf<platform::Label>(element)) label->text = text;
}

// Centred over the level's part of the screen, which sideways ends at the information panel.
void PlaceStrip(Object& o, bool portrait, float top, float height) {
  // Half the panel's width left of the screen's middle is the middle of what the panel leaves
  // free.
  const float x = portrait ? 0.0f : -PlayerInterface::kPanelWidth / 2;
  o.GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {0.5f, 0.0f},
                                         {x, (portrait ? kTopUpright : kTopSideways) + top},
                                         {portrait ? 640.0f : 720.0f, height});
}

void PlaceLine(Object* line, float top, float height) {
  if (auto* rect = PartOf<RectTransform>(line)) {
    rect->Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0, top}, {-2 * kPadding, height});
    // Place has just put both anchors in the middle, so the widening must follow it. The width of
    // -20 then counts from the parent's: 700 in a banner 720 wide.
    rect->anchorMin.x = 0.0f;  // as wide as the banner, less its padding
    rect->anchorMax.x = 1.0f;
  }
}

}  // namespace

void ArrivalBanner::Show(const std::string& levelID, bool opening) {
  levelID_ = levelID;
  opening_ = opening;
  CancelInvoke(kHide);
  HideAll();
  if (!banner) return;
  // Needed even when the screen has not turned: the height depends on the opening flag, which may
  // have changed.
  Arrange(platform::OrientationLayout::ScreenPortrait(object()));
  OnLanguageChanged();
  banner->SetActive(true);
  Invoke(kHide, opening ? kOpeningSeconds : kNameSeconds, [this] { ShowTip(); });
}

// Runs when the banner's time is up. The banner is hidden before the tip is looked for, so a level
// without one ends with nothing shown.
void ArrivalBanner::ShowTip() {
  HideAll();
  if (!tip || !LocalizationManager::HasText(TextKeys::LevelTip(levelID_))) return;
  tip->SetActive(true);
  Invoke(kHide, kTipSeconds, [this] { HideAll(); });
}

void ArrivalBanner::HideAll() {
  if (banner) banner->SetActive(false);
  if (tip) tip->SetActive(false);
}

// An opening banner is 64 + 56 + 84 + 20 = 224 tall, its lines at 10, 74 and 130; otherwise it is
// 56 + 20 = 76 tall with the name at 10.
void ArrivalBanner::Arrange(bool portrait) {
  Object* box = banner.get();
  if (!box) return;
  Object* title = box->child(kTitleChild);
  Object* goal = box->child(kGoalChild);
  if (title) title->SetActive(opening_);
  if (goal) goal->SetActive(opening_);
  const float titleHeight = opening_ ? kTitleHeight : 0.0f;
  const float goalHeight = opening_ ? kGoalHeight : 0.0f;
  PlaceStrip(*box, portrait, 0, titleHeight + kNameHeight + goalHeight + 2 * kPadding);
  PlaceLine(title, kPadding, kTitleHeight);
  PlaceLine(box->child(kNameChild), kPadding + titleHeight, kNameHeight);
  PlaceLine(goal, kPadding + titleHeight + kNameHeight, kGoalHeight);
  // The tip can take the banner's own place, as the two never show at once.
  if (Object* strip = tip.get()) PlaceStrip(*strip, portrait, 0, kNameHeight);
}

void ArrivalBanner::OnLanguageChanged() {
  if (levelID_.empty()) return;
  SetText(ChildOf(banner.get(), kNameChild),
          LocalizationManager::Text(TextKeys::LevelName(levelID_)));
  const std::string tipKey = TextKeys::LevelTip(levelID_);
  // A level without a tip empties the text, so the tip of the level before does not stay in it.
  SetText(ChildOf(tip.get(), 0),
          LocalizationManager::HasText(tipKey) ? LocalizationManager::Text(tipKey) : "");
}

ArrivalBanner& BuildArrivalBanner(Object& holder) {
  auto& arrival = holder.AddComponent<ArrivalBanner>();
  Object& box = Element(holder, "ArrivalBanner");
  box.AddComponent<platform::UiImage>().color = kPanelColor;
  Text(box, "ArrivalTitle", 48, TextKeys::kGameTitle).color =
      platform::Color{0.96f, 0.80f, 0.42f, 1};
  Text(box, "ArrivalName", 40);
  Text(box, "ArrivalGoal", 28, TextKeys::kOpeningGoal);
  box.SetActive(false);
  arrival.banner = box.handle();

  Object& strip = Element(holder, "ArrivalTip");
  strip.AddComponent<platform::UiImage>().color = kBoxColor;
  Text(strip, "ArrivalTipText", 28);
  strip.SetActive(false);
  arrival.tip = strip.handle();

  // Added once both handles are set, since Arrange leaves out what they do not give. This one
  // layout places the tip's strip too.
  platform::OrientationLayout::AddTo(box,
                                     [handle = holder.HandleTo(&arrival)](Object&, bool portrait) {
                                       if (ArrivalBanner* shown = handle.get())
                                         shown->Arrange(portrait);
                                     });
  return arrival;
}

}  // namespace quillmoor
