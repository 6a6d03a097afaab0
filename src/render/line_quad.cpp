/*
 * Steps half the line's width to both sides of each end point, along the unit normal of the
 * segment.
 */
#include "render/line_quad.h"

#include <algorithm>
#include <cmath>

namespace mw {

std::optional<std::array<Vec2, 4>> lineQuad(const LineSegment& line) {
  const float dx = line.to.x - line.from.x;
  const float dy = line.to.y - line.from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Negated so that a NaN length is refused as well as zero, before the divisions below.
  if (!(length > 0)) {
    return std::nullopt;
  }
  const float half = std::max(line.width, kThinnestLine) * 0.5f;
  const Vec2 side{-dy / length * half, dx / length * half};
  return std::array<Vec2, 4>{Vec2{line.from.x + side.x, line.from.y + side.y},
                             Vec2{line.to.x + side.x, line.to.y + side.y},
                             Vec2{line.to.x - side.x, line.to.y - side.y},
                             Vec2{line.from.x - side.x, line.from.y - side.y}};
}

} // namespace mw
