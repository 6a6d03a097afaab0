/*
 * Gathers the match scene's finished buttons, tips and arrow sprites into one SideControls
 * component and then has it lay them out. Its parts are found by name in the world or taken from
 * the controller, so the interface and the tips must be built first. The reference returned is to
 * a component of the scene, the one buildOffViewMarkers takes.
 */
#include "engine/resources.h"
#include "engine/world.h"
#include "game/match/game_controller.h"
#include "game/scenes/match_scene_parts.h"
#include "game/scenes/refusal_notice.h"
#include "game/ui/side_controls.h"

#include <string>

namespace mw {

SideControls& buildSideControls(SceneWriter& scene, GameController& controller) {
  World& world = scene.world();
  auto& side = scene.object("Side Controls")->addComponent<SideControls>();
  using C = SideControls::Control;
  const std::pair<C, const char*> kNamed[] = {
      {C::kTower, "Build Tower"},         {C::kBigTower, "Build Big Tower"},
      {C::kGenerator, "Build Generator"}, {C::kSellEnergy, "Sell Energy"},
      {C::kBonus, "Bonus Button"},        {C::kZoomOut, "Zoom Out Button"},
      {C::kZoomIn, "Zoom In Button"},     {C::kBuy25, "Buy Button 25"},
      {C::kBuy50, "Buy Button 50"},       {C::kBuy100, "Buy Button 100"},
      {C::kFrameRate, "Frame Rate"},
  };
  // A name that is not found leaves an empty reference in the table and a "scene content:" line in
  // the log, so a button renamed elsewhere shows up there.
  for (const auto& [control, name] : kNamed) {
    side.controls[control] = objectNamed(world, name);
    if (!side.controls[control]) {
      world.log().write(std::string("scene content: no ") + name + " for the side controls");
    }
  }
  side.controls[C::kCancel] = controller._cancelButton;
  side.controls[C::kTowerMenu] = controller.towerMenu;
  side.hint = controller.animWantSet;

  struct TipTargets {
    const char* name;
    std::vector<C> targets;
    float rowsRight;
  };
  const TipTargets kTips[] = {
      {"Tip Build Tower", {C::kTower}, -760},
      {"Tip Merge", {}, -760},
      {"Tip Sell Energy", {C::kGenerator, C::kSellEnergy}, -222},
  };
  for (const TipTargets& t : kTips) {
    // Arrows are numbered from 1 in the order of the targets: "Tip Sell Energy" has "Arrow 1" for
    // the generator and "Arrow 2" for selling energy, while "Tip Merge" has none.
    SideControls::Tip tip{objectNamed(world, t.name), {}, t.targets, t.rowsRight};
    for (std::size_t i = 0; i < t.targets.size(); ++i) {
      tip.arrows.push_back(
          objectNamed(world, std::string(t.name) + " Arrow " + std::to_string(i + 1)));
    }
    side.tips.push_back(tip);
  }
  Resources& resources = world.resources();
  side.arrowDown = resources.load<Sprite>("UI/TipArrow");
  side.arrowRight = resources.load<Sprite>("UI/TipArrowRight");
  side.arrowLeft = resources.load<Sprite>("UI/TipArrowLeft");
  // Until its first frame has seen the screen, the match shows as a phone in a right hand does.
  side.arrange(SideControls::Arrangement::Columns, false);
  return side;
}

} // namespace mw
