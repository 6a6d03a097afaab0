#include "game/feedback/off_view_markers.h"

#include "engine/camera.h"
#include "engine/canvas_scale.h"
#include "engine/scene_refs.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/board/tile_map_controller.h"

#include <algorithm>
#include <string>

namespace mw {
namespace {

bool wanted(const TileMapController& cell, const bool building) {
  if (building) {
    return !cell.isOccupied();
  }
  const GameObject* const mark = cell.canMerge.get();
  return mark != nullptr && mark->activeSelf();
}

} // namespace

void OffViewMarkers::hideAll() {
  for (std::size_t side = 0; side < kSides; ++side) {
    counts_[side] = 0;
    if (GameObject* const shown = markers[side].marker.get(); shown && shown->activeSelf()) {
      shown->setActive(false);
    }
  }
}

void OffViewMarkers::lateUpdate() {
  const GameController* const match = controller.get();
  const Camera* const camera = world().mainCamera();
  const Screen& screen = world().screen();
  const float scale = canvasScale(
      {static_cast<float>(screen.width), static_cast<float>(screen.height)}, screen.pixelsPerPoint);
  if (match == nullptr || camera == nullptr || !(scale > 0)) {
    hideAll();
    return;
  }
  const bool building = match->wantCreate;
  // The canvas in layout pixels, y down from its top left corner, as the markers hang from it.
  const SafeInsets& cut = screen.safeInsets;
  const Vec2 canvas{(static_cast<float>(screen.width) - cut.left - cut.right) / scale,
                    (static_cast<float>(screen.height) - cut.top - cut.bottom) / scale};
  const SideControls::Margins m = sideControls ? sideControls->margins() : SideControls::Margins{};
  const RectTransform* const first =
      markers[0].marker ? markers[0].marker->getComponent<RectTransform>() : nullptr;
  const Vec2 half = first != nullptr ? Vec2{first->size.x / 2, first->size.y / 2} : Vec2{};
  // What shows free of the side controls; the markers stand inside its edges.
  const float shownLeft = m.left;
  const float shownRight = canvas.x - m.right;
  const float shownTop = m.top;
  const float shownBottom = canvas.y - m.bottom;
  const float left = shownLeft + half.x;
  const float right = std::max(left, shownRight - half.x);
  const float top = shownTop + half.y;
  const float bottom = std::max(top, shownBottom - half.y);

  std::array<int, kSides> counts{};
  std::array<float, kSides> along{};
  for (const ObjectRef& cellObject : cells) {
    const GameObject* const cell = cellObject.get();
    const TileMapController* const tile =
        cell != nullptr ? cell->getComponent<TileMapController>() : nullptr;
    if (tile == nullptr || !wanted(*tile, building)) {
      continue;
    }
    const Vec3 onScreen = camera->worldToScreen(cell->transform().position());
    const Vec2 at{(onScreen.x - cut.left) / scale,
                  (static_cast<float>(screen.height) - onScreen.y - cut.top) / scale};
    // The side it lies furthest beyond; inside, the view shows it.
    const std::array<float, kSides> beyond = {shownLeft - at.x, at.x - shownRight, shownTop - at.y,
                                              at.y - shownBottom};
    const auto furthest = std::max_element(beyond.begin(), beyond.end());
    if (!(*furthest > 0)) {
      continue;
    }
    const auto side = static_cast<std::size_t>(furthest - beyond.begin());
    ++counts[side];
    along[side] += side == kLeft || side == kRight ? std::clamp(at.y, top, bottom)
                                                   : std::clamp(at.x, left, right);
  }

  const Color tint = building ? freeColor : mergeColor;
  for (std::size_t side = 0; side < kSides; ++side) {
    counts_[side] = counts[side];
    GameObject* const marker = markers[side].marker.get();
    if (marker == nullptr) {
      continue;
    }
    if (counts[side] == 0) {
      if (marker->activeSelf()) {
        marker->setActive(false);
      }
      continue;
    }
    const float middle = along[side] / static_cast<float>(counts[side]);
    static constexpr std::array<bool, kSides> kAcross = {true, true, false, false};
    const Vec2 at = kAcross[side] ? Vec2{side == kLeft ? left : right, middle}
                                  : Vec2{middle, side == kTop ? top : bottom};
    if (RectTransform* const rect = marker->getComponent<RectTransform>()) {
      rect->anchoredPosition = {at.x, -at.y};
    }
    if (Image* const picture = marker->getComponent<Image>()) {
      picture->color = tint;
    }
    const std::string number = std::to_string(counts[side]);
    if (const Label* const shown = markers[side].count.get(); shown && shown->text != number) {
      setText(markers[side].count, number);
    }
    if (!marker->activeSelf()) {
      marker->setActive(true);
    }
  }
}

} // namespace mw
