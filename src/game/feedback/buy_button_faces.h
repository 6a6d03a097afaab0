#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"
#include "game/match/game_controller.h"

#include <array>

namespace mw {

// The timed buy buttons say on their faces what they do (call a tough enemy, for gold, that
// pays mana when killed); a button that is cooling down is gone, so in its place this shows
// how long until it is back. The controller's own cooldown labels go with their buttons.
class BuyButtonFaces final : public ComponentOf<BuyButtonFaces> {
public:
  static constexpr std::string_view kTypeName = "BuyButtonFaces";

  void reflect(Reflection& r) override;
  void lateUpdate() override;

  ComponentRef<GameController> controller;
  // Where each button stands while it is away, and what that says.
  std::array<ObjectRef, kBuyButtonCount> away{};
  std::array<ComponentRef<Label>, kBuyButtonCount> awayText{};
};

} // namespace mw
