/*
 * Turns polygons, lines and circles into coloured triangles that gather in one shared vertex
 * batch, so that a run of shapes costs a single SDL call. Walking the list in order, draw hands
 * each of these shapes to its own add method, and all of them end in addTriangle. Text goes to the
 * renderer directly, so it forces a flush first; the closing flush leaves the batch empty for the
 * next call.
 */
#include "platform/sdl/sdl_rasteriser.h"

#include "platform/sdl/polygon_triangulation.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

constexpr float kPi = 3.14159265358979f;
// How far, in pixels, a circle's chords may fall inside its true edge.
constexpr float kCircleTolerance = 0.25f;
constexpr int kFewestCircleSegments = 8;
constexpr int kMostCircleSegments = 256;
// Thinner quads would drop out of the rasterisation in places; a hairline stays visible.
constexpr float kThinnestLine = 1.0f;

SDL_Color toSdl(const Color c) {
  return {c.r, c.g, c.b, c.a};
}

int circleSegments(const float radius) {
  if (radius <= kCircleTolerance * 2) {
    // For a radius below 0.125 the acos argument would fall under -1 and give NaN; past this guard
    // it stays at 0.5 or more.
    return kFewestCircleSegments;
  }
  // The chord of angle 2a falls r(1 - cos a) inside the circle.
  const float halfAngle = std::acos(1.0f - kCircleTolerance / radius);
  // Each segment spans two half angles, so a full turn takes kPi / halfAngle of them, rounded up
  // to keep within the tolerance: radius 100 gives about 44.4, hence 45.
  const int segments = static_cast<int>(std::ceil(kPi / halfAngle));
  return std::clamp(segments, kFewestCircleSegments, kMostCircleSegments);
}

} // namespace

SdlRasteriser::SdlRasteriser(SDL_Renderer& renderer, std::string fontPath, std::ostream& warnings,
                             const std::size_t cachedTexts)
    : renderer_(renderer), text_(renderer, std::move(fontPath), warnings, cachedTexts) {}

void SdlRasteriser::addTriangle(const Vec2 a, const Vec2 b, const Vec2 c, const SDL_Color color) {
  batch_.push_back({{a.x, a.y}, color, {0, 0}});
  batch_.push_back({{b.x, b.y}, color, {0, 0}});
  batch_.push_back({{c.x, c.y}, color, {0, 0}});
}

void SdlRasteriser::addPolygon(const FilledPolygon& polygon) {
  const std::vector<std::uint32_t> triangles = triangulatePolygon(polygon.points);
  const SDL_Color color = toSdl(polygon.color);
  // The triangulation gives indices into points, three to a triangle. Adding 2 to i avoids the
  // unsigned wrap that size() - 2 would have on an empty result.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    addTriangle(polygon.points[triangles[i]], polygon.points[triangles[i + 1]],
                polygon.points[triangles[i + 2]], color);
  }
}

void SdlRasteriser::addLine(const LineSegment& line) {
  const float dx = line.to.x - line.from.x;
  const float dy = line.to.y - line.from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Without length there is no direction to divide by; the negated test turns NaN away too.
  if (!(length > 0)) {
    return;
  }
  const float half = std::max(line.width, kThinnestLine) * 0.5f;
  // The unit direction turned a quarter and scaled to half the width: (0, 0) to (10, 0) at width 4
  // gives (0, 2), so the quad covers y from -2 to 2.
  const Vec2 side{-dy / length * half, dx / length * half};
  const Vec2 a{line.from.x + side.x, line.from.y + side.y};
  const Vec2 b{line.to.x + side.x, line.to.y + side.y};
  const Vec2 c{line.to.x - side.x, line.to.y - side.y};
  const Vec2 d{line.from.x - side.x, line.from.y - side.y};
  const SDL_Color color = toSdl(line.color);
  addTriangle(a, b, c, color);
  addTriangle(a, c, d, color);
}

void SdlRasteriser::addCircle(const FilledCircle& circle) {
  if (!(circle.radius > 0)) {
    return;
  }
  const int segments = circleSegments(circle.radius);
  const SDL_Color color = toSdl(circle.color);
  Vec2 previous{circle.center.x + circle.radius, circle.center.y};
  for (int i = 1; i <= segments; ++i) {
    const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    // The last point is the exact start, not the cosine and sine of a rounded full turn, so the
    // fan closes without a sliver.
    const Vec2 next = i == segments ? Vec2{circle.center.x + circle.radius, circle.center.y}
                                    : Vec2{circle.center.x + circle.radius * std::cos(angle),
                                           circle.center.y + circle.radius * std::sin(angle)};
    addTriangle(circle.center, previous, next, color);
    previous = next;
  }
}

void SdlRasteriser::flush() {
  if (!batch_.empty()) {
    // With neither texture nor indices, SDL takes each three consecutive vertices as one triangle
    // filled from their colours.
    SDL_RenderGeometry(&renderer_, nullptr, batch_.data(), static_cast<int>(batch_.size()), nullptr,
                       0);
    batch_.clear();
  }
}

void SdlRasteriser::draw(const DrawList& list) {
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
  for (const DrawList::Entry& entry : list.entries()) {
    switch (entry.kind) {
    case DrawList::Kind::Polygon:
      addPolygon(list.polygon(entry));
      break;
    case DrawList::Kind::Line:
      addLine(list.line(entry));
      break;
    case DrawList::Kind::Circle:
      addCircle(list.circle(entry));
      break;
    case DrawList::Kind::Text:
      // Text is drawn by its own call, so the shapes before it must be down first.
      flush();
      text_.draw(list.text(entry));
      break;
    }
  }
  flush();
}

} // namespace mw
