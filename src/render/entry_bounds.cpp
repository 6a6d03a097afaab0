#include "render/entry_bounds.h"

#include <algorithm>
#include <cmath>

namespace mw {

PixelClip pixelsAround(const float left, const float top, const float right, const float bottom) {
  if (!(right >= left && bottom >= top)) {
    return {};
  }
  const auto edge = [](const float v) { return std::clamp(v, -kFarOffPixels, kFarOffPixels); };
  return {static_cast<int>(std::floor(edge(left))) - 1, static_cast<int>(std::floor(edge(top))) - 1,
          static_cast<int>(std::ceil(edge(right))) + 1,
          static_cast<int>(std::ceil(edge(bottom))) + 1};
}

PixelClip pixelsAround(const std::span<const Vec2> points) {
  // A point that is not a number is left out whichever place it has: the page's canvas skips
  // such a corner and draws the rest.
  const auto numbers = [](const Vec2 p) { return !std::isnan(p.x) && !std::isnan(p.y); };
  const auto first = std::find_if(points.begin(), points.end(), numbers);
  if (first == points.end()) {
    return {};
  }
  float left = first->x;
  float right = first->x;
  float top = first->y;
  float bottom = first->y;
  for (auto p = first + 1; p != points.end(); ++p) {
    if (numbers(*p)) {
      left = std::min(left, p->x);
      right = std::max(right, p->x);
      top = std::min(top, p->y);
      bottom = std::max(bottom, p->y);
    }
  }
  return pixelsAround(left, top, right, bottom);
}

} // namespace mw
