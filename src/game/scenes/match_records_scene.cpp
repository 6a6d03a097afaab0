/*
 * Adds the MatchRecords component on a tagged object of its own, links it to the controller, then
 * builds the achievement banner and links that too. The controller's PausePopUp and _IncomeText
 * must already be set, since the banner is placed by them.
 */
#include "game/scenes/match_records_scene.h"

#include "game/match/game_controller.h"
#include "game/records/match_records.h"
#include "game/scenes/achievement_banner_scene.h"
#include "game/scenes/refusal_notice.h"
#include "game/ui/panel_backdrops.h"

namespace mw {

void buildMatchRecords(SceneWriter& scene, GameController& controller) {
  const ObjectRef owner = scene.tagged("Match Records", std::string(MatchRecords::kTag));
  auto& records = owner->addComponent<MatchRecords>();
  scene.set(records, "controller", controller.gameObject().ref());

  // Found by name, so the backdrops have to be built earlier. Without them the match still gets
  // its records, linked above, and only the banner is left out, with a line in the log.
  const ObjectRef backdrops = objectNamed(scene.world(), "Panel Backdrops");
  PanelBackdrops* const panels = backdrops ? backdrops->getComponent<PanelBackdrops>() : nullptr;
  if (panels == nullptr) {
    scene.world().log().write("scene content: no panel backdrops for the achievement banner");
    return;
  }
  UiBuilder ui(scene);
  // Below the income's pop-up, clear of the bars along the edges and the tower menu.
  const AchievementBanner& banner = buildAchievementBanner(ui, controller.PausePopUp->parent(),
                                                           {anchor::kCenter, {0, 20}, {900, 150}},
                                                           controller._IncomeText, *panels);
  scene.set(records, "banner", banner.gameObject().ref());
}

} // namespace mw
