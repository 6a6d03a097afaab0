#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"

namespace mw {

// The settings panel's choice of hand: whether the match's side controls stand for a left
// thumb (SideControls). Kept in the store at once; the next match stands that way.
class HandSetting final : public ComponentOf<HandSetting> {
public:
  static constexpr std::string_view kTypeName = "HandSetting";

  void reflect(Reflection& r) override;
  void start() override;

  void Toggle();

  // Shows "On" while the left hand is chosen.
  ComponentRef<Label> value;

private:
  void show();
};

} // namespace mw
