#pragma once

#include "engine/color.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui_components.h"
#include "game/match/game_controller.h"
#include "game/ui/side_controls.h"

#include <array>
#include <cstdint>
#include <vector>

namespace mw {

class TileMapController;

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
  // What a cell was last seen as: its object and tile controller, found again only when the
  // cell named is another or objects have gone since; and where the view put it, worked out
  // again only when the view or the cell's place changed.
  struct Watched {
    ObjectId id;
    const GameObject* cell = nullptr;
    const TileMapController* tile = nullptr;
    // The view it was put in, by views_; 0 for none yet.
    std::uint64_t projectedIn = 0;
    Vec3 position;
    std::size_t side = kSides; // kSides: inside the view
    float along = 0;
  };
  // Everything where the view puts a cell depends on, to the bit.
  using ViewKey = std::array<std::uint32_t, 17>;

  void hideAll();
  void lookAgain(std::size_t index);

  std::array<int, kSides> counts_{};
  std::vector<Watched> watched_;
  std::uint64_t watchedAt_ = 0;
  ViewKey view_{};
  // How many views there have been: a cell put in an earlier one is put again.
  std::uint64_t views_ = 0;
};

} // namespace mw
