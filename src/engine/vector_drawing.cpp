/*
 * Builds a picture by appending polygons, circles and lines to one list, in the order they are to
 * be painted. The helpers for rects, rounded rects, regular polygons and rings work out outline
 * points and hand them to polygon(), or fall back to a simpler shape. Calls return the drawing
 * itself so they can be chained, including when the arguments describe nothing and no shape is
 * added.
 */
#include "engine/vector_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mw {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kCornerSegments = 6;
constexpr int kRingSegmentsPerHalf = 16;

Vec2 onCircle(const Vec2 center, const float radius, const float radians) {
  return {center.x + radius * std::cos(radians), center.y + radius * std::sin(radians)};
}

} // namespace

VectorDrawing& VectorDrawing::polygon(std::vector<Vec2> points, const Color color) {
  if (points.size() >= 3) {
    shapes_.emplace_back(PolygonShape{std::move(points), color});
  }
  return *this;
}

VectorDrawing& VectorDrawing::circle(const Vec2 center, const float radius, const Color color) {
  // Written so that a radius that is not a number fails the test as well and adds nothing.
  if (radius > 0) {
    shapes_.emplace_back(CircleShape{center, radius, color});
  }
  return *this;
}

VectorDrawing& VectorDrawing::line(const Vec2 from, const Vec2 to, const float width,
                                   const Color color) {
  if (width > 0) {
    shapes_.emplace_back(LineShape{from, to, width, color});
  }
  return *this;
}

VectorDrawing& VectorDrawing::rect(const Vec2 cornerA, const Vec2 cornerB, const Color color) {
  const float left = std::min(cornerA.x, cornerB.x);
  const float right = std::max(cornerA.x, cornerB.x);
  const float bottom = std::min(cornerA.y, cornerB.y);
  const float top = std::max(cornerA.y, cornerB.y);
  // polygon() looks at the number of points alone, so a rect without width or height has to be
  // caught here.
  if (left == right || bottom == top) {
    return *this;
  }
  return polygon({{left, bottom}, {right, bottom}, {right, top}, {left, top}}, color);
}

VectorDrawing& VectorDrawing::roundedRect(const Vec2 cornerA, const Vec2 cornerB,
                                          const float cornerRadius, const Color color) {
  const float left = std::min(cornerA.x, cornerB.x);
  const float right = std::max(cornerA.x, cornerB.x);
  const float bottom = std::min(cornerA.y, cornerB.y);
  const float top = std::max(cornerA.y, cornerB.y);
  // A 0.8 by 0.4 rect asked for a radius of 0.3 gets 0.2, which turns its short ends into half
  // circles. A larger radius would make the corner arcs overlap.
  const float radius = std::min(cornerRadius, std::min(right - left, top - bottom) / 2);
  if (!(radius > 0)) {
    return rect(cornerA, cornerB, color);
  }
  // Counter-clockwise from the bottom-right corner, a quarter circle at each corner.
  const Vec2 centres[4] = {{right - radius, bottom + radius},
                           {right - radius, top - radius},
                           {left + radius, top - radius},
                           {left + radius, bottom + radius}};
  std::vector<Vec2> points;
  // Each arc includes both its ends, so it has 7 points and the outline 28. The straight sides are
  // the steps from one arc's last point to the next arc's first.
  points.reserve(4 * (kCornerSegments + 1));
  for (int corner = 0; corner < 4; ++corner) {
    // The arcs start at -90, 0, 90 and 180 degrees, which has to match the order of the centres
    // above.
    const float start = (static_cast<float>(corner) - 1) * kPi / 2;
    for (int step = 0; step <= kCornerSegments; ++step) {
      const float angle = start + static_cast<float>(step) * (kPi / 2) / kCornerSegments;
      points.push_back(onCircle(centres[corner], radius, angle));
    }
  }
  return polygon(std::move(points), color);
}

VectorDrawing& VectorDrawing::regularPolygon(const Vec2 center, const float radius, const int sides,
                                             const float startDegrees, const Color color) {
  if (sides < 3 || !(radius > 0)) {
    return *this;
  }
  std::vector<Vec2> points;
  points.reserve(static_cast<std::size_t>(sides));
  // Four sides starting at 45 degrees put corners at 45, 135, 225 and 315, an upright square. The
  // first corner is not repeated at the end.
  const float start = startDegrees * kPi / 180;
  for (int i = 0; i < sides; ++i) {
    points.push_back(onCircle(center, radius,
                              start + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides)));
  }
  return polygon(std::move(points), color);
}

VectorDrawing& VectorDrawing::ring(const Vec2 center, const float outerRadius,
                                   const float innerRadius, const Color color) {
  if (!(innerRadius > 0)) {
    return circle(center, outerRadius, color);
  }
  // Equal radii leave no band, so nothing is added.
  if (!(outerRadius > innerRadius)) {
    return *this;
  }
  // A band with a hole is not a simple polygon, so it goes in as two half bands, each a
  // C shape that every rasteriser fills the same way.
  for (int half = 0; half < 2; ++half) {
    // The first half runs from 0 to 180 degrees and the second from 180 to 360, so one ring adds
    // two shapes to the list.
    const float start = static_cast<float>(half) * kPi;
    std::vector<Vec2> points;
    points.reserve(2 * (kRingSegmentsPerHalf + 1));
    for (int step = 0; step <= kRingSegmentsPerHalf; ++step) {
      points.push_back(onCircle(center, outerRadius,
                                start + kPi * static_cast<float>(step) / kRingSegmentsPerHalf));
    }
    // The inner arc is walked backwards so that the outline returns beside the outer arc; walked
    // forwards, it would cross itself.
    for (int step = kRingSegmentsPerHalf; step >= 0; --step) {
      points.push_back(onCircle(center, innerRadius,
                                start + kPi * static_cast<float>(step) / kRingSegmentsPerHalf));
    }
    polygon(std::move(points), color);
  }
  return *this;
}

} // namespace mw
