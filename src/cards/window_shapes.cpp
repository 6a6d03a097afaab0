/*
 * Turns window rectangles into filled polygons appended to a draw list: rounded ones take their
 * outline from VectorDrawing, plain ones list their corners clockwise from the top left.
 */
#include "cards/window_shapes.h"

#include "engine/vector_drawing.h"

#include <variant>

namespace mw {

void addRoundedRect(const WindowRect& r, const float radius, const Color color, DrawList& out) {
  VectorDrawing shape;
  shape.roundedRect({r.left, r.top}, {r.right(), r.bottom()}, radius, color);
  for (const VectorShape& s : shape.shapes()) {
    // Shapes of any other kind are passed over.
    if (const auto* polygon = std::get_if<PolygonShape>(&s)) {
      out.add(FilledPolygon{polygon->points, polygon->color});
    }
  }
}

void addRect(const WindowRect& r, const Color color, DrawList& out) {
  out.add(FilledPolygon{
      {{r.left, r.top}, {r.right(), r.top}, {r.right(), r.bottom()}, {r.left, r.bottom()}}, color});
}

} // namespace mw
