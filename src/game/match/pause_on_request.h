#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "game/match/game_controller.h"

namespace mw {

// Opens the pause panel, as the pause button does, when the player is called away: the window
// lost focus or was minimised, the page was hidden, the phone turned upright, or Escape or the
// back gesture asked for it with nothing open (BackRequests). Only while the match runs: never
// over the pause or game-over panel.
class PauseOnRequest final : public ComponentOf<PauseOnRequest> {
public:
  static constexpr std::string_view kTypeName = "PauseOnRequest";

  void reflect(Reflection& r) override;
  void update() override;
  // The pause a request asks for, when the match runs.
  void request();

  ComponentRef<GameController> controller;
};

} // namespace mw
