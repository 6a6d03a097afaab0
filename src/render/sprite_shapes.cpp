/*
 * Turns a vector drawing's polygons, circles and lines into draw list shapes, in the order the
 * drawing holds them. Each shape is tinted, cut at `fillRight` in the drawing's own square, and
 * only then placed, so the cut turns and stretches with the sprite. A circle that can't stay one
 * goes through the polygon path as an outline. That path needs two scratch buffers, since the
 * outline is read while its cut copy is written.
 */
#include "render/sprite_shapes.h"

#include "engine/vector_drawing.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace mw {
namespace {

bool visible(const Color color) {
  return color.a > 0;
}

// Keeps the part of a closed outline left of x = `right`. Cutting a concave outline can leave
// edges doubling back along the cut, which fill as nothing.
void clipRightOf(const std::vector<Vec2>& points, const float right, std::vector<Vec2>& out) {
  // `out` is emptied before `points` is read, so they must be different vectors.
  out.clear();
  const std::size_t count = points.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Vec2 previous = points[(i + count - 1) % count];
    const Vec2 current = points[i];
    const bool previousInside = previous.x <= right;
    const bool currentInside = current.x <= right;
    if (previousInside != currentInside) {
      // Just one end is inside, so the two x differ and the division is sound. With `right` 0.5,
      // the edge (0, 0) to (1, 2) gives t = 0.5 and the point (0.5, 1).
      const float t = (right - previous.x) / (current.x - previous.x);
      out.push_back({right, previous.y + t * (current.y - previous.y)});
    }
    // The crossing goes in before the corner, which keeps the outline's order when an edge comes
    // back inside.
    if (currentInside) {
      out.push_back(current);
    }
  }
}

float maxX(const std::vector<Vec2>& points) {
  // An empty outline yields minus infinity, so it is not cut and falls to the corner count in
  // addPolygon.
  float most = -SpriteShapes::kNoCut;
  for (const Vec2 p : points) {
    most = std::max(most, p.x);
  }
  return most;
}

} // namespace

Vec2 DrawingPlacement::apply(const Vec2 p) const {
  return {origin.x + p.x * xAxis.x + p.y * yAxis.x, origin.y + p.x * xAxis.y + p.y * yAxis.y};
}

float DrawingPlacement::lengthScale() const {
  // The square root of the area scale: axes (2, 0) and (0, 8) give 4. A mirrored placement has a
  // negative determinant, hence the fabs.
  return std::sqrt(std::fabs(xAxis.x * yAxis.y - xAxis.y * yAxis.x));
}

bool DrawingPlacement::keepsCircles() const {
  const float xx = xAxis.x * xAxis.x + xAxis.y * xAxis.y;
  const float yy = yAxis.x * yAxis.x + yAxis.y * yAxis.y;
  const float xy = xAxis.x * yAxis.x + xAxis.y * yAxis.y;
  // Relative to the squared lengths, so it works at every scale: perpendicular axes of 100 and
  // 100.004 pass, 100 and 100.01 don't.
  const float tolerance = 1e-4f * std::max(xx, yy);
  return std::fabs(xx - yy) <= tolerance && std::fabs(xy) <= tolerance;
}

SpriteShapes::SpriteShapes() {
  constexpr float kTurn = 6.28318530717959f;
  for (int i = 0; i < kCircleSegments; ++i) {
    const float angle = kTurn * static_cast<float>(i) / kCircleSegments;
    unitCircle_[static_cast<std::size_t>(i)] = {std::cos(angle), std::sin(angle)};
  }
}

void SpriteShapes::add(const SpriteQuad& sprite, DrawList& out) {
  if (sprite.drawing != nullptr) {
    add(*sprite.drawing, {sprite.origin, sprite.xAxis, sprite.yAxis}, sprite.tint, sprite.fillRight,
        out);
  }
}

void SpriteShapes::add(const VectorDrawing& drawing, const DrawingPlacement& placement,
                       const Color tint, const float fillRight, DrawList& out) {
  for (const VectorShape& shape : drawing.shapes()) {
    if (const auto* polygon = std::get_if<PolygonShape>(&shape)) {
      addPolygon(polygon->points, placement, tinted(polygon->color, tint), fillRight, out);
    } else if (const auto* circle = std::get_if<CircleShape>(&shape)) {
      const Color color = tinted(circle->color, tint);
      // A circle that only touches the cut from the right shows nothing either.
      if (!visible(color) || circle->center.x - circle->radius >= fillRight) {
        continue;
      }
      if (circle->center.x + circle->radius <= fillRight && placement.keepsCircles()) {
        out.add(FilledCircle{placement.apply(circle->center),
                             circle->radius * placement.lengthScale(), color});
        continue;
      }
      // Cut or stretched into an ellipse: drawn as its outline.
      outline_.clear();
      // Built in the drawing's square, not in the placed one, because addPolygon cuts before it
      // places.
      for (const Vec2 p : unitCircle_) {
        outline_.push_back(
            {circle->center.x + circle->radius * p.x, circle->center.y + circle->radius * p.y});
      }
      addPolygon(outline_, placement, color, fillRight, out);
    } else if (const auto* line = std::get_if<LineShape>(&shape)) {
      const Color color = tinted(line->color, tint);
      Vec2 from = line->from;
      Vec2 to = line->to;
      if (!visible(color) || (from.x > fillRight && to.x > fillRight)) {
        continue;
      }
      // Makes `from` the kept end, so only `to` can need cutting and the divisor below is above
      // zero.
      if (from.x > fillRight) {
        std::swap(from, to);
      }
      if (to.x > fillRight) {
        const float t = (fillRight - from.x) / (to.x - from.x);
        to = {fillRight, from.y + t * (to.y - from.y)};
      }
      out.add(LineSegment{placement.apply(from), placement.apply(to),
                          line->width * placement.lengthScale(), color});
    }
  }
}

void SpriteShapes::addPolygon(const std::vector<Vec2>& points, const DrawingPlacement& placement,
                              const Color color, const float fillRight, DrawList& out) {
  if (!visible(color)) {
    return;
  }
  const std::vector<Vec2>* kept = &points;
  // With kNoCut this is false for finite points, and the outline is used without a copy.
  if (maxX(points) > fillRight) {
    clipRightOf(points, fillRight, clipped_);
    kept = &clipped_;
  }
  // An outline wholly beyond the cut comes back empty and ends here.
  if (kept->size() < 3) {
    return;
  }
  FilledPolygon polygon;
  polygon.points.reserve(kept->size());
  for (const Vec2 p : *kept) {
    polygon.points.push_back(placement.apply(p));
  }
  polygon.color = color;
  out.add(std::move(polygon));
}

} // namespace mw
