#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"

namespace mw {

// The match's speed button: 1x, 2x, 3x and round again. The speed is how many fixed frames the
// front end runs for each frame's worth of real time; game time itself, and SpeedGame, which
// pauses it, are the match's as ever. The choice is kept for the next match.
class GameSpeedButton final : public ComponentOf<GameSpeedButton> {
public:
  static constexpr std::string_view kTypeName = "GameSpeedButton";

  void reflect(Reflection& r) override;
  void start() override;

  // Bound to the button.
  void NextSpeed();

  ComponentRef<Label> caption;

private:
  void show(int speed);
};

} // namespace mw
