/*
 * Computes window pixels per layout pixel, or 0 for a window without area.
 */
#include "engine/canvas_scale.h"

#include <algorithm>

namespace mw {

float canvasScale(const Vec2 windowSize, const float pixelsPerPoint) {
  constexpr float kRoomier = 0.75f;
  constexpr float kPointsPerLayoutPixel = 44.0f / kFingerLayoutPixels;
  const float fit =
      std::min(windowSize.x / kDesignResolution.x, windowSize.y / kDesignResolution.y);
  if (!(fit > 0)) {
    return 0;
  }
  const float touch = pixelsPerPoint > 0 ? pixelsPerPoint * kPointsPerLayoutPixel : 0;
  // At 960x540 with 2 pixels per point, touch is 0.67 but fit caps it at 0.5.
  return std::min(fit, std::max(kRoomier * fit, touch));
}

} // namespace mw
