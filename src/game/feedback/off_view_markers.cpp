/*
 * Counts the wanted cells that lie outside the visible part of the board and puts a marker with
 * their number on the edge they lie beyond. Each frame lateUpdate measures the free area, drops
 * cached cells that may be stale, sorts the wanted ones by side, and then places or hides the four
 * markers. Finding a cell's tile and projecting its position are cached in watched_, while whether
 * it is wanted is asked anew every frame.
 */
#include "game/feedback/off_view_markers.h"

#include "engine/camera.h"
#include "engine/canvas_scale.h"
#include "engine/scene_refs.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/board/tile_map_controller.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace mw {
namespace {

bool wanted(const TileMapController& cell, const bool building) {
  if (building) {
    return !cell.isOccupied();
  }
  // The mark's flag as its slot keeps it, without a visit to the mark.
  return cell.canMerge.get() != nullptr && cell.canMerge.activeSelf();
}

// The page's standard library has no std::bit_cast.
std::uint32_t bits(const float v) {
  std::uint32_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// Comparing bits rather than values means an unchanged NaN counts as the same and is not projected
// every frame; 0 and -0 differ, which costs one more projection.
bool sameBits(const Vec3 a, const Vec3 b) {
  return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
}

} // namespace

void OffViewMarkers::lookAgain(const std::size_t index) {
  Watched& w = watched_[index];
  // Clearing the whole entry also sets projectedIn to 0, which no current view has, so the cell is
  // projected afresh. If the object is gone, tile stays null and lateUpdate looks again next
  // frame.
  w = Watched{};
  w.id = cells[index].id();
  w.cell = cells[index].get();
  w.tile = w.cell != nullptr ? w.cell->getComponent<TileMapController>() : nullptr;
}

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
  // Written as a negation so that a NaN scale is caught too; the divisions below need a positive
  // one.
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
  // The left marker's size stands for all four when keeping them inside the edges.
  const RectTransform* const first =
      markers[0].marker ? markers[0].marker->getComponent<RectTransform>() : nullptr;
  const Vec2 half = first != nullptr ? Vec2{first->size.x / 2, first->size.y / 2} : Vec2{};
  // What shows free of the side controls; the markers stand inside its edges.
  const float shownLeft = m.left;
  const float shownRight = canvas.x - m.right;
  const float shownTop = m.top;
  const float shownBottom = canvas.y - m.bottom;
  const float left = shownLeft + half.x;
  // std::clamp below needs its lower bound no greater than its upper. If the free width is 100 to
  // 130 and half a marker is 20, left is 120 and right would be 110, so both become 120.
  const float right = std::max(left, shownRight - half.x);
  const float top = shownTop + half.y;
  const float bottom = std::max(top, shownBottom - half.y);

  // Looking at every cell through the camera every frame was a twelfth of a whole match's
  // time, for a board and a view that stand still nearly always.
  const Vec3 eye = camera->transform().position();
  // A value newly used in placing cells must be added here and to the size of ViewKey, or cells
  // keep places worked out from its old value.
  const ViewKey view = {bits(eye.x),
                        bits(eye.y),
                        bits(eye.z),
                        bits(camera->orthographicSize),
                        static_cast<std::uint32_t>(screen.width),
                        static_cast<std::uint32_t>(screen.height),
                        bits(screen.pixelsPerPoint),
                        bits(cut.left),
                        bits(cut.top),
                        bits(cut.right),
                        bits(cut.bottom),
                        bits(m.left),
                        bits(m.top),
                        bits(m.right),
                        bits(m.bottom),
                        bits(half.x),
                        bits(half.y)};
  // The first frame always counts as a new view, so views_ is at least 1 from here on and 0 can
  // mean never projected.
  if (views_ == 0 || view != view_) {
    view_ = view;
    ++views_;
  }
  // The entries hold plain pointers, so once any object has been released they are all dropped
  // before one is followed.
  if (watched_.size() != cells.size() || watchedAt_ != world().objectsReleased()) {
    watched_.assign(cells.size(), Watched{});
    watchedAt_ = world().objectsReleased();
  }

  std::array<int, kSides> counts{};
  std::array<float, kSides> along{};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    Watched& w = watched_[i];
    if (w.tile == nullptr || !(w.id == cells[i].id())) {
      lookAgain(i);
    }
    // Asked before projecting, so cells that would not be counted cost no camera work.
    if (w.tile == nullptr || !wanted(*w.tile, building)) {
      continue;
    }
    const Vec3 position = w.cell->transform().position();
    if (w.projectedIn != views_ || !sameBits(position, w.position)) {
      w.projectedIn = views_;
      w.position = position;
      w.side = kSides;
      const Vec3 onScreen = camera->worldToScreen(position);
      // Screen y runs up from the bottom and is flipped here: with height 800, a top inset of 40
      // and scale 2, a y of 600 becomes (800 - 600 - 40) / 2 = 80.
      const Vec2 at{(onScreen.x - cut.left) / scale,
                    (static_cast<float>(screen.height) - onScreen.y - cut.top) / scale};
      // The side it lies furthest beyond; inside, the view shows it.
      const std::array<float, kSides> beyond = {shownLeft - at.x, at.x - shownRight,
                                                shownTop - at.y, at.y - shownBottom};
      const auto furthest = std::max_element(beyond.begin(), beyond.end());
      if (*furthest > 0) {
        w.side = static_cast<std::size_t>(furthest - beyond.begin());
        w.along = w.side == kLeft || w.side == kRight ? std::clamp(at.y, top, bottom)
                                                      : std::clamp(at.x, left, right);
      }
    }
    if (w.side == kSides) {
      continue;
    }
    ++counts[w.side];
    along[w.side] += w.along;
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
    // The mean of the clamped places, so it stays within the edges: cells at 100, 200 and 600 put
    // the marker at 300. The count is not 0 here, as empty sides were skipped above.
    const float middle = along[side] / static_cast<float>(counts[side]);
    static constexpr std::array<bool, kSides> kAcross = {true, true, false, false};
    const Vec2 at = kAcross[side] ? Vec2{side == kLeft ? left : right, middle}
                                  : Vec2{middle, side == kTop ? top : bottom};
    if (RectTransform* const rect = marker->getComponent<RectTransform>()) {
      // The places were measured downwards, while anchored positions run upwards.
      rect->anchoredPosition = {at.x, -at.y};
    }
    if (Image* const picture = marker->getComponent<Image>()) {
      picture->color = tint;
    }
    const std::string number = std::to_string(counts[side]);
    if (const Label* const shown = markers[side].count.get(); shown && shown->text != number) {
      setText(markers[side].count, number);
    }
    // Shown last, when its place, colour and number are already set.
    if (!marker->activeSelf()) {
      marker->setActive(true);
    }
  }
}

} // namespace mw
