/*
 * Connects each upgrade pack button of the shop to a notice and a sound for a purchase that can't
 * be made. The buttons are looked up by name, so they must have been built before this runs.
 */
#include "game/scenes/shop_refusals_scene.h"

#include "engine/persistent_store.h"
#include "engine/world.h"
#include "game/menu/menu_controller.h"
#include "game/menu/progress_keys.h"
#include "game/scenes/refusal_notice.h"

#include <string>

namespace mw {

void buildShopRefusals(UiBuilder& ui, const ObjectRef shop) {
  SceneWriter& scene = ui.scene();
  const ObjectRef sound = scene.object("Refused Sound");
  PurchaseRefusals& refusals =
      buildRefusalNotice(ui, shop, {anchor::kBottom, {0, 60}, {620, 110}},
                         ComponentRef<AudioSource>(&scene.sound(sound, "Sounds/refused")));
  // The callbacks copy this pointer, the price and the key, so they hold no reference to locals of
  // this function.
  World* const world = &scene.world();
  const auto gems = [world] { return world->store().getInt(progress::kGems); };
  for (std::int32_t num = 1; num <= static_cast<std::int32_t>(progress::kUpgradePackCount); ++num) {
    // Packs count from 1 but the key table from 0. A pack without a price gets 0, and a gem count
    // of 0 or more is then no refusal.
    const std::int32_t price = MenuController::upgradePackPrice(num).value_or(0);
    const std::string_view bought = progress::kUpgradePackBought[static_cast<std::size_t>(num - 1)];
    // A pack already bought says "Sold" on its face, and a press on it is no refusal.
    refusals.watch(
        buttonNamed(*world, "Upgrade Pack " + std::to_string(num)), gems,
        [world, price, bought](std::int32_t, const std::int32_t after) {
          return after < price && world->store().getInt(bought) == 0;
        },
        "Not enough gems");
  }
}

} // namespace mw
