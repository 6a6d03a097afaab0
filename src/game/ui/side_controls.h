#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/sprite.h"

#include <array>
#include <cstddef>
#include <vector>

namespace mw {

// The match's controls that stand beside the board take the margins the board leaves, which
// the screen's shape decides, so that no cell the match opens on lies under one. A phone or a
// wide window shows the board with room to spare at both sides: the build buttons stand in a
// column up the thumb's edge and the view's (zoom, the timed buys) down the other. A squarer
// screen (16:10, 4:3) has room only above and below the board: the build buttons stand in a
// row along the bottom from the thumb's corner, the view's in a row under the top bar. A left
// hand mirrors what follows the thumb, every anchor hanging from the other side at the same
// distance; where the board leaves no room there (the view's row on a squarer screen), the
// control takes a place of its own for that hand.
class SideControls final : public ComponentOf<SideControls> {
public:
  static constexpr std::string_view kTypeName = "SideControls";

  // What it places, in this order.
  enum Control : std::size_t {
    kTower,
    kBigTower,
    kGenerator,
    kSellEnergy,
    kBonus,
    kZoomOut,
    kZoomIn,
    kBuy25,
    kBuy50,
    kBuy100,
    kCancel,
    kTowerMenu,
    kFrameRate,
    kControlCount
  };
  enum class Arrangement { Columns, Rows };

  // A first match's tip over the build buttons, with the arrows that point at its targets.
  struct Tip {
    ObjectRef tip;
    std::vector<ObjectRef> arrows;
    std::vector<Control> targets;
    // In rows, where its right edge hangs from the window's right edge.
    float rowsRight = 0;
  };

  // Layout pixels the side controls take at each edge of the canvas in the arrangement now:
  // the board shows free of them inside.
  struct Margins {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
  };

  void awake() override;
  void update() override;

  // Places everything now, whatever the screen.
  void arrange(Arrangement arrangement, bool leftHanded);

  Margins margins() const;

  std::array<ObjectRef, kControlCount> controls{};
  // The placement hint, whose anchored position the build commands set.
  ObjectRef hint;
  std::vector<Tip> tips;
  // Where the sideways arrows point, by hand.
  const Sprite* arrowRight = nullptr;
  const Sprite* arrowLeft = nullptr;
  const Sprite* arrowDown = nullptr;

private:
  static Arrangement arrangementFor(const Screen& screen);
  void placeTip(const Tip& tip);

  bool leftHanded_ = false;
  bool arranged_ = false;
  Arrangement arrangement_ = Arrangement::Columns;
  bool arrangedLeftHanded_ = false;
  float arrangedBottomInset_ = 0;
};

} // namespace mw
