#pragma once

#include "engine/color.h"
#include "engine/vector_math.h"

#include <variant>
#include <vector>

namespace mw {

// The game's art is drawn in code: a picture is a list of shapes in the sprite's own square,
// -0.5..0.5 on both axes, x right and y up, centred on the sprite's position. Whatever shows
// the sprite stretches that square over the area it gives it.
struct PolygonShape {
  // In order around the outline; convex or concave, not self-intersecting.
  std::vector<Vec2> points;
  Color color;
};

struct CircleShape {
  Vec2 center;
  float radius = 0.5f;
  Color color;
};

struct LineShape {
  Vec2 from;
  Vec2 to;
  float width = 0.05f;
  Color color;
};

using VectorShape = std::variant<PolygonShape, CircleShape, LineShape>;

// Later shapes cover earlier ones. The shape helpers leave the drawing unchanged when their
// arguments describe nothing (fewer than three sides, an inner radius past the outer one).
class VectorDrawing {
public:
  VectorDrawing& polygon(std::vector<Vec2> points, Color color);
  VectorDrawing& circle(Vec2 center, float radius, Color color);
  VectorDrawing& line(Vec2 from, Vec2 to, float width, Color color);

  // Axis-aligned, between two opposite corners.
  VectorDrawing& rect(Vec2 cornerA, Vec2 cornerB, Color color);
  // The corner radius is capped at half the shorter side.
  VectorDrawing& roundedRect(Vec2 cornerA, Vec2 cornerB, float cornerRadius, Color color);
  // `sides` corners on a circle, the first `startDegrees` counter-clockwise from +x.
  VectorDrawing& regularPolygon(Vec2 center, float radius, int sides, float startDegrees,
                                Color color);
  // The band between two circles; an inner radius of zero gives a full disc.
  VectorDrawing& ring(Vec2 center, float outerRadius, float innerRadius, Color color);

  const std::vector<VectorShape>& shapes() const { return shapes_; }
  bool empty() const { return shapes_.empty(); }

private:
  std::vector<VectorShape> shapes_;
};

} // namespace mw
