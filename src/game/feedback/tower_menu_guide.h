#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/render_components.h"
#include "engine/ui_components.h"
#include "game/match/game_controller.h"

#include <string>
#include <string_view>

namespace mw {

// While the tower menu is open: which tower it shows, by kind and tier, and how far that tower
// reaches, as a ring on the board round it. The menu's figures say the numbers; this says
// what they belong to.
class TowerMenuGuide final : public ComponentOf<TowerMenuGuide> {
public:
  static constexpr std::string_view kTypeName = "TowerMenuGuide";

  void reflect(Reflection& r) override;
  void lateUpdate() override;

  ComponentRef<GameController> controller;
  // The board's cells: the one whose selection marker shows has its tower in the menu.
  ObjectList cells;
  ComponentRef<Label> title;
  ComponentRef<SpriteRenderer> rangeRing;

  // What a player calls a kind of tower, from the name its definition gives it.
  static std::string kindName(std::string_view towerName);
};

} // namespace mw
