/*
 * Publishes the drawing and tapping components' fields by name, and tests whether a world point
 * falls inside a tap area.
 */
#include "engine/render_components.h"

#include "engine/game_object.h"
#include "engine/vector_drawing.h"

#include <cmath>

namespace mw {

void SpriteRenderer::reflect(Reflection& r) {
  r.field("sprite", sprite, kPublic);
  r.field("sortingOrder", sortingOrder, kPublic);
  r.field("size", size, kPublic);
  reflectColor(r, "color", color);
}

void LineRenderer::reflect(Reflection& r) {
  r.field("start", start, kPublic);
  r.field("end", end, kPublic);
  r.field("width", width, kPublic);
  reflectColor(r, "color", color);
  r.field("sortingOrder", sortingOrder, kPublic);
}

void TapArea::reflect(Reflection& r) {
  r.field("size", size, kPublic);
}

bool TapArea::contains(const Vec3 worldPoint) const {
  const Transform& t = transform();
  const Vec3 centre = t.position();
  const Vec3 scale = t.lossyScale();
  // A mirrored object has a negative scale, hence the absolute value: size 2 at scale -3 gives a
  // half width of 3.
  const float halfWidth = std::fabs(size.x * scale.x) / 2;
  const float halfHeight = std::fabs(size.y * scale.y) / 2;
  // Points on the edge count as inside; depth and rotation play no part.
  return std::fabs(worldPoint.x - centre.x) <= halfWidth &&
         std::fabs(worldPoint.y - centre.y) <= halfHeight;
}

} // namespace mw
