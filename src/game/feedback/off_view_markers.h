#pragma once

#include "engine/color.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui_components.h"
#include "game/match/game_controller.h"
#include "game/ui/side_controls.h"

#include <array>

namespace mw {

// Where the board goes on beyond what the view shows free of the side controls, the edge says
// what lies there: in build mode how many free cells, otherwise how many towers that can merge,
// with a marker on each side that has some, pointing their way at about where they are. The
// markers only tell: taps go through them to the board, and a drag brings what they count.
class OffViewMarkers final : public ComponentOf<OffViewMarkers> {
public:
  static constexpr std::string_view kTypeName = "OffViewMarkers";

  enum Side : std::size_t { kLeft, kRight, kTop, kBottom, kSides };

  void lateUpdate() override;

  // One marker for each side, pointing that way, with the label that counts.
  struct Marker {
    ObjectRef marker;
    ComponentRef<Label> count;
  };

  ComponentRef<GameController> controller;
  ComponentRef<SideControls> sideControls;
  std::vector<ObjectRef> cells;
  std::array<Marker, kSides> markers{};
  Color freeColor;
  Color mergeColor;

  // What a marker shows now: how many it counts, 0 when hidden.
  int counted(Side side) const { return counts_[side]; }

private:
  void hideAll();

  std::array<int, kSides> counts_{};
};

} // namespace mw
