#include "entities/player_item_display.hpp"

#include "engine/drawable.hpp"
#include "engine/object.hpp"
#include "entities/player_movement.hpp"

namespace quillmoor {

platform::Object& PlayerItemDisplay::ItemDisplay() {
  platform::Object& player = controller.object();
  // A player built without its children still shows items: the close-attack effect keeps its
  // place at 0 and the display comes at 1, hidden just over the player's head.
  if (player.childCount() == PlayerMovement::kAttackChild) player.AddChild("Attack");
  if (player.childCount() == PlayerMovement::kItemDisplayChild) {
    platform::Object& display = player.AddChild("Item");
    display.transform.position = {0.0f, 1.0f, -0.1f};
    display.AddComponent<platform::SpriteRenderer>();
    display.SetActive(false);
    itemRestY = display.transform.position.y;
  }
  return *player.child(PlayerMovement::kItemDisplayChild);
}

void PlayerItemDisplay::ShowItem(const platform::Sprite& spr) {
  platform::Object& display = ItemDisplay();
  if (controller.IsInvoking("HideItem")) {
    // A second item while one still rises starts again from the resting place, so the display
    // never drifts.
    controller.CancelInvoke("UpItem");
    controller.CancelInvoke("HideItem");
    display.transform.position.y = itemRestY;
  } else {
    itemRestY = display.transform.position.y;
  }
  if (auto* renderer = display.GetComponent<platform::SpriteRenderer>()) renderer->sprite = spr;
  display.SetActive(true);
  controller.InvokeRepeating("UpItem", 0.0f, kItemRiseInterval, [this] { UpItem(); });
  controller.Invoke("HideItem", kItemShownFor, [this] { HideItem(); });
}

void PlayerItemDisplay::UpItem() {
  ItemDisplay().transform.position.y += kItemRise;
}

void PlayerItemDisplay::HideItem() {
  controller.CancelInvoke("UpItem");
  platform::Object& display = ItemDisplay();
  display.transform.position.y = itemRestY;
  display.SetActive(false);
}

}  // namespace quillmoor
