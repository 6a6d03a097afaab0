/*
 * Hooks extras onto a menu that is already built: gem icons, the panels that back requests close,
 * and haptics for refused purchases. Panels and labels are found by object name, so this must run
 * after the shop, settings and replays panels are made. It must also run before buildRecordsPanel,
 * which joins the "Back Requests" object created here.
 */
#include "game/scenes/menu_explanations.h"

#include "engine/persistent_store.h"
#include "engine/world.h"
#include "game/feedback/haptic_pulses.h"
#include "game/feedback/purchase_refusals.h"
#include "game/menu/menu_controller.h"
#include "game/menu/progress_keys.h"
#include "game/scenes/refusal_notice.h"
#include "game/scenes/ui_builder.h"
#include "game/ui/back_requests.h"

namespace mw {
namespace {

constexpr float kGemIcon = 56;

void buildBackRequests(SceneWriter& scene, MenuController& controller) {
  World& world = scene.world();
  auto& back = scene.object("Back Requests")->addComponent<BackRequests>();
  back.join(controller.shopMenu, objectNamed(world, "Shop Close Button"));
  // Closing the privacy panel accepts nothing: before the first acceptance it stays, and
  // after it the panel only goes, as it came, without writing the acceptance again.
  const ComponentRef<MenuController> menu(&controller);
  const ObjectRef privacy = controller.privacyPop;
  World* const store = &world;
  // The stored acceptance is read each time the condition is called, not when the scene is built,
  // so accepting during the session counts at once. The controller is held as a ComponentRef and
  // tested before its sound is played.
  back.join(
      privacy, [store] { return store->store().getInt(progress::kPrivacyAccepted) != 0; },
      [menu, privacy] {
        if (MenuController* const m = menu.get()) {
          m->PlaySound();
        }
        if (privacy) {
          privacy->setActive(false);
        }
      });
  back.join(objectNamed(world, "Settings Panel"), objectNamed(world, "Settings Close Button"));
  back.join(objectNamed(world, "Replays Panel"), objectNamed(world, "Replays Close"));
}

} // namespace

void buildMenuExplanations(SceneWriter& scene, MenuController& controller) {
  UiBuilder ui(scene);
  World& world = scene.world();
  // Between each gem figure's caption and its number.
  ui.image("Menu Gems Icon", objectNamed(world, "Menu Gems Caption")->parent(),
           {anchor::kTopRight, {-328, -71}, {kGemIcon, kGemIcon}}, "UI/IconGem")
      ->setSiblingIndex(objectNamed(world, "Version Label")->siblingIndex());
  ui.image("Shop Gems Icon", controller.shopMenu,
           {anchor::kTopLeft, {368, -37}, {kGemIcon, kGemIcon}}, "UI/IconGem");
  buildBackRequests(scene, controller);
  const ObjectRef haptics = scene.object("Haptics");
  haptics->addComponent<HapticPulses>();
  // In a scene without the refusal notice the haptics object is still made, but nothing here links
  // to it.
  if (const ObjectRef refusals = objectNamed(world, "Purchase Refusals")) {
    scene.set(*refusals->getComponent<PurchaseRefusals>(), "haptics", haptics);
  }
}

} // namespace mw
