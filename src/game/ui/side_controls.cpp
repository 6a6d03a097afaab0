#include "game/ui/side_controls.h"

#include "engine/persistent_store.h"
#include "engine/ui_components.h"
#include "engine/world.h"
#include "game/menu/settings_keys.h"

#include <algorithm>

namespace mw {
namespace {

// Anchors of the canvas, y up: (1, 0) is its lower right corner.
constexpr Vec2 kBottomRight{1, 0};
constexpr Vec2 kBottomLeft{0, 0};
constexpr Vec2 kTopLeft{0, 1};

// The match interface's measures, as the scene makes it (ui_size, the top bar's height and the
// build buttons' width in game/scenes).
constexpr float kGap = 16;
constexpr float kTopBar = 146;
constexpr float kControl = 140;
constexpr float kBuildWidth = 214;
constexpr float kZoomRow = 2 * kControl + kGap;

// Where a control hangs for a right hand, and for a left one: the mirror (the same distance
// from the other side), unless the screen leaves room only where the right hand has it.
struct Place {
  Vec2 anchor;
  Vec2 position;
  bool mirrored = true;
  Vec2 leftAnchor{};
  Vec2 leftPosition{};
};

using Places = std::array<Place, SideControls::kControlCount>;

constexpr Place byHand(const Vec2 anchor, const Vec2 position, const Vec2 leftAnchor,
                       const Vec2 leftPosition) {
  return {anchor, position, false, leftAnchor, leftPosition};
}

constexpr float kBelowTopBar = -(kTopBar + kGap);
constexpr float kStep = kControl + kGap;
constexpr Vec2 kTopRight{1, 1};
// The view's column down an edge: the zoom buttons side by side (minus first on either side),
// the timed buys below.
constexpr Place kZoomOut =
    byHand(kTopLeft, {kGap, kBelowTopBar}, kTopRight, {-(kGap + kControl + kGap), kBelowTopBar});
constexpr Place kZoomIn =
    byHand(kTopLeft, {kGap + kStep, kBelowTopBar}, kTopRight, {-kGap, kBelowTopBar});
constexpr Place kBuy25{kTopLeft, {kGap, kBelowTopBar - kStep}};
constexpr Place kBuy50{kTopLeft, {kGap, kBelowTopBar - 2 * kStep}};
constexpr Place kBuy100{kTopLeft, {kGap, kBelowTopBar - 3 * kStep}};
// The tower menu opens beside the view's column, between the bars.
constexpr float kBesideViewColumn = kGap + kZoomRow + kGap;
constexpr Place kTowerMenu{kTopLeft, {kBesideViewColumn, kBelowTopBar}};
constexpr Place kFrameRate{kBottomLeft, {kGap, kGap}};

// The build buttons up the thumb's edge, the most used lowest; cancel beside the lowest.
constexpr Places kColumns = {{
    {kBottomRight, {-kGap, kGap}},
    {kBottomRight, {-kGap, kGap + kStep}},
    {kBottomRight, {-kGap, kGap + 2 * kStep}},
    {kBottomRight, {-kGap, kGap + 3 * kStep}},
    {kBottomRight, {-kGap, kGap + 4 * kStep}},
    kZoomOut,
    kZoomIn,
    kBuy25,
    kBuy50,
    kBuy100,
    // Close to the column and down on the window's edge, so that it clears the board's lower
    // right cells on a phone, with a notch at either side too (a home bar: see arrange).
    {kBottomRight, {-(kGap + kBuildWidth + kGap / 2), 0}},
    kTowerMenu,
    kFrameRate,
}};

// The build buttons along the bottom from the thumb's corner, Bonus in the corner. The view's
// buttons go in a row under the top bar's right end, above the board's top right cells; for a
// left hand down the left edge, since on 16:10 the top left cells leave no room for the row.
constexpr float kRowTop = kBelowTopBar;
constexpr Place kRowsTowerMenu =
    byHand(kTopLeft, {kGap, kBelowTopBar}, kTowerMenu.anchor, kTowerMenu.position);
constexpr Places kRows = {{
    {kBottomRight, {-(222 + 3 * (kBuildWidth + kGap)), kGap}},
    {kBottomRight, {-(222 + 2 * (kBuildWidth + kGap)), kGap}},
    {kBottomRight, {-(222 + kBuildWidth + kGap), kGap}},
    {kBottomRight, {-222, kGap}},
    {kBottomRight, {-kGap, kGap}},
    byHand(kTopRight, {-(kGap + kStep), kRowTop}, kZoomOut.anchor, kZoomOut.position),
    byHand(kTopRight, {-kGap, kRowTop}, kZoomIn.anchor, kZoomIn.position),
    byHand(kTopRight, {-740, kRowTop}, kBuy25.anchor, kBuy25.position),
    byHand(kTopRight, {-534, kRowTop}, kBuy50.anchor, kBuy50.position),
    byHand(kTopRight, {-328, kRowTop}, kBuy100.anchor, kBuy100.position),
    {kBottomRight, {-(222 + 4 * (kBuildWidth + kGap)), kGap}},
    kRowsTowerMenu,
    kFrameRate,
}};

// The build commands move the hint's anchored position between these x (56, 92 or 184, at
// y 7): a pivot far outside its rect puts it where the arrangement wants it.
constexpr float kHintLeast = 56;
constexpr float kHintMost = 184;
// Columns: along the bottom, left of the board's lower right cells (clear of them on a phone
// with a home bar too). Rows: above the row, left of cancel.
constexpr Vec2 kColumnsHintPivot{2.8f, -0.09f};
constexpr Vec2 kRowsHintPivot{2.13f, -1.65f};

constexpr Vec2 kArrowDown{56, 40};
constexpr Vec2 kArrowSide{40, 56};
// How far an arrow reaches into its tip.
constexpr float kArrowOverlap = 6;
// A tip beside the column stands this far from the window's edge, its arrow in the gap.
constexpr float kColumnsTipRight = -(kGap + kBuildWidth + kGap + kArrowSide.x - kArrowOverlap);
constexpr float kRowsTipBottom = 196;

constexpr float kAcrossForColumns = 1.7f;

RectTransform* rectOf(const ObjectRef& object) {
  GameObject* const o = object.get();
  return o != nullptr ? o->getComponent<RectTransform>() : nullptr;
}

void place(RectTransform& rect, Vec2 anchor, Vec2 position, const bool mirror) {
  if (mirror) {
    anchor.x = 1 - anchor.x;
    position.x = -position.x;
  }
  rect.anchor = anchor;
  rect.pivot = anchor;
  rect.anchoredPosition = position;
}

void place(RectTransform& rect, const Place& at, const bool leftHanded) {
  if (leftHanded && !at.mirrored) {
    place(rect, at.leftAnchor, at.leftPosition, false);
  } else {
    place(rect, at.anchor, at.position, leftHanded);
  }
}

} // namespace

void SideControls::awake() {
  leftHanded_ = world().store().getInt(settings_key::kLeftHanded) != 0;
}

// The router lays the interface out before this runs, in the first frame as in a replay of it:
// both see the arrangement the scene built until then, so that a replay presses what was pressed.
void SideControls::update() {
  const Arrangement wanted = arrangementFor(world().screen());
  if (!arranged_ || wanted != arrangement_ || leftHanded_ != arrangedLeftHanded_ ||
      world().screen().safeInsets.bottom != arrangedBottomInset_) {
    arrange(wanted, leftHanded_);
  }
}

SideControls::Arrangement SideControls::arrangementFor(const Screen& screen) {
  const SafeInsets& cut = screen.safeInsets;
  const float across = static_cast<float>(screen.width) - cut.left - cut.right;
  const float down = static_cast<float>(screen.height) - cut.top - cut.bottom;
  return down > 0 && across / down >= kAcrossForColumns ? Arrangement::Columns : Arrangement::Rows;
}

void SideControls::arrange(const Arrangement arrangement, const bool leftHanded) {
  arranged_ = true;
  arrangement_ = arrangement;
  arrangedLeftHanded_ = leftHanded;
  Places places = arrangement == Arrangement::Columns ? kColumns : kRows;
  // Above a home bar the window's edge is no longer below the board's lowest cells: cancel goes
  // up beside the second build button.
  arrangedBottomInset_ = world().screen().safeInsets.bottom;
  if (arrangement == Arrangement::Columns && arrangedBottomInset_ > 0) {
    places[kCancel].position.y = kGap + kStep;
  }
  for (std::size_t i = 0; i < kControlCount; ++i) {
    if (RectTransform* const rect = rectOf(controls[i])) {
      place(*rect, places[i], leftHanded);
    }
  }
  if (RectTransform* const rect = rectOf(hint)) {
    const Vec2 pivot = arrangement == Arrangement::Columns ? kColumnsHintPivot : kRowsHintPivot;
    rect->anchor = leftHanded ? kBottomLeft : kBottomRight;
    rect->pivot = pivot;
    if (leftHanded) {
      // The anchored position still grows to the right: the pivot puts the least of them
      // where the mirror of the most would be, so the hint spans the mirror of its range.
      rect->pivot.x = (kHintLeast + kHintMost + rect->size.x) / rect->size.x - pivot.x;
    }
  }
  for (const Tip& tip : tips) {
    placeTip(tip);
  }
}

void SideControls::placeTip(const Tip& tip) {
  RectTransform* const rect = rectOf(tip.tip);
  if (rect == nullptr) {
    return;
  }
  const Places& places = arrangement_ == Arrangement::Columns ? kColumns : kRows;
  const bool mirror = arrangedLeftHanded_;
  const Vec2 size = rect->size;
  // The targets' middles, from the lower right corner they hang from for a right hand.
  std::vector<Vec2> middles;
  for (const Control target : tip.targets) {
    if (const RectTransform* const button = rectOf(controls[target])) {
      const Vec2 at = places[target].position;
      middles.push_back({at.x - button->size.x / 2, at.y + button->size.y / 2});
    }
  }
  if (arrangement_ == Arrangement::Rows) {
    place(*rect, kBottomRight, {tip.rowsRight, kRowsTipBottom}, mirror);
    const float tipLeft = tip.rowsRight - size.x;
    for (std::size_t i = 0; i < tip.arrows.size() && i < middles.size(); ++i) {
      if (RectTransform* const arrow = rectOf(tip.arrows[i])) {
        arrow->size = kArrowDown;
        place(*arrow, kBottomLeft,
              {middles[i].x - tipLeft - kArrowDown.x / 2, kArrowOverlap - kArrowDown.y}, mirror);
        if (Image* const picture = tip.arrows[i]->getComponent<Image>()) {
          picture->sprite = arrowDown;
        }
      }
    }
    return;
  }
  // Beside the column, level with what it points at (with the lowest button if nothing).
  float level = kGap + kControl / 2;
  if (!middles.empty()) {
    level = 0;
    for (const Vec2& m : middles) {
      level += m.y / static_cast<float>(middles.size());
    }
  }
  const float bottom = std::max(kGap, level - size.y / 2);
  place(*rect, kBottomRight, {kColumnsTipRight, bottom}, mirror);
  for (std::size_t i = 0; i < tip.arrows.size() && i < middles.size(); ++i) {
    if (RectTransform* const arrow = rectOf(tip.arrows[i])) {
      arrow->size = kArrowSide;
      const float high = std::clamp(middles[i].y - bottom - kArrowSide.y / 2, kArrowOverlap,
                                    size.y - kArrowSide.y - kArrowOverlap);
      place(*arrow, kBottomLeft, {size.x - kArrowOverlap, high}, mirror);
      if (Image* const picture = tip.arrows[i]->getComponent<Image>()) {
        picture->sprite = mirror ? arrowLeft : arrowRight;
      }
    }
  }
}

SideControls::Margins SideControls::margins() const {
  constexpr float kViewColumn = kGap + kZoomRow + kGap;
  constexpr float kBelowBar = kTopBar + kGap;
  if (arrangement_ == Arrangement::Columns) {
    constexpr float kThumbColumn = kGap + kBuildWidth + kGap;
    constexpr float kAboveCancel = kGap + kControl + kGap;
    return arrangedLeftHanded_ ? Margins{kThumbColumn, kBelowBar, kViewColumn, kAboveCancel}
                               : Margins{kViewColumn, kBelowBar, kThumbColumn, kAboveCancel};
  }
  // Above the row and the hint over it; under the view's row, or beside its column.
  constexpr float kAboveRowAndHint = 288;
  constexpr float kBelowViewRow = kBelowBar + kControl + kGap;
  return arrangedLeftHanded_ ? Margins{kViewColumn, kBelowBar, kGap, kAboveRowAndHint}
                             : Margins{kGap, kBelowViewRow, kGap, kAboveRowAndHint};
}

} // namespace mw
