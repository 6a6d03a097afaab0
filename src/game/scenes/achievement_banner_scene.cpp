/*
 * Builds the achievement banner as two objects: a tagged one that carries the behaviour, and a
 * hidden panel on the canvas with a fixed title over a name label that starts empty. The behaviour
 * reaches the panel, the name and the panels it waits for through the fields set at the end.
 */
#include "game/scenes/achievement_banner_scene.h"

#include "game/art/palette.h"
#include "game/ui/panel_backdrops.h"

namespace mw {

AchievementBanner& buildAchievementBanner(UiBuilder& ui, const ObjectRef canvas,
                                          const UiPlace& place, const ObjectRef firstPanel,
                                          PanelBackdrops& panels) {
  using namespace ui_size;
  SceneWriter& scene = ui.scene();
  const ObjectRef owner = scene.tagged("Achievement News", std::string(AchievementBanner::kTag));
  auto& behaviour = owner->addComponent<AchievementBanner>();

  const ObjectRef banner =
      ui.hiddenPanel("Achievement Banner", canvas, place, "UI/AchievementBanner");
  banner->getComponent<Image>()->blocksPointer = false;
  // Clear of the stars at the ends; a narrow banner takes a long name on two lines.
  const float inner = place.size.x * 0.8f - 16;
  const ObjectRef title =
      ui.label("Achievement Banner Title", banner, {anchor::kTop, {0, -14}, {inner, 50}},
               "New achievement", kSmallText);
  title->getComponent<Label>()->color = palette::kGoldLight;
  // The height left under the title: 84 is the title's 14 and 50, the 16 below the name and 4
  // between them, so a banner 200 high gives the name 116.
  const ObjectRef name =
      ui.label("Achievement Banner Name", banner,
               {anchor::kBottom, {0, 16}, {inner, place.size.y - 84}}, "", kBigText);
  scene.set(behaviour, "banner", banner);
  scene.set(behaviour, "nameText", name);
  scene.set(behaviour, "panels", panels.gameObject().ref());
  banner->setSiblingIndex(firstPanel->siblingIndex());
  return behaviour;
}

} // namespace mw
